// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher entries that a teacher operation locks together, each list in
// the order its handlers switch them. The letters in FenetreEnseignant.h
// name the entries as the locks are usually spoken of.

#include "FenetreEnseignant.h"
#include "Peripheriques.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace tabulo::acces {

using enum EntreeEnseignant;

// What every teacher operation locks the moment it starts.
inline constexpr std::array<EntreeEnseignant, 8> tous = {
    ImpResultElevChoisi, ResultatsEleves, ImpResultatsEleves, SupResultElevChoisi,
    SuppResultatsEleves, LectResultElevChoisi, EleveDefaut,    EnleverEleveDefaut,
};

// A wrong password or Annuler: L and SE keep their state.
inline constexpr std::array<EntreeEnseignant, 6> motDePasseRefuse = {
    ImpResultElevChoisi, ResultatsEleves, ImpResultatsEleves, SuppResultatsEleves, EleveDefaut, EnleverEleveDefaut,
};

// The opening of all students' results for one table, the two printed
// reports and the class export: L keeps its state.
inline constexpr std::array<EntreeEnseignant, 7> resultatsTable = {
    ResultatsEleves,     ImpResultElevChoisi, ImpResultatsEleves, SupResultElevChoisi,
    SuppResultatsEleves, EleveDefaut,         EnleverEleveDefaut,
};

// The class operations added beside the eight, which follow ST: each locks
// them all, as ST going off does in the main window.
inline constexpr std::array<EntreeEnseignant, 3> operationsClasse = {
    ExporterResultatsClasse,
    TableauDeBordClasse,
    ArchiverResultatsClasse,
};

inline void desactiver(FenetreEnseignant &principale, std::span<const EntreeEnseignant> entrees)
{
    for (EntreeEnseignant entree : entrees)
        principale.setEntreeActive(entree, false);
}

// The start of a class operation (export, overview, archive): it locks as
// the printed reports do, itself included, then takes the class the main
// window shows. Without one, or with a name the file layer refuses (a
// hand-edited default-student file may hold a slash, and no path is built
// from it), the "Erreur" box says why and there is none.
std::optional<QString> commencerOperationClasse(FenetreEnseignant &principale, BoitesMessage &boites,
                                                QWidget *parent);

} // namespace tabulo::acces
