#pragma once

// A main window for the benchmarks: a plain widget that the measured windows
// disable and give back, holding the class and student they read.

#include "FenetrePrincipale.h"

#include <QString>
#include <QWidget>

namespace tabulo::banc {

class Principale : public FenêtrePrincipale
{
public:
    Principale(const QString &classe = QString(), const QString &élève = QString())
        : m_classe(classe), m_élève(élève)
    {
    }

    QWidget *widget() override { return &m_fenêtre; }
    void setActive(bool active) override { m_fenêtre.setEnabled(active); }
    QString classe() const override { return m_classe; }
    void setClasse(const QString &classe) override { m_classe = classe; }
    QString élèveAffiché() const override { return m_élève; }
    void setÉlèveAffiché(const QString &élève) override { m_élève = élève; }
    void setListeTablesActive(bool) override {}
    void setChoixTableVisible(bool) override {}
    void effacerAffichagePartie() override {}
    void remettreJouer() override {}
    void setEntréeActive(EntréeEnseignant, bool) override {}
    bool entréeActive(EntréeEnseignant) const override { return false; }

private:
    QWidget m_fenêtre;
    QString m_classe;
    QString m_élève;
};

} // namespace tabulo::banc
