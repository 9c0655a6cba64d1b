// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules' seams for tests: a random source that hands out the numbers a
// test gives it, and a fixed today.

#include "Partie.h"

#include <initializer_list>
#include <vector>

namespace tabulo::essais {

// Hands out the given numbers in turn, then 0, or, with etaler, a spread of
// values so that later questions vary. Counts the draws and the seedings.
class HasardFixe : public SourceHasard
{
public:
    explicit HasardFixe(std::vector<double> valeurs = {}, bool etaler = false)
        : m_valeurs(std::move(valeurs)), m_etaler(etaler)
    {
    }
    void semer() override { ++semis; }
    double tirer() override;
    void ajouter(std::initializer_list<double> valeurs) { m_valeurs.insert(m_valeurs.end(), valeurs); }

    int tirages = 0;
    int semis = 0;

private:
    std::vector<double> m_valeurs;
    std::size_t m_suivant = 0;
    bool m_etaler;
    double m_x = 0.0;
};

// A clock that moves only when the test moves it.
class TempsFixe : public SourceTemps
{
public:
    std::int64_t millisecondes() override { return ms; }
    std::int64_t ms = 1000;
};

class DateFixe : public SourceDate
{
public:
    explicit DateFixe(Date date = {13, 12, 2026}) : date(date) {}
    Date aujourdhui() override { return date; }
    Date date;
};

} // namespace tabulo::essais
