#include "FichiersDonnees.h"
