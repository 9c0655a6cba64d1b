// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A new school year without retyping names: the results and facts files of
// a class's students move into "Archives/<classe> <année>-<année+1>/", the
// registers stay, and the class starts the year with its names and no
// results.

#include "FenetreEnseignant.h"
#include "FichiersDonnees.h"
#include "Peripheriques.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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

    // To move, in register order: every name something holds, a link or a
    // folder included, which then stays and is named in the report.
    QStringList fichiers;
    QList<Homonyme> homonymes;

    // The school years the games and answers to move were played in, by the
    // year they start: 2026 for 2026-2027. Empty when no file holds a date.
    std::optional<int> premiereAnnee;
    std::optional<int> derniereAnnee;
};

// Reads every register it needs and moves nothing.
Plan preparer(const QString &classe);

struct Bilan
{
    QString dossier;     // empty when it could not be made: nothing moved
    QStringList deplaces;
    QStringList restes;  // could not be moved: still in their place
};

// The school years the archive is named after: those of the results it
// holds, "2026-2027", or "2025-2027" when they span more than one; the
// school year of that day when no file holds a date. An archive made after
// the summer thus still names the year its results were played in.
QString annees(const Plan &plan, const QDate &jour);
bool surPlusieursAnnees(const Plan &plan);

// The folder of those school years, made new, then each file moved in turn.
// A file that cannot be moved stays in its place and the others go on.
Bilan archiver(const Plan &plan, const QString &classe, const QDate &jour);

// "Archives/CM1 2026-2027", before any "(2)".
QString nomDossier(const QString &classe, const QString &annees);

} // namespace archive

class ArchiveClasse
{
public:
    ArchiveClasse(FenetreEnseignant &principale, BoitesMessage &boites, std::function<QDate()> aujourdhui);

    void mnuArchiverResultatsClasse();

private:
    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
    std::function<QDate()> m_aujourdhui;
};

} // namespace tabulo
