#include "Enseignant.h"

#include "FichiersDonnees.h"
#include "Homonymes.h"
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

void Enseignant::apresSuppression(const QString &classe, bool classeEntiere, const QStringList &eleves,
                                  const QList<suppression::ResultatsGardes> &gardes)
{
    for (const QString &eleve : eleves)
        m_principale.oublierEleveSupprime(eleve);
    // A class gone takes with it a default that names the class alone.
    if (!suppression::enleverDefaut(classe, classeEntiere ? QString() : eleves.value(0)))
        erreur(QStringLiteral("L'élève par défaut n'a pas pu être enlevé."));
    if (gardes.isEmpty())
        return;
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
    if (issue.classeVidee)
        m_principale.setClasse(QString());
    oublierEleve();
    apresSuppression(Classe, issue.classeVidee, {eleve}, issue.gardes);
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
    const suppression::IssueSuppression issue = suppression::supprimerClasse(Classe);
    if (!suivreSuppression(
            issue,
            QStringLiteral("Les résultats de certains élèves n'ont pas pu être effacés ; la classe est gardée."),
            QStringLiteral("Les résultats ont été effacés, mais la liste des élèves n'a pas pu être effacée."),
            QStringLiteral("Les élèves ont été effacés, mais la liste des classes n'a pas pu être modifiée.")))
        return;
    m_principale.setClasse(QString());
    m_principale.setListeTablesActive(false);
    m_principale.setChoixTableVisible(false);
    apresSuppression(Classe, true, issue.eleves, issue.gardes);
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
