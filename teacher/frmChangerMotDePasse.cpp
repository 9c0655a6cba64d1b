// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmChangerMotDePasse.h"

#include "Dialogue.h"
#include "MotDePasse.h"
#include "Style.h"
#include "AccesEnseignant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tabulo {


namespace {

// One label-and-box row of the dialog; haut is the top shared by the label and its box, before
// construire adds the height of the optional line above.
struct LigneSaisie
{
    const char *nomEtiquette;
    const char *texte;
    const char *nomBoite;
    const char *bulle;
    int haut;
};

constexpr LigneSaisie saisiesChangement[] = {
    {"lblActuel", "Mot de passe actuel :", "txtActuel", "Tapez le mot de passe actuel dans cette zone.", 360},
    {"lblNouveau", "Nouveau mot de passe :", "txtNouveau", "Tapez le nouveau mot de passe dans cette zone.", 960},
    {"lblConfirmation", "Retapez le nouveau :", "txtConfirmation",
     "Tapez une seconde fois le nouveau mot de passe dans cette zone.", 1560},
};

constexpr LigneBouton boutonsChangement[] = {
    {"cmdOK", "&OK", QRect(1320, 2280, 1215, 495), "Cliquez ici pour changer le mot de passe."},
    {"cmdAnnuler", "&Annuler", QRect(2760, 2280, 1215, 495), "Cliquez ici pour annuler."},
};

const QString messageAdministrateur = QStringLiteral(
    "Le mot de passe est fixé pour tout l'ordinateur par l'administrateur : il ne peut pas être changé ici.");

} // namespace

void frmChangerMotDePasse::ouvrirChangement()
{
    // The change is refused before any dialog is built, with the same text that cmdOKClic shows if
    // changer reports it.
    if (motdepasse::fixeParAdministrateur()) {
        m_boites.afficher(m_principale.widget(), StyleMessage::Avis, messageAdministrateur,
                          QStringLiteral("Mot de passe"));
        return;
    }
    // Clearing the proposal makes construire build the plain layout, without the explanatory line
    // or a filled-in box.
    m_actuelPropose.clear();
    afficher();
}

void frmChangerMotDePasse::proposerRemplacement(const QString &actuel)
{
    // The value is kept only until construire puts it in the current-password box.
    m_actuelPropose = actuel;
    afficher();
}

QWidget *frmChangerMotDePasse::construire()
{
    // The proposal after the factory password has a line above the boxes.
    const int dessus = m_actuelPropose.isEmpty() ? 0 : 1080;
    Dialogue *fenetre = creerDialogue("frmChangerMotDePasse", QStringLiteral("Changer le mot de passe"), 5295,
                                      3135 + dessus);
    if (dessus) {
        QLabel *l = etiquette(fenetre, "lblOrigine",
                              "Le mot de passe d'origine est encore en vigueur : choisissez-en un nouveau "
                              "(Annuler garde celui d'origine).",
                              QRect(360, 180, 4575, 900));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    QLineEdit *boites[3];
    for (int i = 0; i < 3; ++i) {
        const LigneSaisie &ligne = saisiesChangement[i];
        QLabel *l =
            etiquette(fenetre, ligne.nomEtiquette, ligne.texte, QRect(360, ligne.haut + dessus, 2400, 405));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        boites[i] = creerBoiteMotDePasse(fenetre, ligne.nomBoite, QRect(2880, ligne.haut + dessus, 2055, 405),
                                         ligne.bulle);
    }
    m_txtActuel = boites[0];
    m_txtNouveau = boites[1];
    m_txtConfirmation = boites[2];
    LigneBouton ok = boutonsChangement[0];
    LigneBouton annuler = boutonsChangement[1];
    // Both buttons, like each row, move down by the height of the added line.
    ok.place.translate(0, dessus);
    annuler.place.translate(0, dessus);
    if (dessus) {
        m_txtActuel->setText(m_actuelPropose);
        // Once the value is in the box it is cleared, so a later build without a new proposal gets
        // the plain layout.
        m_actuelPropose.clear();
        // With the current password already filled in, the boxes are passed as new, confirmation,
        // current.
        ajouterBoutons(fenetre, ok, annuler, {boites[1], boites[2], boites[0]});
    } else
        ajouterBoutons(fenetre, ok, annuler, {boites[0], boites[1], boites[2]});
    return fenetre;
}

void frmChangerMotDePasse::erreur(const QString &invite, QLineEdit *aCorriger)
{
    m_boites.afficher(widget(), StyleMessage::Erreur, invite, QStringLiteral("Erreur"));
    // A null box leaves the focus where it was, for failures that no box can correct.
    if (aCorriger)
        aCorriger->setFocus();
}

// A refused change leaves the dialog open as it was, so the teacher corrects
// the one box at fault; the password stays what it was.
void frmChangerMotDePasse::cmdOKClic()
{
    using motdepasse::Changement;
    // Each refusal returns before fermer, so the dialog stays open with what was typed.
    switch (motdepasse::changer(m_txtActuel->text(), m_txtNouveau->text(), m_txtConfirmation->text())) {
    case Changement::MauvaisActuel:
        erreur(QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"), m_txtActuel);
        return;
    case Changement::NouveauVide:
        erreur(QStringLiteral("Le nouveau mot de passe ne peut pas être vide !"), m_txtNouveau);
        return;
    case Changement::NouveauTropCourt:
        erreur(QStringLiteral("Le nouveau mot de passe doit compter au moins %1 caractères !")
                   .arg(motdepasse::longueurMinimale),
               m_txtNouveau);
        return;
    case Changement::NouveauxDifferents:
        erreur(QStringLiteral("Les deux nouveaux mots de passe ne sont pas identiques !"), m_txtConfirmation);
        return;
    case Changement::EchecEnregistrement:
        erreur(QStringLiteral("Le nouveau mot de passe n'a pas pu être enregistré."), nullptr);
        return;
    case Changement::FixeParAdministrateur:
        erreur(messageAdministrateur, nullptr);
        return;
    case Changement::Fait:
        break;
    }
    // The confirmation is shown over the dialog, before it closes.
    m_boites.afficher(widget(), StyleMessage::Avis, QStringLiteral("Le mot de passe a été changé."),
                      QStringLiteral("Mot de passe"));
    fermer();
}

void frmChangerMotDePasse::cmdAnnulerClic()
{
    fermer();
}

} // namespace tabulo
