// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher password. Only a salted Argon2id hash of it is kept (libsodium's
// crypto_pwhash_str). An administrator may set it for every user of the
// computer (tabulo --mot-de-passe-systeme, as root): the hash then lives in
// the system-wide settings file, which users can read but not write, and it
// alone counts. Otherwise it lives in the user's own settings, and without
// that setting the password is the one every copy of the program has always
// had, whose hash is built in.
// The typed text is compared exactly: letter case counts, nothing is trimmed.

#include "Reglage.h"

#include <QString>

namespace tabulo::motdepasse {

const Reglage<QString> &empreinte();

// The system-wide settings file: Qt's system settings folder, fixed when Qt
// was built (/etc/xdg), followed by Tabulo/Tabulo.conf. Never taken from the
// environment, which anyone may set before starting the program.
QString fichierSysteme();
// For the tests, which must not read or write the machine's own file.
void setFichierSysteme(const QString &chemin);

// False only when the system-wide file plainly does not exist: then the
// user's settings count. A file that cannot be read, or one whose folder
// cannot be searched, refuses every password rather than fall back on what
// the user may change or delete.
bool fixeParAdministrateur();

bool verifier(const QString &tape);

// New passwords shorter than this are refused, here and system-wide.
inline constexpr int longueurMinimale = 8;

// True when the password the program ships with still opens the teacher
// entries: no system-wide password, and the user never chose another one.
// `tape` is the password just accepted, so that a teacher who chose the
// factory password again is asked again.
bool origineEnVigueur(const QString &tape);

enum class Changement {
    Fait,
    MauvaisActuel,
    NouveauVide,
    NouveauTropCourt,      // fewer than longueurMinimale characters
    NouveauxDifferents,
    EchecEnregistrement,   // the hash could not be made or the settings written
    FixeParAdministrateur, // a system-wide password is set: no change here
};

// The checks run in this order; any failure changes nothing.
Changement changer(const QString &actuel, const QString &nouveau, const QString &confirmation);

// Writes the hash into the system-wide file, readable by every user and
// writable by its owner only, its folder likewise. Run as root.
Changement fixerSysteme(const QString &nouveau, const QString &confirmation);

} // namespace tabulo::motdepasse
