#pragma once

// The password dialog that unlocks the teacher entries for one operation, and
// the dialog in the same style that replaces the password.

#include "Fenetre.h"
#include "FenetrePrincipale.h"
#include "Peripheriques.h"

#include <QPointer>

class QLineEdit;

namespace tabulo {

class frmMotDePasse : public Fenetre
{
public:
    frmMotDePasse(FenêtrePrincipale &principale, BoîtesMessage &boîtes);

protected:
    QWidget *construire() override;
    void chargement() override;
    // The close box is Annuler: the entries the click on the menu switched on
    // do not stay unlocked without a password.
    void fermetureSystème() override { cmdAnnulerClic(); }

private:
    void cmdOKClic();
    void cmdAnnulerClic();

    FenêtrePrincipale &m_principale;
    BoîtesMessage &m_boîtes;
    QPointer<QLineEdit> m_txtMotDePasse;
};

class frmChangerMotDePasse : public Fenetre
{
public:
    frmChangerMotDePasse(FenêtrePrincipale &principale, BoîtesMessage &boîtes);

protected:
    QWidget *construire() override;
    void chargement() override;
    void fermetureSystème() override { cmdAnnulerClic(); }

private:
    void cmdOKClic();
    void cmdAnnulerClic();
    void erreur(const QString &invite, QLineEdit *àCorriger);

    FenêtrePrincipale &m_principale;
    BoîtesMessage &m_boîtes;
    QPointer<QLineEdit> m_txtActuel;
    QPointer<QLineEdit> m_txtNouveau;
    QPointer<QLineEdit> m_txtConfirmation;
};

} // namespace tabulo
