#include "Impression.h"

#include "FichiersDonnees.h"

#include <QDir>

namespace tabulo {

namespace {

const QString titreAvis = QStringLiteral("Tabulo Tables de multiplication");
const QString titreRapport = QStringLiteral("Tabulo - Tables de multiplication");
const QString résultatsDe = QStringLiteral("Résultats de ");
const QString timesNewRoman = QStringLiteral("Times New Roman");
const QString courierNew = QStringLiteral("Courier New");

// The two heading lines stand roughly over the record columns.
const QString entêteColonnes = QStringLiteral("Table") + QStringLiteral("    Résultat ")
                               + QStringLiteral("    Bilan           ") + QStringLiteral("Temps              ")
                               + QStringLiteral("Date");
const QString entêteUnités = QStringLiteral("              sur 20") + QStringLiteral("     sur 100");

// The base of the PDF file written when no printer takes the report; a name
// the file system would refuse falls back to a plain one.
QString nomDocumentSûr(const QString &nom)
{
    if (fichiers::refusNomFichier(nom + QStringLiteral(".pdf")))
        return QStringLiteral("Résultats");
    return nom;
}

// A name read from a register or typed in the student dialog names a
// results file only when the file layer accepts it: "CLASSES" must not
// print the class register as results.
bool élèveAvecRésultats(const QString &élève)
{
    return !fichiers::refusNom(élève, fichiers::SorteNom::Élève)
        && fichiers::existe(fichiers::fichierRésultats(élève));
}

QStringList lignesRésultats(const QString &élève)
{
    return élèveAvecRésultats(élève) ? fichiers::lireLignes(fichiers::fichierRésultats(élève)) : QStringList();
}

} // namespace

Impression::Impression(FenêtrePrincipale &principale, BoîtesMessage &boîtes, Imprimante &imprimante)
    : m_principale(principale), m_boîtes(boîtes), m_imprimante(imprimante)
{
}

void Impression::verrouillerEtPrévenir()
{
    for (EntréeEnseignant entrée :
         {EntréeEnseignant::ImpRésultElèvChoisi, EntréeEnseignant::RésultatsElèves,
          EntréeEnseignant::ImpRésultatsElèves, EntréeEnseignant::SupRésultElevChoisi,
          EntréeEnseignant::SuppRésultatsElèves, EntréeEnseignant::EleveDefaut,
          EntréeEnseignant::EnleverEleveDefaut})
        m_principale.setEntréeActive(entrée, false);
    m_boîtes.afficher(m_principale.widget(), StyleMessage::Avis, QStringLiteral("L'imprimante est-elle prête ?"),
                      titreAvis);
}

// Printed before any font is set, in the printer's own font.
void Impression::imprimerTitre()
{
    m_imprimante.imprimerLigne(QString());
    m_imprimante.setNomPolice(timesNewRoman);
    m_imprimante.setTaillePolice(20);
    m_imprimante.setSouligné(false);
    m_imprimante.setItalique(false);
    m_imprimante.setGras(true);
    m_imprimante.imprimerLigne(titreRapport);
    m_imprimante.setGras(false);
}

void Impression::imprimerEntêtes()
{
    m_imprimante.imprimerLigne(entêteColonnes);
    m_imprimante.imprimerLigne(entêteUnités);
}

void Impression::mnuImpRésultElèvChoisi(const QString &nomElève)
{
    verrouillerEtPrévenir();
    if (nomElève.isEmpty() || !élèveAvecRésultats(nomElève))
        return;

    m_imprimante.setNomDocument(nomDocumentSûr(résultatsDe + nomElève));
    imprimerTitre();
    m_imprimante.setTaillePolice(14);
    m_imprimante.imprimerLigne(QString());
    m_imprimante.setSouligné(true);
    m_imprimante.imprimerLigne(résultatsDe + nomElève);
    m_imprimante.imprimerLigne(QString());
    m_imprimante.setTaillePolice(10);
    m_imprimante.setSouligné(false);
    imprimerEntêtes();
    m_imprimante.setNomPolice(courierNew);
    m_imprimante.setTaillePolice(12);
    for (const QString &ligne : lignesRésultats(nomElève))
        m_imprimante.imprimerLigne(ligne);
    terminer();
}

void Impression::mnuImpTable(int table)
{
    verrouillerEtPrévenir();
    if (table < 2 || table > 9)
        return;
    const QChar chiffre = QChar(u'0' + table);
    const QString classe = m_principale.classe();

    m_imprimante.setNomDocument(nomDocumentSûr(QStringLiteral("Résultats table %1 - %2").arg(QString(chiffre), classe)));
    imprimerTitre();
    m_imprimante.imprimerLigne(QString());
    m_imprimante.setTaillePolice(24);
    m_imprimante.setSouligné(true);
    m_imprimante.setItalique(true);
    m_imprimante.imprimerLigne(QStringLiteral("Table de multiplication de ") + chiffre);
    m_imprimante.imprimerLigne(QString());
    m_imprimante.setTaillePolice(10);
    m_imprimante.setSouligné(false);
    m_imprimante.setItalique(false);
    imprimerEntêtes();

    // Without a register the headings alone make the document, so that the
    // next report is a document of its own.
    const QString registre = fichiers::registreÉlèves(classe);
    const QStringList élèves = fichiers::existe(registre) ? fichiers::lireLignes(registre) : QStringList();
    for (const QString &élève : élèves) {
        m_imprimante.setNomPolice(timesNewRoman);
        m_imprimante.setTaillePolice(14);
        m_imprimante.imprimerLigne(QString());
        m_imprimante.setSouligné(true);
        m_imprimante.imprimerLigne(résultatsDe + élève);
        m_imprimante.setNomPolice(courierNew);
        m_imprimante.setTaillePolice(12);
        m_imprimante.setSouligné(false);
        for (const QString &ligne : lignesRésultats(élève)) {
            if (ligne.size() >= 2 && ligne.at(1) == chiffre)
                m_imprimante.imprimerLigne(ligne);
        }
    }
    terminer();
}

void Impression::terminer()
{
    const IssueImpression issue = m_imprimante.finDocument();
    switch (issue.sortie) {
    case SortieImpression::Imprimante:
    case SortieImpression::Vide:
        break;
    case SortieImpression::FichierPdf:
        m_boîtes.afficher(m_principale.widget(), StyleMessage::Avis,
                          QStringLiteral("Aucune imprimante n'a pris le document. Il est enregistré dans le "
                                         "fichier « %1 », dans le dossier « %2 ».")
                              .arg(issue.fichier, QDir::toNativeSeparators(QDir::currentPath())),
                          titreAvis);
        break;
    case SortieImpression::Échec:
        m_boîtes.afficher(m_principale.widget(), StyleMessage::Erreur,
                          QStringLiteral("Le document n'a pu être ni imprimé ni enregistré."),
                          QStringLiteral("Erreur"));
        break;
    }
}

} // namespace tabulo
