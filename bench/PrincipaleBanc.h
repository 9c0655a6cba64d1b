// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A main window for the benchmarks: a plain widget that the measured windows
// disable and give back, holding the class and student they read.

#include "FenetreEnseignant.h"

#include <QString>
#include <QWidget>

namespace tabulo::banc {

class Principale : public FenetreEnseignant
{
public:
    Principale(const QString &classe = QString(), const QString &eleve = QString())
        : m_classe(classe), m_eleve(eleve)
    {
    }

    QWidget *widget() override { return &m_fenetre; }
    void setActive(bool active) override { m_fenetre.setEnabled(active); }
    QString classe() const override { return m_classe; }
    void setClasse(const QString &classe) override { m_classe = classe; }
    QString eleveAffiche() const override { return m_eleve; }
    void setEleveAffiche(const QString &eleve) override { m_eleve = eleve; }
    void setListeTablesActive(bool) override {}
    void setChoixTableVisible(bool) override {}
    void effacerAffichagePartie() override {}
    void remettreJouer() override {}
    void oublierEleveSupprime(const QString &) override {}
    void setEntreeActive(EntreeEnseignant, bool) override {}
    bool entreeActive(EntreeEnseignant) const override { return false; }

private:
    QWidget m_fenetre;
    QString m_classe;
    QString m_eleve;
};

} // namespace tabulo::banc
