// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The results of a whole class in one file a spreadsheet opens as it is:
// "Résultats <classe>.csv" in the working directory, UTF-8 with a byte-order
// mark so that the accents read right, semicolons between the fields as
// French spreadsheets expect, CR LF after every line.

#include "FenetreEnseignant.h"
#include "FichiersDonnees.h"
#include "Peripheriques.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tabulo {

namespace export_classe {

inline const QString entete = QStringLiteral("Élève;Table;Justes sur 20;Bilan sur 100;Temps (s);Date");

inline const QString extension = QStringLiteral("csv");

// "Résultats 5A", and its first file name "Résultats 5A.csv"; an export never
// replaces an earlier one, it takes the next free name, "Résultats 5A (2).csv".
QString base(const QString &classe);
QString nomFichier(const QString &classe);

// One field, quoted when it holds a semicolon, a quote or a line end. A text
// that a spreadsheet would run as a formula (=, +, -, @ first) is kept as
// text by a leading apostrophe.
QString champ(const QString &texte);

struct Contenu
{
    QByteArray octets;
    // A results file that is there but cannot be read: no export then,
    // rather than one that silently lacks a child.
    QString fichier;
    fichiers::Defaut defaut = fichiers::Defaut::Aucun;
};

// The whole file, byte-order mark included, for the students in register
// order. A student without a record (who has not played, or whose name cannot
// name a results file) has one line of empty fields; lines that are no whole
// record are left out.
Contenu contenu(const QStringList &eleves);

} // namespace export_classe

class ExportClasse
{
public:
    ExportClasse(FenetreEnseignant &principale, BoitesMessage &boites);

    void mnuExporterResultatsClasse();

private:
    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
};

} // namespace tabulo
