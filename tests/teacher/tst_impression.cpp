// Guards the two printed reports as the printer receives them: lock step and
// notice first, fonts set piece by piece, headings, records, one document per
// report, and what the teacher is told when the document did not reach paper.

// moc reads included headers and stops at accented enumerators.
#ifndef Q_MOC_RUN
#include "Doubles.h"
#include "Enregistrements.h"
#include "FichiersDonnees.h"
#include "Impression.h"
#endif

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

const QString r9 = QStringLiteral(" 9    18    88     75   02/01/2008");
const QString r2 = QStringLiteral(" 2     9    40     95   12/11/2007");

const QStringList début = {
    QStringLiteral("ligne "),
    QStringLiteral("police Times New Roman"),
    QStringLiteral("taille 20"),
    QStringLiteral("souligné 0"),
    QStringLiteral("italique 0"),
    QStringLiteral("gras 1"),
    QStringLiteral("ligne Tabulo - Tables de multiplication"),
    QStringLiteral("gras 0"),
};
const QStringList entêtes = {
    QStringLiteral("ligne Table    Résultat     Bilan           Temps              Date"),
    QStringLiteral("ligne               sur 20     sur 100"),
};

const QList<EntréeEnseignant> verrouillées = {
    EntréeEnseignant::ImpRésultElèvChoisi, EntréeEnseignant::RésultatsElèves,
    EntréeEnseignant::ImpRésultatsElèves,  EntréeEnseignant::SupRésultElevChoisi,
    EntréeEnseignant::SuppRésultatsElèves, EntréeEnseignant::EleveDefaut,
    EntréeEnseignant::EnleverEleveDefaut,
};

void jouer(const QString &élève, const QStringList &enregistrements)
{
    for (const QString &e : enregistrements)
        QVERIFY(fichiers::ajouterEnregistrement(fichiers::fichierRésultats(élève), e));
}

QStringList titreDuRapportTable(int table)
{
    return début
         + QStringList{QStringLiteral("ligne "), QStringLiteral("taille 24"), QStringLiteral("souligné 1"),
                       QStringLiteral("italique 1"), QStringLiteral("ligne Table de multiplication de %1").arg(table),
                       QStringLiteral("ligne "), QStringLiteral("taille 10"), QStringLiteral("souligné 0"),
                       QStringLiteral("italique 0")}
         + entêtes;
}

QStringList enTêteÉlève(const QString &élève)
{
    return {QStringLiteral("police Times New Roman"), QStringLiteral("taille 14"), QStringLiteral("ligne "),
            QStringLiteral("souligné 1"), QStringLiteral("ligne Résultats de ") + élève,
            QStringLiteral("police Courier New"), QStringLiteral("taille 12"), QStringLiteral("souligné 0")};
}

QStringList lignes(const QStringList &enregistrements)
{
    QStringList résultat;
    for (const QString &e : enregistrements)
        résultat << QStringLiteral("ligne ") + e;
    return résultat;
}

} // namespace

class TestImpression : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dossier;
    QString m_ancienDossier;
    FenêtrePrincipaleDouble m_principale;
    BoîtesMessageDouble m_boîtes;
    ImprimanteDouble m_imprimante;
    int m_appelsPendantAvis = -1;

    // Every report must have locked the entries and asked about the printer
    // before its first printer call.
    void vérifierDébut()
    {
        QCOMPARE(m_boîtes.messages.size() >= 1, true);
        const MessageAffiché &avis = m_boîtes.messages.first();
        QCOMPARE(avis.style, StyleMessage::Avis);
        QCOMPARE(avis.invite, QStringLiteral("L'imprimante est-elle prête ?"));
        QCOMPARE(avis.titre, QStringLiteral("Tabulo Tables de multiplication"));
        QCOMPARE(m_appelsPendantAvis, 0);
        for (EntréeEnseignant entrée : verrouillées)
            QVERIFY2(!m_principale.entréeActive(entrée), qPrintable(QString::number(int(entrée))));
        QVERIFY2(m_principale.entréeActive(EntréeEnseignant::LectRésultElèvChoisi), "L keeps its state");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        m_ancienDossier = QDir::currentPath();
    }
    void init()
    {
        QDir(m_dossier.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dossier.path()));
        QVERIFY(QDir::setCurrent(m_dossier.path()));
        m_principale.setClasse(QStringLiteral("5A"));
        for (EntréeEnseignant entrée : verrouillées)
            m_principale.setEntréeActive(entrée, true);
        m_principale.setEntréeActive(EntréeEnseignant::LectRésultElèvChoisi, true);
        m_boîtes.messages.clear();
        m_imprimante.appels.clear();
        m_imprimante.nomsDocuments.clear();
        m_imprimante.issue = {SortieImpression::Imprimante, {}};
        m_appelsPendantAvis = -1;
        m_boîtes.pendantAttente = [this](const MessageAffiché &) {
            if (m_appelsPendantAvis < 0)
                m_appelsPendantAvis = int(m_imprimante.appels.size());
        };
    }
    void cleanupTestCase() { QDir::setCurrent(m_ancienDossier); }

    void rapportEleveImprimeToutSonFichier()
    {
        // Games on tables 7, 7 and 3: every record in the order played, each
        // followed by its empty line, in Courier New 12 under the headings.
        jouer(QStringLiteral("Élève Zoé"), {r7a, r7b, r3});
        Impression(m_principale, m_boîtes, m_imprimante).mnuImpRésultElèvChoisi(QStringLiteral("Élève Zoé"));

        vérifierDébut();
        const QStringList attendu =
            début
            + QStringList{QStringLiteral("taille 14"), QStringLiteral("ligne "), QStringLiteral("souligné 1"),
                          QStringLiteral("ligne Résultats de Élève Zoé"), QStringLiteral("ligne "),
                          QStringLiteral("taille 10"), QStringLiteral("souligné 0")}
            + entêtes + QStringList{QStringLiteral("police Courier New"), QStringLiteral("taille 12")}
            + lignes({r7a, QString(), r7b, QString(), r3, QString()}) + QStringList{QStringLiteral("fin")};
        QCOMPARE(m_imprimante.appels, attendu);
        QCOMPARE(m_imprimante.nomsDocuments, QStringList{QStringLiteral("Résultats de Élève Zoé")});
        QCOMPARE(m_boîtes.messages.size(), 1);
    }

    void rapportEleveSansRienAImprimer_data()
    {
        QTest::addColumn<QString>("nomElève");
        QTest::newRow("NomElève empty") << QString();
        QTest::newRow("student without a results file") << QStringLiteral("Bob");
        // CLASSES.txt exists, but it is the class register, not results.
        QTest::newRow("name of a file of the program") << QStringLiteral("CLASSES");
    }
    void rapportEleveSansRienAImprimer()
    {
        QFETCH(QString, nomElève);
        QVERIFY(fichiers::réécrire(fichiers::fichierClasses, {QStringLiteral(" 7A")}));
        Impression(m_principale, m_boîtes, m_imprimante).mnuImpRésultElèvChoisi(nomElève);

        vérifierDébut();
        QCOMPARE(m_imprimante.appels, QStringList());
        QCOMPARE(m_boîtes.messages.size(), 1);
    }

    void rapportTableParEleveDeLaClasse()
    {
        // Three students, the second without a results file: three headings,
        // the second with nothing under it; only table-7 records.
        QVERIFY(fichiers::réécrire(fichiers::registreÉlèves(QStringLiteral("5A")),
                                   {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Élève Zoé")}));
        jouer(QStringLiteral("Ann"), {r3, r7b});
        jouer(QStringLiteral("Élève Zoé"), {r7a, r7b, r3});
        Impression(m_principale, m_boîtes, m_imprimante).mnuImpTable(7);

        vérifierDébut();
        const QStringList attendu = titreDuRapportTable(7) + enTêteÉlève(QStringLiteral("Ann")) + lignes({r7b})
                                  + enTêteÉlève(QStringLiteral("Bob")) + enTêteÉlève(QStringLiteral("Élève Zoé"))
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
    void rapportTableSuitLeChiffreDeLEntree()
    {
        QFETCH(int, table);
        QFETCH(QStringList, enregistrements);
        QVERIFY(fichiers::réécrire(fichiers::registreÉlèves(QStringLiteral("5A")), {QStringLiteral("Ann")}));
        jouer(QStringLiteral("Ann"), {r2, r3, r7a, r9});
        Impression(m_principale, m_boîtes, m_imprimante).mnuImpTable(table);

        QCOMPARE(m_imprimante.appels, titreDuRapportTable(table) + enTêteÉlève(QStringLiteral("Ann"))
                                          + lignes(enregistrements) + QStringList{QStringLiteral("fin")});
    }

    void registreAbsentFinitLeDocumentASesEntetes()
    {
        // The headings alone make a document: the next report is its own.
        m_principale.setClasse(QStringLiteral("6B"));
        Impression impression(m_principale, m_boîtes, m_imprimante);
        impression.mnuImpTable(4);
        QCOMPARE(m_imprimante.appels, titreDuRapportTable(4) + QStringList{QStringLiteral("fin")});

        jouer(QStringLiteral("Ann"), {r7a});
        m_imprimante.appels.clear();
        impression.mnuImpRésultElèvChoisi(QStringLiteral("Ann"));
        QCOMPARE(m_imprimante.appels.first(), QStringLiteral("ligne "));
        QCOMPARE(m_imprimante.appels.count(QStringLiteral("fin")), 1);
        QCOMPARE(m_imprimante.nomsDocuments,
                 (QStringList{QStringLiteral("Résultats table 4 - 6B"), QStringLiteral("Résultats de Ann")}));
    }

    void nomRefuseDansLeRegistreGardeSonEntete()
    {
        // "DEFAUT" would read the default-student file as results.
        QVERIFY(fichiers::réécrire(fichiers::registreÉlèves(QStringLiteral("5A")),
                                   {QStringLiteral("DEFAUT"), QStringLiteral("Ann")}));
        QVERIFY(fichiers::réécrire(fichiers::fichierDéfaut, {QStringLiteral(" 7 classe"), QStringLiteral("Ann")}));
        jouer(QStringLiteral("Ann"), {r7a});
        Impression(m_principale, m_boîtes, m_imprimante).mnuImpTable(7);

        QCOMPARE(m_imprimante.appels, titreDuRapportTable(7) + enTêteÉlève(QStringLiteral("DEFAUT"))
                                          + enTêteÉlève(QStringLiteral("Ann")) + lignes({r7a})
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
    void nomDuFichierPdfSur()
    {
        QFETCH(QString, classe);
        QFETCH(QString, nomDocument);
        m_principale.setClasse(classe);
        Impression(m_principale, m_boîtes, m_imprimante).mnuImpTable(5);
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
        QTest::newRow("written as PDF: notice with the file's name")
            << int(SortieImpression::FichierPdf) << int(StyleMessage::Avis)
            << QStringLiteral("Aucune imprimante n'a pris le document. Il est enregistré dans le fichier "
                              "« Résultats de Ann.pdf », dans le dossier « %1 ».")
            << QStringLiteral("Tabulo Tables de multiplication");
        QTest::newRow("neither: error box, never a success")
            << int(SortieImpression::Échec) << int(StyleMessage::Erreur)
            << QStringLiteral("Le document n'a pu être ni imprimé ni enregistré.") << QStringLiteral("Erreur");
    }
    void issueDuDocumentDite()
    {
        QFETCH(int, sortie);
        QFETCH(int, style);
        QFETCH(QString, invite);
        QFETCH(QString, titre);
        jouer(QStringLiteral("Ann"), {r7a});
        m_imprimante.issue = {SortieImpression(sortie), QStringLiteral("Résultats de Ann.pdf")};
        Impression(m_principale, m_boîtes, m_imprimante).mnuImpRésultElèvChoisi(QStringLiteral("Ann"));

        if (style < 0) {
            QCOMPARE(m_boîtes.messages.size(), 1);
            return;
        }
        QCOMPARE(m_boîtes.messages.size(), 2);
        const MessageAffiché &message = m_boîtes.messages.last();
        QCOMPARE(int(message.style), style);
        if (invite.contains(QLatin1String("%1")))
            invite = invite.arg(QDir::toNativeSeparators(QDir::currentPath()));
        QCOMPARE(message.invite, invite);
        QCOMPARE(message.titre, titre);
    }
};

QTEST_MAIN(TestImpression)
#include "tst_impression.moc"
