// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the secondary windows may read and change on the main window, as
// values. The main window keeps its widgets to itself.

#include <QString>

class QWidget;

namespace tabulo {

class FenetrePrincipale
{
public:
    virtual ~FenetrePrincipale() = default;

    virtual QWidget *widget() = 0;
    // Enables or disables Tabulo4; called by the secondary windows' base,
    // Fenetre, as they open and close.
    virtual void setActive(bool active) = 0;

    virtual QString classe() const = 0; // caption of lblClasse
    virtual void setClasse(const QString &classe) = 0;
    virtual QString eleveAffiche() const = 0; // caption of lblNomEleve
    virtual void setEleveAffiche(const QString &eleve) = 0;

    virtual void setListeTablesActive(bool active) = 0;
    virtual void setChoixTableVisible(bool visible) = 0;
    // The opening of the student dialog: gauges to 0, counters and clock
    // emptied, score hidden.
    virtual void effacerAffichagePartie() = 0;
    // cmdJouer back to "&Jouer" at 20 points; its enabled state is kept.
    virtual void remettreJouer() = 0;

    // A student the teacher has just deleted: when the next game would be
    // stored under their name (NomEleve), no student is chosen any more, as
    // when the window opened: NomEleve and lblNomEleve empty, cmdJouer and
    // the table list off, its prompt hidden.
    virtual void oublierEleveSupprime(const QString &eleve) = 0;

    // Whether the student just chosen has results to read: true or false
    // as the student dialog closes on a name, false as the class dialog
    // opens.
    virtual void setEleveAvecResultats(bool avecResultats) = 0;
};

} // namespace tabulo
