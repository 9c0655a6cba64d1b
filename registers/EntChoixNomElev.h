#pragma once

// frmEntChoixNomElev: enter the students of the chosen class into its
// register and choose the student under whose name games are stored.

#include "DialogueRegistre.h"

namespace tabulo {

class frmEntChoixNomElev : public DialogueRegistre
{
public:
    frmEntChoixNomElev(FenêtrePrincipale &principale, BoîtesMessage &boîtes, QWidget *propriétaire = nullptr);

    // Menu entry "&Entrée et choix des noms d'élèves".
    void mnuEntChoixNomElev();

    // NomElève: the chosen student, kept after the dialog closes; also set
    // by the default-student loader.
    QString nomElève() const { return m_nomElève; }
    void setNomElève(const QString &nom) { m_nomElève = nom; }

    // The class whose register the dialog opened last.
    QString classe() const { return m_classe; }

protected:
    void chargement() override;
    void nomChoisi(const QString &nom) override;

private:
    QString m_nomElève;
    QString m_classe;
};

} // namespace tabulo
