// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The result line of one game, as the results files hold it: written and
// read back.

#include "Partie.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace tabulo::fichiers {

// The result line of one game, without its line end.
QString construireEnregistrement(const ResultatPartie &resultat);

// One result line of a results file, read back.
struct Enregistrement
{
    int table = 0;
    int justes = 0;
    int bilan = 0;
    int secondes = 0;
    QString date; // as written in the record, dd/mm/yyyy
    QDate jour;

    // The game it records, without its player, as construireEnregistrement takes it.
    ResultatPartie resultat() const
    {
        return ResultatPartie{{}, table, justes, bilan, secondes, Date{jour.day(), jour.month(), jour.year()}};
    }

    bool operator==(const Enregistrement &) const = default;
};

// The pieces of a record are separated by blanks whose count shifts with the
// values (a negative score, a long game), so the record is cut on blanks, not
// read by columns. A line that is not a whole record (an empty separating
// line, a hand-edited file) gives nothing.
std::optional<Enregistrement> lireEnregistrement(QStringView ligne);

// Whether a line of a results file is a whole record of table N, 2 to 9:
// what the readers of one table keep (the class listing, the printed class
// report). The empty lines between records, and a record a crash cut short,
// belong to no table.
bool ligneDeLaTable(QStringView ligne, int table);

} // namespace tabulo::fichiers
