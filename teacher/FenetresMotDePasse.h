#pragma once

// The password dialog that unlocks the teacher entries for one operation, and
// the dialog in the same style that replaces the password.

#include "Fenetre.h"
#include "FenetrePrincipale.h"
#include "Peripheriques.h"

#include <QPointer>

#include <functional>
#include <initializer_list>

class QLineEdit;

namespace tabulo {

class Dialogue;
struct LigneBouton;

// What the two password dialogs share: the main window is inactive while one
// is open, and the close box is Annuler.
class FenetreMotDePasse : public Fenetre
{
public:
    FenetreMotDePasse(FenetrePrincipale &principale, BoitesMessage &boites);

protected:
    void fermetureSysteme() override { cmdAnnulerClic(); }
    virtual void cmdOKClic() = 0;
    virtual void cmdAnnulerClic() = 0;

    // The dialog in the password style, under its name and title.
    static Dialogue *creerDialogue(const char *nom, const QString &titre, int largeur, int hauteur);
    // OK and Annuler from their rows, wired to the two clicks, after the
    // boxes in the tab order; the first box takes the focus.
    void ajouterBoutons(Dialogue *fenetre, const LigneBouton &ok, const LigneBouton &annuler,
                        std::initializer_list<QLineEdit *> boites);

    FenetrePrincipale &m_principale;
    BoitesMessage &m_boites;
};

class frmMotDePasse : public FenetreMotDePasse
{
public:
    using FenetreMotDePasse::FenetreMotDePasse;

    // Called once the dialog has closed on a right password, with that
    // password: the teacher may be asked to replace the factory one.
    void setApresAcceptation(std::function<void(const QString &)> suite) { m_apresAcceptation = std::move(suite); }

protected:
    QWidget *construire() override;

private:
    // The close box runs Annuler too: the entries the click on the menu
    // switched on do not stay unlocked without a password.
    void cmdOKClic() override;
    void cmdAnnulerClic() override;

    QPointer<QLineEdit> m_txtMotDePasse;
    std::function<void(const QString &)> m_apresAcceptation;
};

class frmChangerMotDePasse : public FenetreMotDePasse
{
public:
    using FenetreMotDePasse::FenetreMotDePasse;

    // The menu's change: with a system-wide password the teacher is told at
    // once, and no dialog opens.
    void ouvrirChangement();
    // Right after the factory password was accepted: the current password is
    // filled in and a line says why the dialog came; Annuler keeps it.
    void proposerRemplacement(const QString &actuel);

protected:
    QWidget *construire() override;

private:
    void cmdOKClic() override;
    void cmdAnnulerClic() override;
    void erreur(const QString &invite, QLineEdit *aCorriger);

    QPointer<QLineEdit> m_txtActuel;
    QPointer<QLineEdit> m_txtNouveau;
    QPointer<QLineEdit> m_txtConfirmation;
    QString m_actuelPropose;
};

} // namespace tabulo
