// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A student's facts file: every judged answer, one line each, so that the
// facts not known yet can be shown and practised. "<élève>.faits.txt" in the
// working directory, Windows-1252, CR LF after every line, a header line,
// then the fields separated by semicolons as French spreadsheets expect:
//
//   Date;Table;Nombre;Réponse;Juste;Premier clic;Temps (ms)
//   05/03/2008;7;8;54;non;oui;3120
//   05/03/2008;7;8;56;oui;non;4870
//
// Table is B, Nombre is A, Réponse the number clicked, Juste and Premier clic
// "oui" or "non", Temps the milliseconds from the question shown to the
// click. Like a results file it only grows, a game's answers at a time.

#include "Faits.h"
#include "FichiersDonnees.h"

#include <QString>
#include <optional>
#include <vector>

namespace tabulo::fichiers {

// "Zoé" → "Zoé.faits.txt". The name validator refusNom accepts a student
// only when both this file and the results file can be made.
QString fichierFaits(const QString &eleve);

// The facts file of a student whose name may have one; as for the results
// file (resultatsPermis), a refused name has none.
std::optional<QString> faitsPermis(const QString &eleve);

inline const QString enteteFaits = QStringLiteral("Date;Table;Nombre;Réponse;Juste;Premier clic;Temps (ms)");

// Appends the answers of one game in a single write, the header first when
// the file is new or empty, a line end first when the file's last line lacks
// one. False, with the file as it was (and no file when there was none), when
// the name is refused, the name is held by anything but a regular file (a
// link, a folder, a pipe), or the write fails or falls short. No answers:
// nothing is written, true.
bool ajouterFaits(const QString &nomFichier, const std::vector<ReponseFait> &reponses);

struct LectureFaits
{
    std::vector<ReponseFait> reponses; // in the file's order, the order played
    int lignesIgnorees = 0;            // neither an answer, the header nor blank
    Defaut defaut = Defaut::Aucun;     // why nothing could be read
};

// About two million answers; a larger file is not read into memory.
inline constexpr qint64 tailleMaximaleFaits = 64 * 1024 * 1024;

// Reads what it can: a missing header, blank lines, blanks and quotes around
// the fields, "Oui" for "oui", extra fields after the seventh and any line end
// are fine; a line with a field missing or out of range (a table outside
// 2..9, A outside 1..10, a date that does not exist) is skipped and counted.
// A missing file reads as no answers; so does one that is refused, not a
// regular file, unreadable or too large, with the fault.
LectureFaits lireFaits(const QString &nomFichier);
// The same, of bytes already read.
LectureFaits lireFaitsDepuisOctets(QByteArrayView octets);

} // namespace tabulo::fichiers
