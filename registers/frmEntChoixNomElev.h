// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// frmEntChoixNomElev: enter the students of the chosen class into its
// register and choose the student under whose name games are stored.

#include "DialogueRegistre.h"

namespace tabulo {

class frmEntChoixNomElev : public DialogueRegistre
{
public:
    frmEntChoixNomElev(FenetrePrincipale &principale, BoitesMessage &boites);

    // Menu entry "&Entrée et choix des noms d'élèves".
    void mnuEntChoixNomElev();

    // NomEleve: the chosen student, kept after the dialog closes; also set
    // by the default-student loader.
    QString nomEleve() const { return m_nomEleve; }
    void setNomEleve(const QString &nom) { m_nomEleve = nom; }

protected:
    void chargement() override;
    void nomChoisi(const QString &nom) override;
    // A name another class lists: the two children would share one results
    // file.
    std::optional<QString> refusPropre(const QString &nom, Moment moment) const override;

private:
    QString m_nomEleve;
    // The class whose register the dialog opened last.
    QString m_classe;
};

} // namespace tabulo
