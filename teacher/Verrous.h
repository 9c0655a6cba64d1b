#pragma once

// The teacher entries that a teacher operation locks together, each list in
// the order its handlers switch them. The letters in FenetrePrincipale.h
// name the entries as the locks are usually spoken of.

#include "FenetrePrincipale.h"

#include <array>
#include <span>

namespace tabulo::verrous {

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

inline void desactiver(FenetrePrincipale &principale, std::span<const EntreeEnseignant> entrees)
{
    for (EntreeEnseignant entree : entrees)
        principale.setEntreeActive(entree, false);
}

} // namespace tabulo::verrous
