// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// frmEntreeChoixClasse: enter classes into "CLASSES.txt" and choose the class
// of the whole program (the caption of lblClasse).

#include "DialogueRegistre.h"

namespace tabulo {

class frmEntChoixNomElev;

class frmEntreeChoixClasse : public DialogueRegistre
{
public:
    frmEntreeChoixClasse(FenetrePrincipale &principale, BoitesMessage &boites, frmEntChoixNomElev &eleves);

    // Menu entry "Entrée et choix de la &classe".
    void mnuEntChoixClasse();

protected:
    void chargement() override;
    void nomChoisi(const QString &nom) override;

private:
    frmEntChoixNomElev &m_eleves;
};

} // namespace tabulo
