// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The class folder an administrator sets for every account of the computer
// (the children's sessions and the teacher's sharing one folder), beside the
// system-wide password, in the same root-owned file. A --dossier given on
// the command line, which the launcher makes of TABULO_DOSSIER, comes first.

#include <QString>

namespace tabulo::dossier_systeme {

// The folder set, or empty when none is (or the file cannot be read).
QString lire();

enum class Fixation {
    Fait,
    PasAbsolu,  // a folder named from wherever the program happens to start
    Absent,     // no such folder: it is never created for the administrator
    EchecEnregistrement,
};

// Writes it, readable by every user and writable by root only, as the
// password; an empty text takes the setting away. Run as root.
Fixation fixer(const QString &dossier);

} // namespace tabulo::dossier_systeme
