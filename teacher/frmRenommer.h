// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Renommer l'élève choisi" and "Renommer la classe": a small dialog with
// the current name, ready to correct; the files follow the name
// (registers/Renommage.h). Locked like the deletions.

#include "Fenetre.h"
#include "FenetreEnseignant.h"
#include "Peripheriques.h"

#include <QPointer>

#include <functional>

class QLineEdit;

namespace tabulo {

class frmRenommer : public Fenetre
{
public:
    frmRenommer(FenetreEnseignant &principale, BoitesMessage &boites);

    void mnuRenommerEleve();
    void mnuRenommerClasse();

    // True while a game is being played: its end would write the old
    // name's results file again.
    void setPartieEnCours(std::function<bool()> enCours) { m_partieEnCours = std::move(enCours); }
    // Told after a student's rename, old name then new, so that the main
    // window's chosen student follows.
    void setApresRenommage(std::function<void(const QString &, const QString &)> suite)
    {
        m_apresRenommage = std::move(suite);
    }

    void cmdOK_Click();
    void cmdAnnuler_Click() { fermer(); }

protected:
    QWidget *construire() override;
    void chargement() override;
    void fermetureSysteme() override { fermer(); }

private:
    bool commencer(bool classe);

    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
    std::function<bool()> m_partieEnCours;
    std::function<void(const QString &, const QString &)> m_apresRenommage;
    bool m_classe = false;
    QString m_ancien;
    QString m_classeDeLEleve;
    QPointer<QLineEdit> m_txtNom;
};

} // namespace tabulo
