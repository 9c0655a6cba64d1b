#pragma once

// What the secondary windows and teacher operations may read and change on the
// main window, as values. The main window keeps its widgets to itself.

#include <QString>

class QWidget;

namespace tabulo {

// The eight teacher entries of the menus, which the password unlocks and the
// lists of acces:: lock again; the comments give their lock letters.
enum class EntreeEnseignant {
    LectResultElevChoisi, // L
    ImpResultElevChoisi,  // IE
    ResultatsEleves,      // R
    ImpResultatsEleves,   // IT
    SupResultElevChoisi,  // SE
    SuppResultatsEleves,  // ST
    EleveDefaut,          // D
    EnleverEleveDefaut,   // ND
    // Added beside the eight; they follow L and ST wherever those are set.
    ProgressionElevChoisi,
    ExporterResultatsClasse,
    TableauDeBordClasse,
    ArchiverResultatsClasse,
};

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

    virtual void setEntreeActive(EntreeEnseignant entree, bool active) = 0;
    virtual bool entreeActive(EntreeEnseignant entree) const = 0;
};

} // namespace tabulo
