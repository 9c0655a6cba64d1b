// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's view of the whole class: the rows of TableauDeBord.h in a
// grid coloured by each table's last score, printed on landscape paper,
// exported to a new CSV file; a row opens that student's progress window.

#include "Fenetre.h"
#include "FenetreEnseignant.h"
#include "Peripheriques.h"
#include "TableauDeBord.h"

#include <QPointer>
#include <QString>

#include <memory>

class QTableWidget;

namespace tabulo {

class frmProgression;

class frmTableauDeBord : public Fenetre
{
public:
    frmTableauDeBord(FenetreEnseignant &principale, BoitesMessage &boites, Imprimante &imprimante,
                     QObject *parent = nullptr);
    ~frmTableauDeBord() override;

    // The menu entry: locks the teacher entries as the export does, then
    // opens the overview of the chosen class.
    void mnuTableauDeBord();

    const tableau_de_bord::Classe &classe() const { return m_classe; }
    QTableWidget *grille() const;
    frmProgression *progression() const { return m_progression.get(); }

    // The student of that row of the grid as it is sorted now.
    void ouvrirProgression(int rangee);
    void cmdImprimer_Click();
    void cmdExporter_Click();

protected:
    QWidget *construire() override;
    void chargement() override;

private:
    void remplir();
    // Boxes belong to the overview once it is open, to the main window before.
    QWidget *fenetreBoites() const { return widget() ? widget() : &*m_principale.widget(); }

    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
    Imprimante &m_imprimante;
    QString m_nomClasse;
    tableau_de_bord::Classe m_classe;
    std::unique_ptr<frmProgression> m_progression;
    QPointer<QTableWidget> m_grille;
};

} // namespace tabulo
