// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The practice game's rules: which fact to ask next, and the five numbers
// offered for it.

#include "Faits.h"
#include "Partie.h"

#include <array>
#include <vector>

namespace tabulo {

// Leitner boxes, one per fact, from the child's whole history. A fact never
// asked starts in box 2; every first answer then moves it: right and quick
// one box up (5 at most), right but slow one box down, wrong back to box 1.
// Box k is drawn half as often as box k − 1, so a fact in box 1 comes up 16
// times as often as one in box 5: the missed and slow facts most, the known
// ones now and then, so that they are not forgotten.
//
// The facts practised are those of every table found in the history (A from
// 1 to 9), or of all eight tables when there is none yet, in which case they
// all share box 2 and come up evenly.
class TirageRevision
{
public:
    static constexpr int nombreBoites = 5;
    static constexpr int boiteNouveau = 2;

    explicit TirageRevision(const std::vector<ReponseFait> &historique);

    // The next question's fact, never the one drawn just before. One number
    // of the source per draw.
    Fait tirer(SourceHasard &hasard);

    // An answer of the game under way: a first answer moves its fact's box
    // at once, so that a fact missed now comes back sooner in the same game.
    void noter(const ReponseFait &reponse);

    // The fact's box, 1..5, or 0 for a fact that is not practised.
    int boite(Fait fait) const;

    const std::vector<Fait> &faits() const { return m_faits; }

private:
    int position(Fait fait) const;

    std::vector<Fait> m_faits;
    std::vector<int> m_boites;
    // Where each fact of tables 2..9 × 1..9 stands in m_faits, or −1.
    std::array<int, (derniereTable - premiereTable + 1) * dernierNombreJoue> m_positions{};
    int m_precedent = -1;
};

// The five numbers for the answer buttons, in button order: the product once
// and four different wrong numbers, none negative and none above 99.
//
// The wrong numbers are those a child may take for the product: two ending
// like it (± 10, ± 20, ± 30, or another product of the tables with the same
// last digit), one or two of the same table (B × (A ± 1, 2 or 3)), and now
// and then a neighbouring table's product ((B ± 1 or 2) × A) or a look-alike
// (± 1, digits swapped). How many lie below the product is drawn evenly, so
// the product is no more often the smallest, middle or largest. Of six sets
// drawn so, the one where the cues a guessing child follows (a neighbour
// shown, the same last digit, a multiple of B, the same parity, the number
// most alike to the others, the one nearest the average) point least at the
// product is kept: none of them, nor the rank, finds the product in more
// than 40 % of the questions, within any table.
//
// A fact outside tables 2..9 and numbers 1..10 is brought back into them.
std::array<int, 5> choixRevision(Fait fait, SourceHasard &hasard);

} // namespace tabulo
