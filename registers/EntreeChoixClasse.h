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

    // The class chosen at the last successful OK.
    QString classe() const { return m_classe; }

protected:
    void chargement() override;
    void nomChoisi(const QString &nom) override;

private:
    frmEntChoixNomElev &m_eleves;
    QString m_classe;
};

} // namespace tabulo
