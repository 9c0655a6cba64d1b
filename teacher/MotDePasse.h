#pragma once

// The teacher password. Only a salted Argon2id hash of it is kept (libsodium's
// crypto_pwhash_str), in the user settings; without that setting the password
// is the one every copy of the program has always had, whose hash is built in.
// The typed text is compared exactly: letter case counts, nothing is trimmed.

#include "Reglage.h"

#include <QString>

namespace tabulo::motdepasse {

const Reglage<QString> &empreinte();

bool verifier(const QString &tape);

enum class Changement {
    Fait,
    MauvaisActuel,
    NouveauVide,
    NouveauxDifferents,
    EchecEnregistrement, // the hash could not be made or the settings written
};

// The checks run in this order; any failure changes nothing.
Changement changer(const QString &actuel, const QString &nouveau, const QString &confirmation);

} // namespace tabulo::motdepasse
