// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmEntreeChoixClasse.h"

#include "frmEntChoixNomElev.h"
#include "FenetrePrincipale.h"
#include "Style.h"

namespace tabulo {

namespace {

// Builds the class dialog's model, laid out field by field like the student one, so the order must
// follow ModeleDialogueRegistre. SorteNom::Classe makes the file layer judge entries as class
// names.
ModeleDialogueRegistre modeleClasses()
{
    using couleurs::violet;
    const QString bulleNouveau = QStringLiteral("Clique ici pour effacer la case d'à côté.");
    return {
        QStringLiteral("frmEntreeChoixClasse"),
        QStringLiteral("Entrée et choix de la classe"),
        QColor(0x00, 0xFF, 0x00),
        6210,
        4095,
        false,
        {
            {"Label1",
             QStringLiteral("Si le nom de la classe n'est pas dans la liste, cliquez sur le bouton Nouvelle "
                            "classe;  tapez le nom de la classe dans la case vide ; cliquez ensuite sur Ajouter."),
             QRect(480, 240, 5295, 855), true, violet},
            {"Label3",
             QStringLiteral("Cliquez ici sur  le nom de la classe ; au besoin, faites défiler la liste en "
                            "utilisant les flèches."),
             QRect(360, 1680, 1815, 1815), false, violet},
            {"Label4", QStringLiteral("Cliquez enfin sur OK."), QRect(1320, 3600, 3135, 375), true,
             couleurs::rougeFonce},
        },
        QRect(2280, 1320, 1215, 2175),
        {"cmdNouvelle", QStringLiteral("&Nouvelle classe"), QRect(3840, 1320, 1935, 495), bulleNouveau},
        {"cmdAjouter", QStringLiteral("&Ajouter"), QRect(4080, 2160, 1455, 495),
         QStringLiteral("Clique ici pour ajouter ton nom dans la liste.")},
        {"cmdOK", QStringLiteral("&OK"), QRect(4080, 3000, 1455, 495),
         QStringLiteral("Clique ici pour retourner au jeu.")},
        true,
        QStringLiteral("Le nom de ta classe est déjà dans la liste !"),
        QStringLiteral("Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !"),
        QStringLiteral("Tu n'as pas cliqué sur le nom de ta classe !"),
        QStringLiteral("Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !"),
        fichiers::SorteNom::Classe,
        false,
    };
}

} // namespace

frmEntreeChoixClasse::frmEntreeChoixClasse(FenetrePrincipale &principale, BoitesMessage &boites,
                                           frmEntChoixNomElev &eleves)
    : DialogueRegistre(modeleClasses(), principale, boites)
    , m_eleves(eleves)
{
}

// Menu handler. Unlike the student dialog, it needs no check first, since no class has to be
// chosen beforehand. It clears the class and the shown student, then opens.
void frmEntreeChoixClasse::mnuEntChoixClasse()
{
    m_principale.setClasse(QString());
    // NomEleve itself stays: a game in progress is still stored under it.
    m_principale.setEleveAffiche(QString());
    // With no student shown, the results entry is switched off until a student is chosen again.
    m_principale.setEleveAvecResultats(false);
    afficher();
}

// Closes the student dialog first, because its list belongs to the class about to change. The
// table controls are kept off, then the classes file is read.
void frmEntreeChoixClasse::chargement()
{
    m_eleves.fermer();
    m_principale.setListeTablesActive(false);
    m_principale.setChoixTableVisible(false);
    lireRegistre(fichiers::fichierClasses);
}

// Only sets the class and closes. The table list stays off until the student dialog's nomChoisi()
// turns it on, so a class alone never re-enables play.
void frmEntreeChoixClasse::nomChoisi(const QString &nom)
{
    m_principale.setClasse(nom);
    fermer();
}

} // namespace tabulo
