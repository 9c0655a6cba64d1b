// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's settings for how the game shows itself and speaks, kept from one
// run to the next.

#include "Reglage.h"

namespace tabulo {

// "Grand écran": the window and every other window as large as the screen
// holds, for a classroom's whiteboard or projector. Read when the program
// starts, the only moment the scale of its windows can be chosen.
inline const Reglage<bool> &reglageGrandEcran()
{
    static const Reglage<bool> reglage(QStringLiteral("affichage/grandEcran"), false);
    return reglage;
}

// Whether this run's windows were made at the big screen's scale: by the
// setting, or by --grand-ecran for this run alone. Set by main().
inline bool &grandEcranEnCours()
{
    static bool enCours = false;
    return enCours;
}

// The QT_SCALE_FACTOR "Grand écran" chose at the last start, tried first at
// the next: on the same screen the application is then made once, not once
// to measure the screen and again at its scale. Zero: none yet.
inline const Reglage<double> &reglageEchelleGrandEcran()
{
    static const Reglage<double> reglage(QStringLiteral("affichage/echelleGrandEcran"), 0.0);
    return reglage;
}

// The main window's exit code when "Grand écran" changed: main() makes the
// application again at the new scale, with a new main window.
inline constexpr int codeNouvelleEchelle = 0x7A6;

// "Lire à voix haute": each question, its verdict and the score spoken.
inline const Reglage<bool> &reglageLireAVoixHaute()
{
    static const Reglage<bool> reglage(QStringLiteral("affichage/lireAVoixHaute"), false);
    return reglage;
}

} // namespace tabulo
