#pragma once

// A new school year without retyping names: the results and facts files of
// a class's students move into "Archives/<classe> <année>-<année+1>/", the
// registers stay, and the class starts the year with its names and no
// results.

#include "FenetrePrincipale.h"
#include "FichiersDonnees.h"
#include "Peripheriques.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace tabulo {

namespace archive {

// A name of the class that another class's register also lists, with those
// classes: its files belong to both children, and stay where they are.
struct Homonyme
{
    QString eleve;
    QStringList classes;
};

struct Plan
{
    // What stops it before anything moves: the class's register cannot be
    // read. Another class's that cannot be read counts as listing every
    // name, whose files then stay.
    QString fichier;
    fichiers::Defaut defaut = fichiers::Defaut::Aucun;
    bool registreManquant = false;

    QStringList fichiers; // to move, in register order
    QList<Homonyme> homonymes;
};

// Reads every register it needs and moves nothing.
Plan preparer(const QString &classe);

struct Bilan
{
    QString dossier;     // empty when it could not be made: nothing moved
    QStringList deplaces;
    QStringList restes;  // could not be moved: still in their place
};

// The folder of the school year of that day, made new, then each file moved
// in turn. A file that cannot be moved stays in its place and the others go
// on.
Bilan archiver(const Plan &plan, const QString &classe, const QDate &jour);

// "Archives/CM1 2026-2027", before any "(2)".
QString nomDossier(const QString &classe, const QDate &jour);

} // namespace archive

class ArchiveClasse
{
public:
    ArchiveClasse(FenetrePrincipale &principale, BoitesMessage &boites, std::function<QDate()> aujourdhui);

    void mnuArchiverResultatsClasse();

private:
    void erreur(const QString &invite);

    FenetrePrincipale &m_principale;
    BoitesMessage &m_boites;
    std::function<QDate()> m_aujourdhui;
};

} // namespace tabulo
