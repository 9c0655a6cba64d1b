// SPDX-License-Identifier: GPL-3.0-or-later
#include "Enseignant.h"

#include "FichiersDonnees.h"
#include "Homonymes.h"
#include "MotDePasse.h"
#include "Suppression.h"
#include "AccesEnseignant.h"

namespace tabulo {

using enum EntreeEnseignant;
using suppression::Issue;

namespace {

// Wraps a name in French guillemets with their inner spaces.
QString cite(const QString &texte)
{
    return QStringLiteral("« ") + texte + QStringLiteral(" »");
}

} // namespace

Enseignant::Enseignant(FenetreEnseignant &principale, BoitesMessage &boites)
    : m_principale(principale)
    , m_boites(boites)
    , m_frmMotDePasse(principale, boites)
    , m_frmChangerMotDePasse(principale, boites)
    , m_frmLecResElCh(principale, boites)
    , m_frmLectResultEleves(principale, boites)
{
    // Asked once a run: a teacher who keeps the factory password for now is
    // not stopped at every unlock, and is asked again at the next start.
    m_frmMotDePasse.setApresAcceptation([this](const QString &tape) {
        // Proposes a new password at most once a run, and only when motdepasse::origineEnVigueur
        // accepts what was typed. The flag is set before the proposal.
        if (m_remplacementPropose || !motdepasse::origineEnVigueur(tape))
            return;
        m_remplacementPropose = true;
        m_frmChangerMotDePasse.proposerRemplacement(tape);
    });
}

// True only on OK; any other answer counts as no.
bool Enseignant::confirmer(const QString &invite)
{
    return m_boites.afficher(m_principale.widget(), StyleMessage::Confirmation, invite,
                             QStringLiteral("Confirmation"))
        == ReponseMessage::OK;
}

bool Enseignant::refuseEnPartie(const QString &classe, const QString &eleve)
{
    // With no callback set, or no game going on, nothing is refused.
    const std::optional<QString> joueur = m_joueurEnPartie ? m_joueurEnPartie() : std::nullopt;
    // With a student named, only that same player blocks. With eleve empty, any player in a game
    // blocks; the class serves only in the message.
    if (!joueur || (!eleve.isEmpty() && *joueur != eleve))
        return false;
    afficherErreur(m_boites, m_principale.widget(),
                   (eleve.isEmpty() ? QStringLiteral("%1 joue une partie dans la classe %2 : ")
                                          .arg(cite(*joueur), classe)
                                    : QStringLiteral("%1 joue une partie : ").arg(cite(*joueur)))
                       + QStringLiteral("la fin de la partie enregistrerait de nouveau ses résultats. Effacez une "
                                        "fois la partie finie."));
    return true;
}

void Enseignant::oublierEleve()
{
    m_principale.setEleveAffiche(QString());
    m_principale.setListeTablesActive(false);
    m_principale.setChoixTableVisible(false);
}

void Enseignant::apresSuppression(const QString &classe, bool classeEntiere, const QStringList &eleves,
                                  const QList<suppression::ResultatsGardes> &gardes)
{
    // The main window first drops each deleted name it still holds.
    for (const QString &eleve : eleves)
        m_principale.oublierEleveSupprime(eleve);
    // A class gone takes with it a default that names the class alone.
    const fichiers::LignesLues avant = fichiers::lireRegistre(fichiers::fichierDefaut);
    bool defautEnleve = true;
    if (classeEntiere)
        defautEnleve = suppression::enleverDefaut(classe, QString());
    else {
        for (const QString &eleve : eleves)
            defautEnleve = suppression::enleverDefaut(classe, eleve) && defautEnleve;
    }
    if (!defautEnleve)
        afficherErreur(m_boites, m_principale.widget(), QStringLiteral("L'élève par défaut n'a pas pu être enlevé."));
    else if (!avant.lignes.isEmpty() && fichiers::presence(fichiers::fichierDefaut).absent) {
        const QString defaut =
            avant.lignes.value(1).isEmpty()
                ? QStringLiteral("La classe %1 était choisie par défaut").arg(cite(avant.lignes.first()))
                : QStringLiteral("%1 était l'élève par défaut").arg(cite(avant.lignes.value(1)));
        m_boites.afficher(m_principale.widget(), StyleMessage::Avis,
                          defaut
                              + QStringLiteral(" : au prochain lancement, rien ne sera choisi d'avance. Choisissez "
                                               "un autre élève par défaut si besoin."),
                          QStringLiteral("Tabulo Tables de multiplication"));
    }
    if (gardes.isEmpty())
        return;
    // Singular or plural by the number kept; each kept name then follows on a line of its own,
    // with the classes that list it.
    QString message = gardes.size() == 1
                        ? QStringLiteral("Les résultats de cet élève ont été gardés, car le même nom est dans la "
                                         "liste d'une autre classe : ces résultats sont peut-être aussi les siens.")
                        : QStringLiteral("Les résultats de ces élèves ont été gardés, car les mêmes noms sont dans la "
                                         "liste d'une autre classe : ces résultats sont peut-être aussi les leurs.");
    for (const suppression::ResultatsGardes &garde : gardes)
        message += QStringLiteral("\n« %1 » : %2").arg(garde.eleve, fichiers::enumererClasses(garde.classes));
    m_boites.afficher(m_principale.widget(), StyleMessage::Avis, message,
                      QStringLiteral("Tabulo Tables de multiplication"));
}

void Enseignant::mnuMotDePasse()
{
    // Turns on the two results entries, then shows the password window.
    m_principale.setEntreeActive(ImpResultElevChoisi, true);
    m_principale.setEntreeActive(ResultatsEleves, true);
    m_frmMotDePasse.afficher();
}

// Not a teacher operation: it asks for the current password itself and
// switches no entry.
void Enseignant::mnuChangerMotDePasse()
{
    m_frmChangerMotDePasse.ouvrirChangement();
}

void Enseignant::mnuLectResultElevChoisi()
{
    m_frmLecResElCh.afficher();
}

void Enseignant::mnuResTable(int table)
{
    m_frmLectResultEleves.afficherTable(table);
}

// RegistreManquant returns false with no box, since the caller reports it itself. EchecClasses
// shows its box but returns true: the students are gone all the same, and the window is to show
// it.
bool Enseignant::suivreSuppression(const suppression::IssueSuppression &issue, const QString &echecResultats,
                                   const QString &echecRegistre, const QString &echecClasses)
{
    switch (issue.issue) {
    case Issue::RegistreManquant:
        return false;
    case Issue::Illisible:
        afficherErreur(m_boites, m_principale.widget(), fichiers::messageDefaut(issue.defaut, issue.fichier));
        return false;
    case Issue::EchecResultats: {
        QString message = echecResultats;
        // Half done: the box says what went, and what stayed.
        if (!issue.effaces.isEmpty()) {
            QStringList cites;
            for (const QString &fichier : issue.effaces)
                cites.append(fichiers::detail::enCitation(fichier));
            message = QStringLiteral("%1 a été effacé, mais %2 n'a pas pu l'être : l'élève reste dans la liste de "
                                     "sa classe. Effacez-le de nouveau pour finir.")
                          .arg(cites.join(QStringLiteral(" et ")), fichiers::detail::enCitation(issue.fichier));
        }
        // A fault of the file that failed, when one is known, is added to either message.
        if (issue.defaut != fichiers::Defaut::Aucun)
            message += u' ' + fichiers::messageDefaut(issue.defaut, issue.fichier);
        afficherErreur(m_boites, m_principale.widget(), message);
        return false;
    }
    case Issue::EchecRegistre:
        afficherErreur(m_boites, m_principale.widget(), echecRegistre);
        return false;
    case Issue::EchecClasses:
        afficherErreur(m_boites, m_principale.widget(), echecClasses);
        return true;
    case Issue::ClasseGardee:
        afficherErreur(m_boites, m_principale.widget(), QStringLiteral("Pendant l'effacement, des élèves ont été ajoutés à la classe depuis un autre "
                              "ordinateur : ils sont gardés, et la classe avec eux."));
        return false;
    case Issue::Fait:
        return true;
    }
    // Reached only by a value outside the listed cases.
    return false;
}

void Enseignant::mnuSupResultElevChoisi()
{
    acces::desactiver(m_principale, acces::tous);
    const QString eleve = m_principale.eleveAffiche();
    // Reached when the class was chosen again after the unlock: with no
    // student there is nothing to delete, and an empty name would strip the
    // register's empty lines.
    if (eleve.isEmpty()) {
        afficherErreur(m_boites, m_principale.widget(), QStringLiteral("Vous n'avez pas choisi l'élève !"));
        return;
    }
    if (refuseEnPartie(m_principale.classe(), eleve))
        return;
    if (!confirmer(QStringLiteral("Voulez-vous réellement effacer les résultats de ") + eleve
                   + QStringLiteral(" ?")))
        return;

    // The name is kept before deletion, as the window's class may be cleared below while
    // apresSuppression still needs it.
    const QString Classe = m_principale.classe();
    const suppression::IssueSuppression issue = suppression::supprimerEleve(eleve, Classe);
    // A default student whose class has no register: the results went all
    // the same, and the student with them.
    if (issue.issue == Issue::RegistreManquant) {
        m_boites.afficher(m_principale.widget(), StyleMessage::Avis,
                          (issue.gardes.isEmpty() ? QStringLiteral("Les résultats de %1 ont été effacés. ").arg(eleve)
                                                  : QString())
                              + QStringLiteral("La classe %1 n'a pas de liste d'élèves : aucun nom n'en a été enlevé.")
                                    .arg(Classe),
                          QStringLiteral("Tabulo Tables de multiplication"));
        oublierEleve();
        apresSuppression(Classe, false, {eleve}, issue.gardes);
        return;
    }
    if (!suivreSuppression(
            issue, QStringLiteral("Les résultats de ") + eleve + QStringLiteral(" n'ont pas pu être effacés."),
            QStringLiteral("Les résultats ont été effacés, mais la liste des élèves n'a pas pu être modifiée."),
            QStringLiteral("L'élève a été effacé, mais la liste des classes n'a pas pu être modifiée.")))
        return;
    // The last student took the class with them, so the window's class is cleared as well.
    if (issue.classeVidee)
        m_principale.setClasse(QString());
    oublierEleve();
    apresSuppression(Classe, issue.classeVidee, {eleve}, issue.gardes);
}

void Enseignant::mnuSuppResultatsEleves()
{
    acces::desactiver(m_principale, acces::tous);
    if (m_principale.classe().isEmpty()) {
        afficherErreur(m_boites, m_principale.widget(), QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    if (refuseEnPartie(m_principale.classe(), QString()))
        return;
    if (!confirmer(QStringLiteral(
            "Voulez-vous réellement effacer les résultats de tous les élèves de cette classe ?")))
        return;
    // The chosen student is cleared before deletion, whatever comes of it.
    m_principale.setEleveAffiche(QString());

    const QString Classe = m_principale.classe();
    const suppression::IssueSuppression issue = suppression::supprimerClasse(Classe);
    if (!suivreSuppression(
            issue,
            QStringLiteral("Les résultats de certains élèves n'ont pas pu être effacés ; la classe est gardée."),
            QStringLiteral("Les résultats ont été effacés, mais la liste des élèves n'a pas pu être effacée."),
            QStringLiteral("Les élèves ont été effacés, mais la liste des classes n'a pas pu être modifiée."))) {
        // The class stays for the students another PC added, but those
        // deleted are gone all the same.
        if (issue.issue == Issue::ClasseGardee)
            apresSuppression(Classe, false, issue.eleves, issue.gardes);
        return;
    }
    // Class gone: the window drops the class and hides the table choice.
    m_principale.setClasse(QString());
    m_principale.setListeTablesActive(false);
    m_principale.setChoixTableVisible(false);
    apresSuppression(Classe, true, issue.eleves, issue.gardes);
}

void Enseignant::mnuEleveDefaut()
{
    acces::desactiver(m_principale, acces::tous);
    // Two lines, the class and the shown student. An empty student gives a default of the class
    // alone, as apresSuppression reads it back.
    const fichiers::Defaut defaut =
        fichiers::remplacer(fichiers::fichierDefaut, {m_principale.classe(), m_principale.eleveAffiche()});
    // A name held by something other than a file gets the message naming what holds it; every
    // other failure gets a plain one.
    if (defaut == fichiers::Defaut::PasUnFichier)
        afficherErreur(m_boites, m_principale.widget(), fichiers::messageDefaut(defaut, fichiers::fichierDefaut));
    else if (defaut != fichiers::Defaut::Aucun)
        afficherErreur(m_boites, m_principale.widget(), QStringLiteral("L'élève par défaut n'a pas pu être enregistré."));
}

void Enseignant::mnuEnleverEleveDefaut()
{
    acces::desactiver(m_principale, acces::tous);
    // A name held by what is no file (a folder) cannot be removed: the box
    // says what holds it.
    const fichiers::Presence presence = fichiers::presence(fichiers::fichierDefaut);
    // Nothing to remove counts as done, as does a removal that succeeds.
    if (presence.absent || fichiers::supprimer(fichiers::fichierDefaut))
        return;
    // The box names what holds the name when presence found a fault, or gives a plain failure
    // otherwise.
    afficherErreur(m_boites, m_principale.widget(),
                   presence.defaut == fichiers::Defaut::Aucun
                       ? QStringLiteral("L'élève par défaut n'a pas pu être enlevé.")
                       : fichiers::messageDefaut(presence.defaut, fichiers::fichierDefaut));
}

} // namespace tabulo
