// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two printed reports: every result of the chosen student, and the
// results of one table for every student of the chosen class. Each locks the
// teacher entries, asks whether the printer is ready, prints one document
// and tells the teacher where it went when it did not go to a printer.

#include "FenetreEnseignant.h"
#include "FichiersDonnees.h"
#include "Peripheriques.h"

#include <QString>

namespace tabulo {

// Tells the teacher where an ended document went when no printer took it, or
// that it went nowhere.
void annoncerIssue(QWidget *parent, BoitesMessage &boites, const IssueImpression &issue);

class Impression
{
public:
    Impression(FenetreEnseignant &principale, BoitesMessage &boites, Imprimante &imprimante);

    // nomEleve is the student dialog's NomEleve.
    void mnuImpResultElevChoisi(const QString &nomEleve);
    // The entries mnuImpTable2 … mnuImpTable9 pass their table, 2 to 9.
    void mnuImpTable(int table);

private:
    void verrouillerEtPrevenir();
    void imprimerTitre();
    void imprimerEntetes();
    void terminer();
    // A file that is there but cannot be read: the Erreur box names it and
    // nothing is printed, rather than a report that silently lacks it.
    bool lisible(const fichiers::Defaut defaut, const QString &fichier);

    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
    Imprimante &m_imprimante;
};

} // namespace tabulo
