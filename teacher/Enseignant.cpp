#include "Enseignant.h"

#include "FichiersDonnees.h"
#include "Suppression.h"
#include "Verrous.h"

namespace tabulo {

using enum EntréeEnseignant;
using suppression::Issue;

Enseignant::Enseignant(FenêtrePrincipale &principale, BoîtesMessage &boîtes)
    : m_principale(principale)
    , m_boîtes(boîtes)
    , m_frmMotDePasse(principale, boîtes)
    , m_frmChangerMotDePasse(principale, boîtes)
    , m_frmLecRésElCh(principale)
    , m_frmLectRésultElèves(principale)
{
}

void Enseignant::erreur(const QString &invite)
{
    m_boîtes.afficher(m_principale.widget(), StyleMessage::Erreur, invite, QStringLiteral("Erreur"));
}

bool Enseignant::confirmer(const QString &invite)
{
    return m_boîtes.afficher(m_principale.widget(), StyleMessage::Confirmation, invite,
                             QStringLiteral("Confirmation"))
        == RéponseMessage::OK;
}

void Enseignant::oublierÉlève()
{
    m_principale.setÉlèveAffiché(QString());
    m_principale.setListeTablesActive(false);
    m_principale.setChoixTableVisible(false);
}

void Enseignant::mnuMotDePasse()
{
    m_principale.setEntréeActive(ImpRésultElèvChoisi, true);
    m_principale.setEntréeActive(RésultatsElèves, true);
    m_frmMotDePasse.afficher();
}

// Not a teacher operation: it asks for the current password itself and
// switches no entry.
void Enseignant::mnuChangerMotDePasse()
{
    m_frmChangerMotDePasse.afficher();
}

void Enseignant::mnuLectRésultElèvChoisi()
{
    m_frmLecRésElCh.afficher();
}

void Enseignant::mnuRésTable(int table)
{
    m_frmLectRésultElèves.afficherTable(table);
}

bool Enseignant::suivreSuppression(Issue issue, const QString &échecRésultats, const QString &échecRegistre,
                                   const QString &échecClasses)
{
    switch (issue) {
    case Issue::RegistreManquant:
        return false;
    case Issue::ÉchecRésultats:
        erreur(échecRésultats);
        return false;
    case Issue::ÉchecRegistre:
        erreur(échecRegistre);
        return false;
    case Issue::ÉchecClasses:
        erreur(échecClasses);
        return true;
    case Issue::Fait:
        return true;
    }
    return false;
}

void Enseignant::mnuSupRésultElevChoisi()
{
    verrous::désactiver(m_principale, verrous::tous);
    const QString élève = m_principale.élèveAffiché();
    // Reached when the class was chosen again after the unlock: with no
    // student there is nothing to delete, and an empty name would strip the
    // register's empty lines.
    if (élève.isEmpty()) {
        erreur(QStringLiteral("Vous n'avez pas choisi l'élève !"));
        return;
    }
    if (!confirmer(QStringLiteral("Voulez-vous réellement effacer les résultats de ") + élève
                   + QStringLiteral(" ?")))
        return;

    const QString Classe = m_principale.classe();
    const suppression::IssueÉlève issue = suppression::supprimerÉlève(élève, Classe);
    if (!suivreSuppression(
            issue.issue, QStringLiteral("Les résultats de ") + élève + QStringLiteral(" n'ont pas pu être effacés."),
            QStringLiteral("Les résultats ont été effacés, mais la liste des élèves n'a pas pu être modifiée."),
            QStringLiteral("L'élève a été effacé, mais la liste des classes n'a pas pu être modifiée.")))
        return;
    if (issue.classeVidée)
        m_principale.setClasse(QString());
    oublierÉlève();
}

void Enseignant::mnuSuppRésultatsElèves()
{
    verrous::désactiver(m_principale, verrous::tous);
    if (m_principale.classe().isEmpty()) {
        erreur(QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    if (!confirmer(QStringLiteral(
            "Voulez-vous réellement effacer les résultats de tous les élèves de cette classe ?")))
        return;
    m_principale.setÉlèveAffiché(QString());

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
    verrous::désactiver(m_principale, verrous::tous);
    if (!fichiers::réécrire(fichiers::fichierDéfaut, {m_principale.classe(), m_principale.élèveAffiché()}))
        erreur(QStringLiteral("L'élève par défaut n'a pas pu être enregistré."));
}

void Enseignant::mnuEnleverEleveDefaut()
{
    verrous::désactiver(m_principale, verrous::tous);
    if (fichiers::existe(fichiers::fichierDéfaut) && !fichiers::supprimer(fichiers::fichierDéfaut))
        erreur(QStringLiteral("L'élève par défaut n'a pas pu être enlevé."));
}

} // namespace tabulo
