// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What went wrong with a data file. Only regular files of the working
// directory are read or written: never through a link, never a folder, a
// pipe or a device, which could hang the program or reach outside.

#include <QString>

namespace tabulo::fichiers {

enum class Defaut {
    Aucun,
    NomRefuse,       // the file name itself is refused (refusNomFichier)
    Illisible,       // it exists but cannot be read (permissions, I/O error)
    PasUnFichier,    // a link, a folder, a pipe or a device holds the name
    TropGrand,       // larger than the program reads
    LigneTropLongue, // a register line longer than any name can be
    NonEcrit,        // not written (read-only folder, full disk): the file is as it was
    Occupe,          // another copy of the program kept the file's lock past the wait: untouched
    Injoignable,     // the folder itself does not answer (the server or the network is down): untouched
};

// One sentence for an Erreur box that names the file.
QString messageDefaut(Defaut defaut, const QString &nomFichier);

} // namespace tabulo::fichiers
