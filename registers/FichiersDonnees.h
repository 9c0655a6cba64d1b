// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The data files of the working directory: class register, student registers,
// results files and the default-student file. On disk: Windows-1252, CR LF
// after every line, no byte-order mark. In memory: ordinary QStrings. Each
// concern has its own file; this one brings them together for the callers
// that use several:
//   Defaut           what went wrong with a data file, and its message
//   Encodage         Windows-1252
//   Noms             file names and the names they may be made of
//   VerrouFichier    the lock file beside each data file
//   LectureSure      reading, never through a link, a pipe or a device
//   EcritureSure     rewrites, appends, removals, new files under free names
//   Enregistrement   the result line of one game
// The new files that never replace one are platform/FichierNeuf's.

#include "Defaut.h"
#include "EcritureSure.h"
#include "Encodage.h"
#include "Enregistrement.h"
#include "FichierNeuf.h"
#include "LectureSure.h"
#include "Noms.h"
#include "VerrouFichier.h"
