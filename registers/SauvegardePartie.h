// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stores a finished game: its result record in the player's results file
// and its answers in the player's facts file, as the end of a game hands
// them over in its display changes. What could not be stored comes back as
// the sentence the child's window shows; nothing is shown from here.

#include "Partie.h"

#include <QString>

namespace tabulo {

class SauvegardePartie
{
public:
    virtual ~SauvegardePartie() = default;

    // Appends every record and every list of answers that the changes carry
    // (Action::Ajouter on FichierResultats and FichierFaits). Empty when all
    // was stored, otherwise what was lost, and why when only someone at the
    // computer can mend it.
    virtual QString enregistrer(const Changements &changements);
};

} // namespace tabulo
