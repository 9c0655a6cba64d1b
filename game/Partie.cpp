#include "Partie.h"
