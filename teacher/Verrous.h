#pragma once

// The teacher entries switched together by the events of the lock table,
// each list in the order the handlers switch them.

#include "FenetrePrincipale.h"

#include <array>
#include <span>

namespace tabulo::verrous {

using enum EntréeEnseignant;

// What every teacher operation locks the moment it starts.
inline constexpr std::array<EntréeEnseignant, 8> tous = {
    ImpRésultElèvChoisi, RésultatsElèves, ImpRésultatsElèves, SupRésultElevChoisi,
    SuppRésultatsElèves, LectRésultElèvChoisi, EleveDefaut,    EnleverEleveDefaut,
};

// A wrong password or Annuler: L and SE keep their state.
inline constexpr std::array<EntréeEnseignant, 6> motDePasseRefusé = {
    ImpRésultElèvChoisi, RésultatsElèves, ImpRésultatsElèves, SuppRésultatsElèves, EleveDefaut, EnleverEleveDefaut,
};

// The opening of all students' results for one table: L keeps its state.
inline constexpr std::array<EntréeEnseignant, 7> résultatsTable = {
    RésultatsElèves,     ImpRésultElèvChoisi, ImpRésultatsElèves, SupRésultElevChoisi,
    SuppRésultatsElèves, EleveDefaut,         EnleverEleveDefaut,
};

inline void désactiver(FenêtrePrincipale &principale, std::span<const EntréeEnseignant> entrées)
{
    for (EntréeEnseignant entrée : entrées)
        principale.setEntréeActive(entrée, false);
}

} // namespace tabulo::verrous
