#include "Enseignant.h"

#include "FichiersDonnees.h"
#include "Suppression.h"
#include "Verrous.h"

namespace tabulo {

using enum EntreeEnseignant;
using suppression::Issue;

Enseignant::Enseignant(FenetrePrincipale &principale, BoitesMessage &boites)
    : m_principale(principale)
    , m_boites(boites)
    , m_frmMotDePasse(principale, boites)
    , m_frmChangerMotDePasse(principale, boites)
    , m_frmLecResElCh(principale)
    , m_frmLectResultEleves(principale)
{
}

void Enseignant::erreur(const QString &invite)
{
    m_boites.afficher(m_principale.widget(), StyleMessage::Erreur, invite, QStringLiteral("Erreur"));
}

bool Enseignant::confirmer(const QString &invite)
{
    return m_boites.afficher(m_principale.widget(), StyleMessage::Confirmation, invite,
                             QStringLiteral("Confirmation"))
        == ReponseMessage::OK;
}

void Enseignant::oublierEleve()
{
    m_principale.setEleveAffiche(QString());
    m_principale.setListeTablesActive(false);
    m_principale.setChoixTableVisible(false);
}

void Enseignant::mnuMotDePasse()
{
    m_principale.setEntreeActive(ImpResultElevChoisi, true);
    m_principale.setEntreeActive(ResultatsEleves, true);
    m_frmMotDePasse.afficher();
}

// Not a teacher operation: it asks for the current password itself and
// switches no entry.
void Enseignant::mnuChangerMotDePasse()
{
    m_frmChangerMotDePasse.afficher();
}

void Enseignant::mnuLectResultElevChoisi()
{
    m_frmLecResElCh.afficher();
}

void Enseignant::mnuResTable(int table)
{
    m_frmLectResultEleves.afficherTable(table);
}

bool Enseignant::suivreSuppression(const suppression::IssueSuppression &issue, const QString &echecResultats,
                                   const QString &echecRegistre, const QString &echecClasses)
{
    switch (issue.issue) {
    case Issue::RegistreManquant:
        return false;
    case Issue::Illisible:
        erreur(fichiers::messageDefaut(issue.defaut, issue.fichier));
        return false;
    case Issue::EchecResultats:
        erreur(echecResultats);
        return false;
    case Issue::EchecRegistre:
        erreur(echecRegistre);
        return false;
    case Issue::EchecClasses:
        erreur(echecClasses);
        return true;
    case Issue::ClasseGardee:
        erreur(QStringLiteral("Pendant l'effacement, des élèves ont été ajoutés à la classe depuis un autre "
                              "ordinateur : ils sont gardés, et la classe avec eux."));
        return false;
    case Issue::Fait:
        return true;
    }
    return false;
}

void Enseignant::mnuSupResultElevChoisi()
{
    verrous::desactiver(m_principale, verrous::tous);
    const QString eleve = m_principale.eleveAffiche();
    // Reached when the class was chosen again after the unlock: with no
    // student there is nothing to delete, and an empty name would strip the
    // register's empty lines.
    if (eleve.isEmpty()) {
        erreur(QStringLiteral("Vous n'avez pas choisi l'élève !"));
        return;
    }
    if (!confirmer(QStringLiteral("Voulez-vous réellement effacer les résultats de ") + eleve
                   + QStringLiteral(" ?")))
        return;

    const QString Classe = m_principale.classe();
    const suppression::IssueSuppression issue = suppression::supprimerEleve(eleve, Classe);
    if (!suivreSuppression(
            issue, QStringLiteral("Les résultats de ") + eleve + QStringLiteral(" n'ont pas pu être effacés."),
            QStringLiteral("Les résultats ont été effacés, mais la liste des élèves n'a pas pu être modifiée."),
            QStringLiteral("L'élève a été effacé, mais la liste des classes n'a pas pu être modifiée.")))
        return;
    if (issue.classeVidee)
        m_principale.setClasse(QString());
    oublierEleve();
}

void Enseignant::mnuSuppResultatsEleves()
{
    verrous::desactiver(m_principale, verrous::tous);
    if (m_principale.classe().isEmpty()) {
        erreur(QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    if (!confirmer(QStringLiteral(
            "Voulez-vous réellement effacer les résultats de tous les élèves de cette classe ?")))
        return;
    m_principale.setEleveAffiche(QString());

    const QString Classe = m_principale.classe();
    if (!suivreSuppression(
            suppression::supprimerClasse(Classe),
            QStringLiteral("Les résultats de certains élèves n'ont pas pu être effacés ; la classe est gardée."),
            QStringLiteral("Les résultats ont été effacés, mais la liste des élèves n'a pas pu être effacée."),
            QStringLiteral("Les élèves ont été effacés, mais la liste des classes n'a pas pu être modifiée.")))
        return;
    m_principale.setClasse(QString());
    m_principale.setListeTablesActive(false);
    m_principale.setChoixTableVisible(false);
}

void Enseignant::mnuEleveDefaut()
{
    verrous::desactiver(m_principale, verrous::tous);
    const fichiers::Defaut defaut =
        fichiers::remplacer(fichiers::fichierDefaut, {m_principale.classe(), m_principale.eleveAffiche()});
    if (defaut == fichiers::Defaut::PasUnFichier)
        erreur(fichiers::messageDefaut(defaut, fichiers::fichierDefaut));
    else if (defaut != fichiers::Defaut::Aucun)
        erreur(QStringLiteral("L'élève par défaut n'a pas pu être enregistré."));
}

void Enseignant::mnuEnleverEleveDefaut()
{
    verrous::desactiver(m_principale, verrous::tous);
    if (fichiers::existe(fichiers::fichierDefaut) && !fichiers::supprimer(fichiers::fichierDefaut))
        erreur(QStringLiteral("L'élève par défaut n'a pas pu être enlevé."));
}

} // namespace tabulo
