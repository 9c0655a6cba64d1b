// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the class overview shows, printed and exported, as data: one row per
// student of the register, those who never played included, one column per
// table 2 to 9 with the best and the last score and the number of games, and
// the day of the last game. The window is frmTableauDeBord.

#include "FichiersDonnees.h"
#include "Partie.h"
#include "Peripheriques.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tabulo {

namespace tableau_de_bord {

// Below this last score a table needs going over again: fewer than half of
// the 20 answers right at a steady pace, where clicking at random scores
// about 35.
inline constexpr int seuilAReprendre = 50;

// How a table's last score reads, from "Bravo !" down to never played.
enum class Bande { Jamais, AReprendre, EnCours, Bravo };

struct Case
{
    int parties = 0;
    int meilleur = 0; // the scores as stored, negative ones included
    int dernier = 0;
};

Bande bande(const Case &c);

// What stands behind a student's row.
enum class EtatEleve {
    Lu,        // the results file read, or none: never played
    NomRefuse, // a name the file system refuses (a hand-edited register)
    Illisible, // a results file that is there but cannot be read
};

struct LigneEleve
{
    QString nom;
    EtatEleve etat = EtatEleve::Lu;
    std::array<Case, 10> tables{}; // 2..9
    QDate dernierJour;             // of the last game stored; null when none
    QString derniereDate;          // as the record wrote it, dd/mm/yyyy
};

struct Classe
{
    QList<LigneEleve> eleves; // register order
    // A register that is there but cannot be read: no overview then.
    fichiers::Defaut defaut = fichiers::Defaut::Aucun;
};

// One student's row from the lines of a results file, in the order played.
LigneEleve ligneEleve(const QString &nom, const QStringList &lignesFichier);
// Every student of the class's register, as the files stand.
Classe lire(const QString &classe);

// The row's remark, or an empty text for a row read.
QString remarque(EtatEleve etat);

// The report as text lines in a fixed-pitch font: the headings, one line per
// student, each table a column, then the legend after an empty line; a name
// wider than its column stands on a line of its own over its row.
QStringList lignesRapport(const Classe &classe);

// The report, landscape, one document: title, the class, the lines above.
void imprimer(Imprimante &imprimante, const QString &nomClasse, const Classe &classe);

// The CSV file, as the class export writes its own: UTF-8 with a byte-order
// mark, semicolons, CR LF; a table never played leaves its three fields empty.
QByteArray csv(const Classe &classe);

} // namespace tableau_de_bord

} // namespace tabulo
