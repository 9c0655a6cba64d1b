// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A child's progress at a glance, as data: the score of every game, table by
// table, against the days played, and one summary row per table; the window
// that shows it with the child's map is frmProgression.
//
// The chart itself is drawn by Qt Charts, which costs the program's launch
// several milliseconds and more than a megabyte when it is linked in. It
// lives in a library of its own (GraphiqueProgression.cpp), loaded the first
// time the window opens; the window works, without its chart, if that
// library cannot be found.

#include "Partie.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;


namespace tabulo {

namespace progression {

// The date axis counts the days played, not the calendar: day k of the
// child's games (from 0) spans [k, k + 1], whatever the days between, and
// the games of one day are spread through its span in the order played.
struct Point
{
    double position = 0; // on the axis of days played
    int bilan = 0;       // as drawn: a negative score is drawn at 0
    bool negatif = false;
};

// A date written under the axis, at the middle of its day.
struct Graduation
{
    double position = 0;
    QString texte; // dd/MM/yyyy
};

struct SerieTable
{
    int table = 0;
    QList<Point> points; // in the order played
};

struct LigneTable
{
    int table = 0;
    int parties = 0;
    int meilleur = 0; // the scores as stored, negative ones included
    int dernier = 0;
    double tempsMoyen = 0; // seconds
};

// Everything the chart shows. It crosses into the chart library as it is:
// plain data only, no function of its own.
struct Progression
{
    QList<SerieTable> series; // tables in increasing order, only those played
    QList<LigneTable> lignes; // the same tables, same order
    int jours = 0;            // days played: the axis runs from 0 to jours
    // Every day when there are few, else one every few days from the first,
    // evenly: never more than graduationsMax, so that no date hides another.
    QList<Graduation> graduations;
};

inline constexpr int graduationsMax = 8;

// Builds the series and rows from the lines of a results file; with a table
// from 2 to 9, from its games alone, on an axis of the days it was played.
Progression calculer(const QStringList &lignesFichier, int table = 0);

// "Table de 7"
inline QString nomTable(int table)
{
    return QStringLiteral("Table de %1").arg(table);
}

// The chart library's one entry point, looked up by name.
inline constexpr const char *symboleGraphique = "tabulo_graphique_progression_v2";
using FabriqueGraphique = QWidget *(*)(const Progression *progression, QWidget *parent);

// The chart library, loaded on first use; null when it cannot be loaded.
FabriqueGraphique fabriqueGraphique();

} // namespace progression

} // namespace tabulo
