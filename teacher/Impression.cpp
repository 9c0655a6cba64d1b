// SPDX-License-Identifier: GPL-3.0-or-later
#include "Impression.h"

#include "FichiersDonnees.h"
#include "AccesEnseignant.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace tabulo {

namespace {

const QString titreAvis = QStringLiteral("Tabulo Tables de multiplication");
const QString titreRapport = QStringLiteral("Tabulo - Tables de multiplication");
const QString resultatsDe = QStringLiteral("Résultats de ");
const QString timesNewRoman = QStringLiteral("Times New Roman");
const QString courierNew = QStringLiteral("Courier New");

// The headings stand over the record columns, in the records' own font: the
// table digit in column 2, the right answers ending in column 8, the score in
// column 14, the time in column 21, the date from column 25.
const QStringList entetesColonnes = {
    QStringLiteral("Table"),
    QStringLiteral("  Justes Bilan  Temps   Date"),
    QStringLiteral("     /20  /100    (s)"),
};

// The base of the PDF file written when no printer takes the report; a name
// the file system would refuse falls back to a plain one.
QString nomDocumentSur(const QString &nom)
{
    if (fichiers::refusNomFichier(nom + QStringLiteral(".pdf")))
        return QStringLiteral("Résultats");
    return nom;
}

// A name the validator refuses (a hand-edited register) has no results:
// "CLASSES" must not print the class register as results.
fichiers::LignesLues lignesResultats(const QString &eleve)
{
    const auto fichier = fichiers::resultatsPermis(eleve);
    if (!fichier)
        return {{}, fichiers::Defaut::Aucun, true};
    return fichiers::lireResultats(*fichier);
}

} // namespace

Impression::Impression(FenetreEnseignant &principale, BoitesMessage &boites, Imprimante &imprimante)
    : m_principale(principale), m_boites(boites), m_imprimante(imprimante)
{
}

void Impression::verrouillerEtPrevenir()
{
    acces::desactiver(m_principale, acces::resultatsTable);
    m_boites.afficher(m_principale.widget(), StyleMessage::Avis, QStringLiteral("L'imprimante est-elle prête ?"),
                      titreAvis);
}

// Printed before any font is set, in the printer's own font.
void Impression::imprimerTitre()
{
    m_imprimante.imprimerLigne(QString());
    m_imprimante.setNomPolice(timesNewRoman);
    m_imprimante.setTaillePolice(20);
    m_imprimante.setSouligne(false);
    m_imprimante.setItalique(false);
    m_imprimante.setGras(true);
    m_imprimante.imprimerLigne(titreRapport);
    m_imprimante.setGras(false);
}

void Impression::imprimerEntetes()
{
    m_imprimante.setNomPolice(courierNew);
    m_imprimante.setTaillePolice(12);
    for (const QString &ligne : entetesColonnes)
        m_imprimante.imprimerLigne(ligne);
}

bool Impression::lisible(const fichiers::Defaut defaut, const QString &fichier)
{
    // A name the file layer refuses names no file: nothing to read, as
    // when the file is missing.
    if (defaut == fichiers::Defaut::Aucun || defaut == fichiers::Defaut::NomRefuse)
        return true;
    m_boites.afficher(m_principale.widget(), StyleMessage::Erreur, fichiers::messageDefaut(defaut, fichier),
                      QStringLiteral("Erreur"));
    return false;
}

void Impression::mnuImpResultElevChoisi(const QString &nomEleve)
{
    verrouillerEtPrevenir();
    const fichiers::LignesLues resultats = lignesResultats(nomEleve);
    if (resultats.absent || !lisible(resultats.defaut, fichiers::fichierResultats(nomEleve)))
        return;

    m_imprimante.setNomDocument(nomDocumentSur(resultatsDe + nomEleve));
    imprimerTitre();
    m_imprimante.setTaillePolice(14);
    m_imprimante.imprimerLigne(QString());
    // The pupil, their class and the column headings head every page.
    m_imprimante.setRole(Imprimante::Role::Entete);
    m_imprimante.setSouligne(true);
    m_imprimante.imprimerLigne(resultatsDe + nomEleve);
    m_imprimante.setSouligne(false);
    const QString classe = m_principale.classe();
    if (!classe.isEmpty())
        m_imprimante.imprimerLigne(QStringLiteral("Classe : ") + classe);
    m_imprimante.imprimerLigne(QString());
    imprimerEntetes();
    m_imprimante.setRole(Imprimante::Role::Texte);
    for (const QString &ligne : resultats.lignes)
        m_imprimante.imprimerLigne(ligne);
    terminer();
}

void Impression::mnuImpTable(int table)
{
    verrouillerEtPrevenir();
    if (table < 2 || table > 9)
        return;
    const QChar chiffre = QChar(u'0' + table);
    const QString classe = m_principale.classe();

    // Every file is read before the first line goes to the printer.
    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues eleves = fichiers::lireRegistre(registre);
    if (!lisible(eleves.defaut, registre))
        return;
    QList<QStringList> lignesDesEleves;
    for (const QString &eleve : eleves.lignes) {
        const fichiers::LignesLues resultats = lignesResultats(eleve);
        if (!lisible(resultats.defaut, fichiers::fichierResultats(eleve)))
            return;
        QStringList lignes;
        for (const QString &ligne : resultats.lignes) {
            if (fichiers::ligneDeLaTable(ligne, table))
                lignes.append(ligne);
        }
        lignesDesEleves.append(lignes);
    }

    m_imprimante.setNomDocument(nomDocumentSur(QStringLiteral("Résultats table %1 - %2").arg(QString(chiffre), classe)));
    imprimerTitre();
    m_imprimante.imprimerLigne(QString());
    m_imprimante.setTaillePolice(24);
    m_imprimante.setSouligne(true);
    m_imprimante.setItalique(true);
    m_imprimante.imprimerLigne(QStringLiteral("Table de multiplication de ") + chiffre);
    m_imprimante.setTaillePolice(14);
    m_imprimante.setSouligne(false);
    m_imprimante.setItalique(false);
    m_imprimante.setGras(true);
    // The class and the column headings head every page.
    m_imprimante.setRole(Imprimante::Role::Entete);
    m_imprimante.imprimerLigne(QStringLiteral("Classe : ") + classe);
    m_imprimante.setGras(false);
    m_imprimante.imprimerLigne(QString());
    imprimerEntetes();

    // Without a register the headings alone make the document, so that the
    // next report is a document of its own.
    for (qsizetype i = 0; i < eleves.lignes.size(); ++i) {
        const QString &eleve = eleves.lignes.at(i);
        m_imprimante.setNomPolice(timesNewRoman);
        m_imprimante.setTaillePolice(14);
        m_imprimante.setRole(Imprimante::Role::TeteDeBloc);
        m_imprimante.imprimerLigne(QString());
        m_imprimante.setSouligne(true);
        m_imprimante.imprimerLigne(resultatsDe + eleve);
        m_imprimante.setRole(Imprimante::Role::Texte);
        m_imprimante.setNomPolice(courierNew);
        m_imprimante.setTaillePolice(12);
        m_imprimante.setSouligne(false);
        for (const QString &ligne : lignesDesEleves.at(i))
            m_imprimante.imprimerLigne(ligne);
    }
    terminer();
}

void Impression::terminer()
{
    annoncerIssue(m_principale.widget(), m_boites, m_imprimante.finDocument());
}

void annoncerIssue(QWidget *parent, BoitesMessage &boites, const IssueImpression &issue)
{
    switch (issue.sortie) {
    case SortieImpression::Imprimante:
    case SortieImpression::Vide:
        break;
    case SortieImpression::FichierPdf:
        // The teacher may read it at once in the desktop's viewer.
        if (boites.afficher(parent, StyleMessage::AvisFichier,
                            QStringLiteral("Aucune imprimante n'a pris le document. Il est enregistré dans le "
                                           "fichier « %1 », dans le dossier « %2 ».")
                                .arg(issue.fichier, QDir::toNativeSeparators(QDir::currentPath())),
                            titreAvis)
                == ReponseMessage::Oui
            && !QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(issue.fichier))))
            afficherErreur(boites, parent,
                           QStringLiteral("Le fichier « %1 » n'a pas pu être ouvert : aucun programme du bureau "
                                          "ne lit les PDF.")
                               .arg(issue.fichier));
        break;
    case SortieImpression::Echec:
        boites.afficher(parent, StyleMessage::Erreur, QStringLiteral("Le document n'a pu être ni imprimé ni enregistré."),
                        QStringLiteral("Erreur"));
        break;
    }
}

} // namespace tabulo
