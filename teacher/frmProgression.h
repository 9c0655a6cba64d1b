// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The progress window of the chosen student: the chart of every game's score
// against the days played, one summary row per table and the child's map of
// the facts. The chart is drawn by a library loaded when the window first
// opens (see Progression.h).

#include "Fenetre.h"
#include "FenetreEnseignant.h"
#include "Peripheriques.h"
#include "Progression.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace tabulo {

class CarteEleve;

// The progress window of the chosen student, in the style of the results
// window. The main window is disabled while it is open.
class frmProgression : public Fenetre
{
public:
    // A results or facts file that cannot be read is told in the "Erreur"
    // box, and the window does not open.
    frmProgression(FenetreEnseignant &principale, BoitesMessage &boites, QObject *parent = nullptr);
    explicit frmProgression(FenetreEnseignant &principale, QObject *parent = nullptr);

    // What the window shows, for the tests and whoever reads it: the chart's
    // data (of the table shown alone, or of all), the rows, the map.
    const progression::Progression &progression() const { return m_progression; }
    QString texteTables() const;
    bool messageVideAffiche() const;
    bool graphiqueAffiche() const;
    CarteEleve *carte() const;

    // The chart of one table, 2 to 9, or of all of them (0): what choosing
    // in cboTables does.
    void cboTables_Click(int table);
    void cmdFermer_Click() { fermer(); }
    // The student shown from the next opening on, in place of the chosen
    // one: a row of the class overview.
    void setEleve(const QString &eleve) { m_eleve = eleve; }

protected:
    QWidget *construire() override;
    void chargement() override;

private:
    void dessinerGraphique();

    FenetreEnseignant &m_principale;
    BoitesMessage *m_boites = nullptr;
    std::optional<QString> m_eleve;
    QStringList m_lignes; // the results file, read at opening
    progression::Progression m_progression;

    // The controls of the open window; null once it is closed.
    QPointer<QWidget> m_zoneGraphique;
    QPointer<QWidget> m_graphique;
    QPointer<QLabel> m_lblAucunePartie;
    QPointer<QPlainTextEdit> m_txtTables;
    QPointer<QComboBox> m_cboTables;
    QPointer<CarteEleve> m_carte;
};

} // namespace tabulo
