#pragma once

// The password dialog that unlocks the teacher entries for one operation, and
// the dialog in the same style that replaces the password.

#include "Fenetre.h"
#include "FenetrePrincipale.h"
#include "Peripheriques.h"

#include <QPointer>

#include <initializer_list>

class QLineEdit;

namespace tabulo {

class Dialogue;
struct LigneBouton;

// What the two password dialogs share: the main window is inactive while one
// is open, and the close box is Annuler.
class FenêtreMotDePasse : public Fenetre
{
public:
    FenêtreMotDePasse(FenêtrePrincipale &principale, BoîtesMessage &boîtes);

protected:
    void chargement() override;
    void fermetureSystème() override { cmdAnnulerClic(); }
    virtual void cmdOKClic() = 0;
    virtual void cmdAnnulerClic() = 0;

    // The dialog in the password style, under its name and title.
    static Dialogue *créerDialogue(const char *nom, const QString &titre, int largeur, int hauteur);
    // OK and Annuler from their rows, wired to the two clicks, after the
    // boxes in the tab order; the first box takes the focus.
    void ajouterBoutons(Dialogue *fenêtre, const LigneBouton &ok, const LigneBouton &annuler,
                        std::initializer_list<QLineEdit *> boîtes);

    FenêtrePrincipale &m_principale;
    BoîtesMessage &m_boîtes;
};

class frmMotDePasse : public FenêtreMotDePasse
{
public:
    using FenêtreMotDePasse::FenêtreMotDePasse;

protected:
    QWidget *construire() override;

private:
    // The close box runs Annuler too: the entries the click on the menu
    // switched on do not stay unlocked without a password.
    void cmdOKClic() override;
    void cmdAnnulerClic() override;

    QPointer<QLineEdit> m_txtMotDePasse;
};

class frmChangerMotDePasse : public FenêtreMotDePasse
{
public:
    using FenêtreMotDePasse::FenêtreMotDePasse;

protected:
    QWidget *construire() override;

private:
    void cmdOKClic() override;
    void cmdAnnulerClic() override;
    void erreur(const QString &invite, QLineEdit *àCorriger);

    QPointer<QLineEdit> m_txtActuel;
    QPointer<QLineEdit> m_txtNouveau;
    QPointer<QLineEdit> m_txtConfirmation;
};

} // namespace tabulo
