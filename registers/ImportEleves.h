// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A class list brought in from a file: what school administration software,
// the school's online workspace and spreadsheets export. Either one name a
// line, or a table whose heading row (below a few title lines, if any)
// names the columns: "Nom" and "Prénom" in the words schools use ("Nom
// élève", "Prénom Elève", "Nom d'usage élève", "Prénom*"), or one column
// "Élève" holding "NOM Prénom"; and maybe a class column, for a list of the
// whole school. The fields are separated by ';', a tab or ',', whichever the
// file uses. Nothing is written until the teacher has seen the preview; then
// the accepted names join the class's register as it is on disk, under its
// lock, never in place of a name already there.

#include "FichiersDonnees.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace tabulo::import_eleves {

// One pupil of the file, the name as it will be stored: "Prénom Nom", the
// usage name in place of the birth name when given, a surname in capitals
// written as a class writes it (MARTIN → Martin, N'DIAYE → N'Diaye), blanks
// trimmed and runs of them made one.
struct EleveLu
{
    QString nom;
    QString classe; // from the class column; empty without one
    QString refus;  // why the file's text is no name, for the teacher; empty when it may be one
};

struct Liste
{
    QList<EleveLu> eleves; // in the file's order
    // The class column's classes, in the file's order; empty without one.
    QStringList classes;
    // A file with columns but no heading row the reader knows: no name is
    // taken from it, and this one sentence says why.
    QString avertissement;

    // The pupils of one of the file's classes; all of them when the file has
    // no class column.
    QList<EleveLu> deLaClasse(const QString &classeFichier) const;
    // The file's class that is this Tabulo class: the same name, letter case,
    // accents and blanks aside, or the only one that starts with it ("CM1"
    // for "CM1 - Mme Durand"); empty when none or several.
    QString classeAssortie(const QString &classe) const;
};

// What the file holds. Empty lines and rows give nothing; a row of a table
// is never taken as one name.
Liste lire(QByteArrayView octets);

// The text of the file: after a byte-order mark as it says; UTF-16 without
// one when every other byte is zero; else UTF-8 when the bytes are valid
// UTF-8, else Windows-1252 (which reads ISO-8859-1's letters the same).
QString decoder(QByteArrayView octets);

// A name in capitals as a class writes it: each word's first letter, and
// the letter after a hyphen or an apostrophe, in capitals, the rest in small
// letters. A name in mixed case is kept as it is.
QString commeEcrit(const QString &nom);

enum class Sort {
    Ajoute,      // joins the register
    DejaLa,      // the class lists it already: nothing to do
    Double,      // a second time in the file
    Refuse,      // the reader, the validator or the file encoding refuses it
    AutreClasse, // another class lists it: the two would share one results file
};

struct LigneApercu
{
    QString nom;
    Sort sort = Sort::Ajoute;
    QString raison; // for the teacher, one sentence; empty for Ajoute
};

struct Apercu
{
    QList<LigneApercu> lignes; // in the file's order
    // The class's register cannot be read: no preview, nothing written.
    fichiers::Defaut defaut = fichiers::Defaut::Aucun;
    QString fichier;

    qsizetype nombreAjoutes() const;
    QStringList ajoutes() const;
};

// Letter case aside, as the file system of a classroom PC compares names.
Apercu preparer(const QString &classe, const QList<EleveLu> &eleves);

struct Issue
{
    qsizetype ajoutes = 0; // those written, another PC's same names aside
    fichiers::Defaut defaut = fichiers::Defaut::Aucun;
};

// The names merged into the register as it is now, sorted as the student
// dialog sorts it; a name another PC added meanwhile is not added twice.
Issue importer(const QString &classe, const QStringList &noms);

} // namespace tabulo::import_eleves
