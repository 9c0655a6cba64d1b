// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the two password dialogs share (frmMotDePasse, which unlocks the
// teacher entries for one operation, and frmChangerMotDePasse, which replaces
// the password): their style, their buttons and their close box.

#include "Fenetre.h"
#include "FenetreEnseignant.h"
#include "Peripheriques.h"

#include <QPointer>

#include <initializer_list>

class QLabel;
class QLineEdit;

namespace tabulo {

class Dialogue;
struct LigneBouton;

// What the two password dialogs share: the main window is inactive while one
// is open, and the close box is Annuler.
class FenetreMotDePasse : public Fenetre
{
public:
    FenetreMotDePasse(FenetreEnseignant &principale, BoitesMessage &boites);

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
    // A label of the dialog, on its lavender, at its place in twips.
    static QLabel *etiquette(QWidget *parent, const char *nom, const char *texte, const QRect &place);

    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
};

} // namespace tabulo
