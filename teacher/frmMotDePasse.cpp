// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMotDePasse.h"

#include "Dialogue.h"
#include "MotDePasse.h"
#include "Style.h"
#include "AccesEnseignant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tabulo {

namespace {

// OK sits above Annuler, both to the right of the password box.
constexpr LigneBouton boutonsMotDePasse[] = {
    {"cmdOK", "&OK", QRect(2760, 240, 1215, 495), "Cliquez ici pour aller à la suite."},
    {"cmdAnnuler", "&Annuler", QRect(2760, 960, 1215, 495), "Cliquez ici pour annuler."},
};

} // namespace

QWidget *frmMotDePasse::construire()
{
    Dialogue *fenetre = creerDialogue("frmMotDePasse", QStringLiteral("Mot de passe"), 4290, 1770);
    etiquette(fenetre, "lblMotDePasse", "Tapez le mot de passe :", QRect(360, 360, 2535, 495));
    m_txtMotDePasse = creerBoiteMotDePasse(fenetre, "txtMotDePasse", QRect(360, 960, 2055, 405),
                                           "Tapez le mot de passe dans cette zone.");
    ajouterBoutons(fenetre, boutonsMotDePasse[0], boutonsMotDePasse[1], {m_txtMotDePasse});
    return fenetre;
}

void frmMotDePasse::cmdOKClic()
{
    using enum EntreeEnseignant;
    // The typed text is compared and forgotten: no copy of it outlives the click.
    const QString MDP = m_txtMotDePasse->text();
    // A wrong password shows the Erreur box, then locks the same entries Annuler locks, and the
    // window closes at the end.
    if (!motdepasse::verifier(MDP)) {
        m_boites.afficher(widget(), StyleMessage::Erreur, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"),
                          QStringLiteral("Erreur"));
        acces::desactiver(m_principale, acces::motDePasseRefuse);
    } else {
        // Entries about one student come on only when a student is displayed, and class-wide ones
        // only when a class is set. EleveDefaut and EnleverEleveDefaut are in both lists, so the
        // class test decides them. With a class and no student, both end up enabled.
        const bool S = !m_principale.eleveAffiche().isEmpty();
        for (EntreeEnseignant entree : {SupResultElevChoisi, ImpResultElevChoisi, EleveDefaut, EnleverEleveDefaut})
            m_principale.setEntreeActive(entree, S);
        const bool C = !m_principale.classe().isEmpty();
        for (EntreeEnseignant entree :
             {ResultatsEleves, ImpResultatsEleves, SuppResultatsEleves, EleveDefaut, EnleverEleveDefaut})
            m_principale.setEntreeActive(entree, C);
        // The window is closed before the callback gets the password. The return skips the fermer
        // below, which serves only the refusal path.
        fermer();
        if (m_apresAcceptation)
            m_apresAcceptation(MDP);
        return;
    }
    fermer();
}

// Cancelling locks the entries the menu click had switched on, then closes.
void frmMotDePasse::cmdAnnulerClic()
{
    acces::desactiver(m_principale, acces::motDePasseRefuse);
    fermer();
}

} // namespace tabulo
