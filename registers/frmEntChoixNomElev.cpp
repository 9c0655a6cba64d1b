// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmEntChoixNomElev.h"

#include "FenetrePrincipale.h"
#include "Homonymes.h"
#include "Peripheriques.h"
#include "Style.h"

namespace tabulo {

namespace {

const QString titreEleves = QStringLiteral("Entrée et choix des élèves");

ModeleDialogueRegistre modeleEleves()
{
    using couleurs::violet;
    return {
        QStringLiteral("frmEntChoixNomElev"),
        titreEleves,
        couleurs::vertPale,
        6255,
        4020,
        true,
        {
            {"Label2",
             QStringLiteral("Si tu es un nouvel élève, clique sur le bouton Nouveau ;  tape ton prénom et ton nom "
                            "de famille dans la case vide ; clique ensuite sur Ajouter."),
             QRect(540, 240, 5175, 855), true, violet},
            {"Label3",
             QStringLiteral("Clique ici sur ton nom. Au besoin, fais défiler la liste en utilisant les flèches."),
             QRect(120, 1680, 1575, 1815), false, violet},
            {"Label4", QStringLiteral("Clique enfin sur OK."), QRect(1560, 3600, 3135, 375), true,
             couleurs::rougeFonce},
        },
        QRect(1800, 1320, 2535, 2175),
        {"cmdNouveau", QStringLiteral("&Nouveau"), QRect(4560, 1320, 1455, 495),
         QStringLiteral("Clique ici pour effacer la case d'à côté.")},
        {"cmdAjouter", QStringLiteral("&Ajouter"), QRect(4560, 2160, 1455, 495),
         QStringLiteral("Clique ici pour ajouter ton nom dans la liste.")},
        {"cmdOK", QStringLiteral("&OK"), QRect(4560, 3000, 1455, 495),
         QStringLiteral("Clique ici pour retourner au jeu.")},
        false,
        QStringLiteral("Ton nom est déjà dans la liste !"),
        QStringLiteral("Tu n'as pas tapé ton nom dans la case Nouveau !"),
        QStringLiteral("Tu n'as pas cliqué sur ton nom !"),
        QStringLiteral("Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !"),
        fichiers::SorteNom::Eleve,
        true,
    };
}

} // namespace

frmEntChoixNomElev::frmEntChoixNomElev(FenetrePrincipale &principale, BoitesMessage &boites)
    : DialogueRegistre(modeleEleves(), principale, boites)
{
}

// Menu handler. Nothing opens until both checks pass: a class must be chosen, and the file layer
// must accept its name. Either refusal shows an "Erreur" box and returns before the table controls
// are touched.
void frmEntChoixNomElev::mnuEntChoixNomElev()
{
    // The shown student is cleared before the checks, so even a refused opening leaves no student
    // displayed. m_nomEleve itself is not touched here.
    m_principale.setEleveAffiche(QString());
    const QString classe = m_principale.classe();
    if (classe.isEmpty()) {
        m_boites.afficher(m_principale.widget(), StyleMessage::Erreur,
                          QStringLiteral("Vous n'avez pas choisi la classe !"), QStringLiteral("Erreur"));
        return;
    }
    // A class that cannot name a register (a default-student file edited by
    // hand) would open a dialog that no OK can ever close.
    if (const auto refus = fichiers::refusNom(classe, fichiers::SorteNom::Classe)) {
        m_boites.afficher(m_principale.widget(), StyleMessage::Erreur, *refus, QStringLiteral("Erreur"));
        return;
    }
    // The table choice stays hidden and the table list off while the dialog is open. Only
    // nomChoisi() turns them back on, once a student has been picked.
    m_principale.setChoixTableVisible(false);
    m_principale.setListeTablesActive(false);
    afficher();
}

// Runs each time the dialog loads. It records the class in m_classe, which refusPropre() compares
// names against, and adds it to the title. Then it reads that class's student register.
void frmEntChoixNomElev::chargement()
{
    m_principale.effacerAffichagePartie();
    m_classe = m_principale.classe();
    widget()->setWindowTitle(titreEleves + QStringLiteral("     ") + m_classe);
    lireRegistre(fichiers::registreEleves(m_classe));
}

// Returns no refusal when classesQuiListent finds no other class listing the name. Otherwise the
// message names those classes, and its wording depends on the moment. Choosing an existing name
// sends the child to the teacher. Adding a name such as "Léa" suggests "Léa B.", while "Léa
// Martin" already has a space and is sent to the teacher.
std::optional<QString> frmEntChoixNomElev::refusPropre(const QString &nom, Moment moment) const
{
    const QStringList classes = fichiers::classesQuiListent(nom, m_classe);
    if (classes.isEmpty())
        return std::nullopt;
    const QString ou = fichiers::enumererClasses(classes);
    // Already listed: only the teacher can set the two names apart, by
    // renaming one, without cutting the child off from their results.
    if (moment == Moment::Choix)
        return QStringLiteral("Ton nom « %1 » est aussi dans la liste de %2 : tes résultats et ceux de l'autre "
                              "élève seraient mélangés. Demande à ton enseignant de corriger l'un des deux noms.")
            .arg(nom, ou);
    const QString debut =
        QStringLiteral("Il y a déjà un élève « %1 » dans %2 : tes résultats et les siens seraient mélangés. ")
            .arg(nom, ou);
    // A first name alone takes the initial of the surname; a name that has
    // one already would only grow a second surname.
    if (!nom.trimmed().contains(u' '))
        return debut
             + QStringLiteral("Ajoute l'initiale de ton nom de famille, par exemple « %1 B. ».").arg(nom);
    return debut + QStringLiteral("Demande à ton enseignant comment écrire ton nom.");
}

// Keeps the chosen name after the dialog closes and shows it in the main window. It turns the
// table controls back on and restores play. The results entry follows resultatsALire for this
// name, so it is on only when there are results to read. Closing comes last.
void frmEntChoixNomElev::nomChoisi(const QString &nom)
{
    m_nomEleve = nom;
    m_principale.setEleveAffiche(m_nomEleve);
    m_principale.setChoixTableVisible(true);
    m_principale.setListeTablesActive(true);
    m_principale.remettreJouer();
    m_principale.setEleveAvecResultats(fichiers::resultatsALire(m_nomEleve));
    fermer();
}

} // namespace tabulo
