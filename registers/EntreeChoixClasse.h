#pragma once

// frmEntréeChoixClasse: enter classes into "CLASSES.txt" and choose the class
// of the whole program (the caption of lblClasse).

#include "DialogueRegistre.h"

namespace tabulo {

class frmEntChoixNomElev;

class frmEntréeChoixClasse : public DialogueRegistre
{
public:
    frmEntréeChoixClasse(FenêtrePrincipale &principale, BoîtesMessage &boîtes, frmEntChoixNomElev &élèves,
                         QWidget *propriétaire = nullptr);

    // Menu entry "Entrée et choix de la &classe".
    void mnuEntChoixClasse();

    // The class chosen at the last successful OK.
    QString classe() const { return m_classe; }

protected:
    void chargement() override;
    void nomChoisi(const QString &nom) override;

private:
    frmEntChoixNomElev &m_élèves;
    QString m_classe;
};

} // namespace tabulo
