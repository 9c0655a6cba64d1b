// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as the teacher's operations see it: its values
// (FenetrePrincipale), and the teacher entries of its menus, which the
// password unlocks and the lists of acces:: lock again.

#include "FenetrePrincipale.h"

namespace tabulo {

// The eight teacher entries; the comments give their lock letters.
enum class EntreeEnseignant {
    LectResultElevChoisi, // L
    ImpResultElevChoisi,  // IE
    ResultatsEleves,      // R
    ImpResultatsEleves,   // IT
    SupResultElevChoisi,  // SE
    SuppResultatsEleves,  // ST
    EleveDefaut,          // D
    EnleverEleveDefaut,   // ND
    // Added beside the eight; they follow L and ST wherever those are set.
    ProgressionElevChoisi,
    ExporterResultatsClasse,
    TableauDeBordClasse,
    ArchiverResultatsClasse,
};

class FenetreEnseignant : public FenetrePrincipale
{
public:
    virtual void setEntreeActive(EntreeEnseignant entree, bool active) = 0;
    virtual bool entreeActive(EntreeEnseignant entree) const = 0;

    // A student chosen with results opens L, the reading of them; one
    // without, or the class dialog, closes it.
    void setEleveAvecResultats(bool avecResultats) final
    {
        setEntreeActive(EntreeEnseignant::LectResultElevChoisi, avecResultats);
    }
};

} // namespace tabulo
