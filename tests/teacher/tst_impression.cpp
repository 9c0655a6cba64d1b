// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the two printed reports as the printer receives them: lock step and
// notice first, fonts set piece by piece, headings, records, one document per
// report, and what the teacher is told when the document did not reach paper.

#include "Doubles.h"
#include "Enregistrements.h"
#include "FichiersDonnees.h"
#include "Impression.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

// Fixed-width records: table, correct answers, bilan, time, date. The first number is the table,
// which mnuImpTable filters on.
const QString r9 = QStringLiteral(" 9    18    88     75   02/01/2008");
const QString r2 = QStringLiteral(" 2     9    40     95   12/11/2007");

// The recorded calls that open every report. "ligne X" is one printed line; the other strings are
// font settings, in the order the printer receives them.
const QStringList debut = {
    QStringLiteral("ligne "),
    QStringLiteral("police Times New Roman"),
    QStringLiteral("taille 20"),
    QStringLiteral("souligné 0"),
    QStringLiteral("italique 0"),
    QStringLiteral("gras 1"),
    QStringLiteral("ligne Tabulo - Tables de multiplication"),
    QStringLiteral("gras 0"),
};
// In the records' font, each heading over its column (r9, r2 below them).
const QStringList entetes = {
    QStringLiteral("police Courier New"),
    QStringLiteral("taille 12"),
    QStringLiteral("ligne Table"),
    QStringLiteral("ligne   Justes Bilan  Temps   Date"),
    QStringLiteral("ligne      /20  /100    (s)"),
};

// The seven entries each report must lock. LectResultElevChoisi is left out because it must keep
// its state.
const QList<EntreeEnseignant> verrouillees = {
    EntreeEnseignant::ImpResultElevChoisi, EntreeEnseignant::ResultatsEleves,
    EntreeEnseignant::ImpResultatsEleves,  EntreeEnseignant::SupResultElevChoisi,
    EntreeEnseignant::SuppResultatsEleves, EntreeEnseignant::EleveDefaut,
    EntreeEnseignant::EnleverEleveDefaut,
};

// Appends the records, in order, to the pupil's results file through the file layer.
void jouer(const QString &eleve, const QStringList &enregistrements)
{
    for (const QString &e : enregistrements)
        QVERIFY(fichiers::ajouterEnregistrement(fichiers::fichierResultats(eleve), e));
}

// The title block of a table report, followed by the column headings. The default class "5A" is
// the one init sets.
QStringList titreDuRapportTable(int table, const QString &classe = QStringLiteral("5A"))
{
    return debut
         + QStringList{QStringLiteral("ligne "), QStringLiteral("taille 24"), QStringLiteral("souligné 1"),
                       QStringLiteral("italique 1"), QStringLiteral("ligne Table de multiplication de %1").arg(table),
                       QStringLiteral("taille 14"), QStringLiteral("souligné 0"), QStringLiteral("italique 0"),
                       QStringLiteral("gras 1"), QStringLiteral("ligne Classe : ") + classe, QStringLiteral("gras 0"),
                       QStringLiteral("ligne ")}
         + entetes;
}

// Each pupil's heading in a table report: Times New Roman 14, underlined, then back to Courier New
// 12 with the underline off, so the records below it use the records' font.
QStringList enTeteEleve(const QString &eleve)
{
    return {QStringLiteral("police Times New Roman"), QStringLiteral("taille 14"), QStringLiteral("ligne "),
            QStringLiteral("souligné 1"), QStringLiteral("ligne Résultats de ") + eleve,
            QStringLiteral("police Courier New"), QStringLiteral("taille 12"), QStringLiteral("souligné 0")};
}

// An empty QString gives "ligne ", an empty printed line.
QStringList lignes(const QStringList &enregistrements)
{
    QStringList resultat;
    for (const QString &e : enregistrements)
        resultat << QStringLiteral("ligne ") + e;
    return resultat;
}

} // namespace

// Doubles are members kept across slots, so init resets each one; the temporary folder is emptied
// and made current for every slot.
class TestImpression : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dossier;
    QString m_ancienDossier;
    FenetrePrincipaleDouble m_principale;
    BoitesMessageDouble m_boites;
    ImprimanteDouble m_imprimante;
    // The number of printer calls recorded when the first box appeared, and -1 until a box
    // appears. verifierDebut requires 0, meaning the box came before any printer call.
    int m_appelsPendantAvis = -1;

    // Every report must have locked the entries and asked about the printer
    // before its first printer call.
    void verifierDebut()
    {
        QCOMPARE(m_boites.messages.size() >= 1, true);
        const MessageAffiche &avis = m_boites.messages.first();
        QCOMPARE(avis.style, StyleMessage::Avis);
        QCOMPARE(avis.invite, QStringLiteral("L'imprimante est-elle prête ?"));
        QCOMPARE(avis.titre, QStringLiteral("Tabulo Tables de multiplication"));
        // Zero means the question about the printer was asked before the first printer call.
        QCOMPARE(m_appelsPendantAvis, 0);
        for (EntreeEnseignant entree : verrouillees)
            QVERIFY2(!m_principale.entreeActive(entree), qPrintable(QString::number(int(entree))));
        QVERIFY2(m_principale.entreeActive(EntreeEnseignant::LectResultElevChoisi), "L keeps its state");
    }

private slots:
    // Saves the starting folder so that cleanupTestCase can make it current again once the
    // temporary folder is no longer needed.
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        m_ancienDossier = QDir::currentPath();
    }
    void init()
    {
        // Deletes and recreates the whole folder, so results files from one slot never reach the
        // next.
        QDir(m_dossier.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dossier.path()));
        QVERIFY(QDir::setCurrent(m_dossier.path()));
        m_principale.setClasse(QStringLiteral("5A"));
        for (EntreeEnseignant entree : verrouillees)
            m_principale.setEntreeActive(entree, true);
        m_principale.setEntreeActive(EntreeEnseignant::LectResultElevChoisi, true);
        m_boites.messages.clear();
        m_imprimante.appels.clear();
        m_imprimante.nomsDocuments.clear();
        // By default the printer accepts the document, so a report shows only the first box.
        m_imprimante.issue = {SortieImpression::Imprimante, {}};
        m_appelsPendantAvis = -1;
        // The hook records only the first box; a later one, such as the PDF notice, leaves the
        // count as it was.
        m_boites.pendantAttente = [this](const MessageAffiche &) {
            if (m_appelsPendantAvis < 0)
                m_appelsPendantAvis = int(m_imprimante.appels.size());
        };
    }
    void cleanupTestCase() { QDir::setCurrent(m_ancienDossier); }

    void rapportEleveImprimeToutSonFichier()
    {
        // Games on tables 7, 7 and 3: every record in the order played, each
        // followed by its empty line, in Courier New 12 under the headings;
        // the pupil's class named under their name.
        jouer(QStringLiteral("Élève Zoé"), {r7a, r7b, r3});
        Impression(m_principale, m_boites, m_imprimante).mnuImpResultElevChoisi(QStringLiteral("Élève Zoé"));

        verifierDebut();
        // One pupil's report: heading, class line, column headings, then each record followed by
        // an empty line, and "fin".
        const QStringList attendu =
            debut
            + QStringList{QStringLiteral("taille 14"), QStringLiteral("ligne "), QStringLiteral("souligné 1"),
                          QStringLiteral("ligne Résultats de Élève Zoé"), QStringLiteral("souligné 0"),
                          QStringLiteral("ligne Classe : ") + m_principale.classe(), QStringLiteral("ligne ")}
            + entetes + lignes({r7a, QString(), r7b, QString(), r3, QString()}) + QStringList{QStringLiteral("fin")};
        QCOMPARE(m_imprimante.appels, attendu);
        QCOMPARE(m_imprimante.nomsDocuments, QStringList{QStringLiteral("Résultats de Élève Zoé")});
        // Only the question about the printer: a printed document adds no box.
        QCOMPARE(m_boites.messages.size(), 1);
    }

    void rapportEleveSansRienAImprimer_data()
    {
        QTest::addColumn<QString>("nomEleve");
        QTest::newRow("NomEleve empty") << QString();
        QTest::newRow("student without a results file") << QStringLiteral("Bob");
        // CLASSES.txt exists, but it is the class register, not results.
        QTest::newRow("name of a file of the program") << QStringLiteral("CLASSES");
    }
    // The readiness box and the locking come first even when there is nothing to print; after
    // them, no printer call is made at all.
    void rapportEleveSansRienAImprimer()
    {
        QFETCH(QString, nomEleve);
        // CLASSES.txt exists with content, so the "CLASSES" row reaches a real file that is not
        // results.
        QVERIFY(fichiers::reecrire(fichiers::fichierClasses, {QStringLiteral(" 7A")}));
        Impression(m_principale, m_boites, m_imprimante).mnuImpResultElevChoisi(nomEleve);

        verifierDebut();
        QCOMPARE(m_imprimante.appels, QStringList());
        QCOMPARE(m_boites.messages.size(), 1);
    }

    void rapportTableParEleveDeLaClasse()
    {
        // Three students, the second without a results file: three headings,
        // the second with nothing under it; only table-7 records.
        QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("5A")),
                                   {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Élève Zoé")}));
        jouer(QStringLiteral("Ann"), {r3, r7b});
        jouer(QStringLiteral("Élève Zoé"), {r7a, r7b, r3});
        Impression(m_principale, m_boites, m_imprimante).mnuImpTable(7);

        verifierDebut();
        // Bob's heading has nothing under it, and Ann's r3 is filtered out because only table-7
        // records are printed.
        const QStringList attendu = titreDuRapportTable(7) + enTeteEleve(QStringLiteral("Ann")) + lignes({r7b})
                                  + enTeteEleve(QStringLiteral("Bob")) + enTeteEleve(QStringLiteral("Élève Zoé"))
                                  + lignes({r7a, r7b}) + QStringList{QStringLiteral("fin")};
        QCOMPARE(m_imprimante.appels, attendu);
        QCOMPARE(m_imprimante.nomsDocuments, QStringList{QStringLiteral("Résultats table 7 - 5A")});
    }

    void rapportTableSuitLeChiffreDeLEntree_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QStringList>("enregistrements");
        QTest::newRow("mnuImpTable2") << 2 << QStringList{r2};
        QTest::newRow("mnuImpTable3") << 3 << QStringList{r3};
        QTest::newRow("mnuImpTable9") << 9 << QStringList{r9};
    }
    // Ann has records on tables 2, 3, 7 and 9; each row must print only the record whose table
    // matches the entry's number.
    void rapportTableSuitLeChiffreDeLEntree()
    {
        QFETCH(int, table);
        QFETCH(QStringList, enregistrements);
        QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("5A")), {QStringLiteral("Ann")}));
        jouer(QStringLiteral("Ann"), {r2, r3, r7a, r9});
        Impression(m_principale, m_boites, m_imprimante).mnuImpTable(table);

        QCOMPARE(m_imprimante.appels, titreDuRapportTable(table) + enTeteEleve(QStringLiteral("Ann"))
                                          + lignes(enregistrements) + QStringList{QStringLiteral("fin")});
    }

    void registreAbsentFinitLeDocumentASesEntetes()
    {
        // The headings alone make a document: the next report is its own.
        m_principale.setClasse(QStringLiteral("6B"));
        Impression impression(m_principale, m_boites, m_imprimante);
        impression.mnuImpTable(4);
        // With no register for 6B, the document holds the title and headings and then "fin".
        QCOMPARE(m_imprimante.appels, titreDuRapportTable(4, QStringLiteral("6B")) + QStringList{QStringLiteral("fin")});

        jouer(QStringLiteral("Ann"), {r7a});
        m_imprimante.appels.clear();
        impression.mnuImpResultElevChoisi(QStringLiteral("Ann"));
        // The next report starts its own document: it begins with the opening "ligne " and has a
        // single "fin".
        QCOMPARE(m_imprimante.appels.first(), QStringLiteral("ligne "));
        QCOMPARE(m_imprimante.appels.count(QStringLiteral("fin")), 1);
        QCOMPARE(m_imprimante.nomsDocuments,
                 (QStringList{QStringLiteral("Résultats table 4 - 6B"), QStringLiteral("Résultats de Ann")}));
    }

    void nomRefuseDansLeRegistreGardeSonEntete()
    {
        // "DEFAUT" would read the default-student file as results.
        QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("5A")),
                                   {QStringLiteral("DEFAUT"), QStringLiteral("Ann")}));
        QVERIFY(fichiers::reecrire(fichiers::fichierDefaut, {QStringLiteral(" 7 classe"), QStringLiteral("Ann")}));
        jouer(QStringLiteral("Ann"), {r7a});
        Impression(m_principale, m_boites, m_imprimante).mnuImpTable(7);

        // DEFAUT keeps its heading, but nothing is printed under it, even though the default file
        // starts with " 7".
        QCOMPARE(m_imprimante.appels, titreDuRapportTable(7) + enTeteEleve(QStringLiteral("DEFAUT"))
                                          + enTeteEleve(QStringLiteral("Ann")) + lignes({r7a})
                                          + QStringList{QStringLiteral("fin")});
    }

    void nomDuFichierPdfSur_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("nomDocument");
        QTest::newRow("ordinary class") << QStringLiteral("CM1 b") << QStringLiteral("Résultats table 5 - CM1 b");
        QTest::newRow("class with a slash") << QStringLiteral("5/A") << QStringLiteral("Résultats");
        QTest::newRow("class too long for a file name") << QString(300, u'x') << QStringLiteral("Résultats");
    }
    // The document name becomes "Résultats" when the class would make an unusable file name: one
    // holding a slash, or one of 300 characters.
    void nomDuFichierPdfSur()
    {
        QFETCH(QString, classe);
        QFETCH(QString, nomDocument);
        m_principale.setClasse(classe);
        Impression(m_principale, m_boites, m_imprimante).mnuImpTable(5);
        QCOMPARE(m_imprimante.nomsDocuments, QStringList{nomDocument});
    }

    void issueDuDocumentDite_data()
    {
        QTest::addColumn<int>("sortie");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("invite");
        QTest::addColumn<QString>("titre");
        QTest::newRow("printed: nothing more on screen")
            << int(SortieImpression::Imprimante) << -1 << QString() << QString();
        QTest::newRow("written as PDF: notice with the file's name, and Ouvrir")
            << int(SortieImpression::FichierPdf) << int(StyleMessage::AvisFichier)
            << QStringLiteral("Aucune imprimante n'a pris le document. Il est enregistré dans le fichier "
                              "« Résultats de Ann.pdf », dans le dossier « %1 ».")
            << QStringLiteral("Tabulo Tables de multiplication");
        QTest::newRow("neither: error box, never a success")
            << int(SortieImpression::Echec) << int(StyleMessage::Erreur)
            << QStringLiteral("Le document n'a pu être ni imprimé ni enregistré.") << QStringLiteral("Erreur");
    }
    // The print outcome decides the second box: none when printed, a notice naming the PDF and its
    // folder, or an error box.
    void issueDuDocumentDite()
    {
        QFETCH(int, sortie);
        QFETCH(int, style);
        QFETCH(QString, invite);
        QFETCH(QString, titre);
        jouer(QStringLiteral("Ann"), {r7a});
        // The outcome and the PDF's file name that the printer double reports back to the report.
        m_imprimante.issue = {SortieImpression(sortie), QStringLiteral("Résultats de Ann.pdf")};
        Impression(m_principale, m_boites, m_imprimante).mnuImpResultElevChoisi(QStringLiteral("Ann"));

        if (style < 0) {
            QCOMPARE(m_boites.messages.size(), 1);
            return;
        }
        QCOMPARE(m_boites.messages.size(), 2);
        const MessageAffiche &message = m_boites.messages.last();
        QCOMPARE(int(message.style), style);
        // The folder is filled in at run time, because the temporary folder differs on each run.
        if (invite.contains(QLatin1String("%1")))
            invite = invite.arg(QDir::toNativeSeparators(QDir::currentPath()));
        QCOMPARE(message.invite, invite);
        QCOMPARE(message.titre, titre);
    }
};

// QTEST_MAIN runs initTestCase, then init before each slot, and cleanupTestCase at the end.
QTEST_MAIN(TestImpression)
#include "tst_impression.moc"
