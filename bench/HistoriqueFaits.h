// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A facts file as years of games leave it, for the benchmarks: games on
// every table, about one first answer in six missed and followed by the
// right second click, times from one to nine seconds, written as the game
// writes it, one game of 20 answers at a time.

#include "FichierFaits.h"

#include <vector>

namespace tabulo::banc {

inline bool ecrireHistorique(const QString &nomFichier, int reponses)
{
    unsigned graine = 2008;
    auto suivant = [&graine](unsigned n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 16) % n;
    };
    std::vector<ReponseFait> partie;
    Date date{1, 9, 2021};
    for (int i = 0; i < reponses; ++i) {
        const Fait fait{2 + static_cast<int>(suivant(8)), 1 + static_cast<int>(suivant(9))};
        const bool rate = suivant(6) == 0;
        const auto ms = static_cast<std::int32_t>(1000 + suivant(8000));
        partie.push_back({date, fait, rate ? fait.produit() + 1 : fait.produit(), !rate, true, ms});
        if (rate && i + 1 < reponses) {
            partie.push_back({date, fait, fait.produit(), true, false, ms + 1500});
            ++i;
        }
        if (partie.size() >= 20) {
            if (!fichiers::ajouterFaits(nomFichier, partie))
                return false;
            partie.clear();
            date.jour = date.jour % 28 + 1;
        }
    }
    return fichiers::ajouterFaits(nomFichier, partie);
}

} // namespace tabulo::banc
