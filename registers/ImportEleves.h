#pragma once

// A class list brought in from a file: what school administration software
// and spreadsheets export. Either one name a line, or a first line of column
// headings among which "Nom" and "Prénom", the fields separated by ';' or
// ','. UTF-8 with or without its byte-order mark, UTF-16 with one, or
// Windows-1252. Nothing is written until the teacher has seen the preview;
// then the accepted names join the class's register as it is on disk,
// under its lock, never in place of a name already there.

#include "FichiersDonnees.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace tabulo::import_eleves {

// The names the file holds, in its order, each as it will be stored: a
// heading's columns give "Prénom Nom"; blanks are trimmed and runs of them
// made one. Empty lines and rows give nothing.
QStringList lireNoms(QByteArrayView octets);

// The text of the file: after a byte-order mark as it says, else UTF-8 when
// the bytes are valid UTF-8, else Windows-1252.
QString decoder(QByteArrayView octets);

enum class Sort {
    Ajoute,      // joins the register
    DejaLa,      // the class lists it already: nothing to do
    Double,      // a second time in the file
    Refuse,      // the validator or the file encoding refuses it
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
Apercu preparer(const QString &classe, const QStringList &noms);

struct Issue
{
    qsizetype ajoutes = 0; // those written, another PC's same names aside
    fichiers::Defaut defaut = fichiers::Defaut::Aucun;
};

// The names merged into the register as it is now, sorted as the student
// dialog sorts it; a name another PC added meanwhile is not added twice.
Issue importer(const QString &classe, const QStringList &noms);

} // namespace tabulo::import_eleves
