// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the game remembers of every judged answer, fact by fact (a fact is one
// table B and one number A), and the child's map drawn from that memory: for
// each fact, how often it was asked and missed and how well it is known.

#include "Date.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tabulo {

inline constexpr int premiereTable = 2;
inline constexpr int derniereTable = 9;
// The reference windows show each table up to 10; games ask A from 1 to 9.
inline constexpr int dernierNombre = 10;
inline constexpr int dernierNombreJoue = 9;

struct Fait
{
    int table = 0;  // B
    int nombre = 0; // A

    int produit() const { return table * nombre; }
    bool operator==(const Fait &) const = default;
};

// One judged answer: one line of the facts file.
struct ReponseFait
{
    Date date;
    Fait fait;
    int reponse = 0;                 // the number on the button clicked
    bool juste = false;
    bool premiere = false;           // the first answer given to that question
    std::int32_t millisecondes = 0;  // from the question shown to the click

    bool operator==(const ReponseFait &) const = default;
};

// A first answer is quick below this. A child who knows the fact reads the
// question, finds the number among five and clicks it in two or three
// seconds; one who counts along the table takes longer. The same line for
// every child, so that the teacher reads every map the same way.
inline constexpr std::int32_t delaiRapideMs = 5000;

// A fact's level is judged on its last few first answers only, so that the
// map follows the child's progress instead of keeping old mistakes forever.
inline constexpr int fenetreNiveau = 5;

enum class NiveauFait {
    JamaisDemande, // never asked: neutral
    ATravailler,   // mostly missed or slow
    EnCours,
    PresqueSu,
    Su, // right at the first click and quick, over at least three questions
};

struct CaseCarte
{
    int demandes = 0; // questions asked (first answers)
    int rates = 0;    // of which the first answer was wrong
    NiveauFait niveau = NiveauFait::JamaisDemande;

    bool operator==(const CaseCarte &) const = default;
};

// Tables 2..9 × numbers 1..10, from the answers in the order they were given.
// Only first answers count: the clicks that follow a mistake on the same
// question say nothing new about the fact. Answers outside the map are
// ignored.
//
// Each of the last fenetreNiveau first answers scores 2 when right and
// quick, 1 when right and slow, 0 when wrong; the level is the share of the
// best possible score: from 90 % (and at least 3 answers) "Su", from 70 %
// "PresqueSu", from 40 % "EnCours", below "ATravailler".
class CarteFaits
{
public:
    explicit CarteFaits(const std::vector<ReponseFait> &reponses);

    // A neutral cell for any fact outside the map.
    const CaseCarte &at(int table, int nombre) const;

private:
    std::array<CaseCarte, (derniereTable - premiereTable + 1) * dernierNombre> m_cases{};
};

} // namespace tabulo
