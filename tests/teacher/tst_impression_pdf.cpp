// Guards the real printer on a PC without one: the report comes out as a PDF
// in the working directory whose text holds the title, the headings and the
// records with their accents, over as many pages as it needs, never over an
// earlier file, and a document that cannot be written is reported as such.

#include "Doubles.h"
#include "FichiersDonnees.h"
#include "Impression.h"
#include "QtImprimante.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

QString sortieDe(const QString &programme, const QStringList &arguments)
{
    QProcess processus;
    processus.start(programme, arguments);
    if (!processus.waitForFinished(30000) || processus.exitCode() != 0)
        return QString();
    return QString::fromUtf8(processus.readAllStandardOutput());
}

// -layout keeps the blanks of the fixed-pitch records.
QString texteDuPdf(const QString &pdf)
{
    return sortieDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

int pagesDuPdf(const QString &pdf)
{
    const auto trouve = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                            .match(sortieDe(QStringLiteral("pdfinfo"), {pdf}));
    return trouve.hasMatch() ? trouve.captured(1).toInt() : 0;
}

// The right end (in points) of every word of each record line of page 1 (a
// line that ends with a date).
QList<QList<qreal>> finsDesMotsDesEnregistrements(const QString &pdf)
{
    const QString boites = sortieDe(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QRegularExpression mot(QStringLiteral(
        "<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    QList<QList<qreal>> lignes;
    QList<qreal> ligne;
    qreal hautDeLigne = -1;
    QString dernierMot;
    auto fermerLigne = [&] {
        if (date.match(dernierMot).hasMatch())
            lignes.append(ligne);
        ligne.clear();
    };
    for (auto trouve = mot.globalMatch(boites); trouve.hasNext();) {
        const auto m = trouve.next();
        const qreal haut = m.captured(1).toDouble();
        if (qAbs(haut - hautDeLigne) > 1) {
            fermerLigne();
            hautDeLigne = haut;
        }
        ligne.append(m.captured(2).toDouble());
        dernierMot = m.captured(3);
    }
    fermerLigne();
    return lignes;
}

QString enregistrement(int table, int secondes)
{
    return QStringLiteral(" %1    15    92   %2   05/03/2008").arg(table).arg(secondes, 4);
}

} // namespace

class TestImpressionPdf : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dossier;
    QString m_ancienDossier;
    FenetrePrincipaleDouble m_principale;
    BoitesMessageDouble m_boites;
    // Where a printer is installed the tests must not use paper.
    QtImprimante m_imprimante{QPrinterInfo::defaultPrinter().isNull() ? QtImprimante::Destination::ImprimanteSinonPdf
                                                                      : QtImprimante::Destination::PdfSeulement};

    QString avisFinal() const { return m_boites.messages.isEmpty() ? QString() : m_boites.messages.last().invite; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        m_ancienDossier = QDir::currentPath();
        for (const char *outil : {"pdftotext", "pdfinfo"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty(), outil);
    }
    void init()
    {
        QDir(m_dossier.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dossier.path()));
        QVERIFY(QDir::setCurrent(m_dossier.path()));
        m_principale.setClasse(QStringLiteral("5A"));
        m_boites.messages.clear();
    }
    void cleanupTestCase() { QDir::setCurrent(m_ancienDossier); }

    void rapportEleveEnPdf()
    {
        const QString eleve = QStringLiteral("Élève Zoé");
        const QStringList records = {QStringLiteral(" 7    15    92    150   05/03/2008"),
                                     QStringLiteral(" 7    20   100     62   01/01/2008"),
                                     QStringLiteral(" 3     3    -5    400   28/02/2008")};
        for (const QString &r : records)
            QVERIFY(fichiers::ajouterEnregistrement(fichiers::fichierResultats(eleve), r));

        Impression(m_principale, m_boites, m_imprimante).mnuImpResultElevChoisi(eleve);

        const QString pdf = QStringLiteral("Résultats de Élève Zoé.pdf");
        QVERIFY2(QFile::exists(pdf), qPrintable(QDir().entryList().join(u',')));
        QCOMPARE(m_boites.messages.size(), 2);
        QCOMPARE(m_boites.messages.last().style, StyleMessage::Avis);
        QVERIFY2(avisFinal().contains(QStringLiteral("« ") + pdf + QStringLiteral(" »")), qPrintable(avisFinal()));

        // The PDF draws no blanks, it places words: words and their order hold.
        const QString texte = texteDuPdf(pdf).simplified();
        const QStringList attendus = QStringList{QStringLiteral("Tabulo - Tables de multiplication"),
                                                 QStringLiteral("Résultats de Élève Zoé"),
                                                 QStringLiteral("Table Résultat Bilan Temps Date sur 20 sur 100")}
                                   + records;
        qsizetype apres = -1;
        for (const QString &attendu : attendus) {
            const qsizetype ou = texte.indexOf(attendu.simplified(), apres + 1);
            QVERIFY2(ou > apres, qPrintable(attendu + QStringLiteral(" in ") + texte));
            apres = ou;
        }
        QCOMPARE(pagesDuPdf(pdf), 1);

        // Fixed pitch: the right end of each column is at the same place on
        // every record, whatever the width of the numbers in it.
        const QList<QList<qreal>> fins = finsDesMotsDesEnregistrements(pdf);
        QCOMPARE(fins.size(), 3);
        for (int colonne = 0; colonne < 5; ++colonne) {
            for (const QList<qreal> &ligne : fins)
                QVERIFY2(qAbs(ligne[colonne] - fins[0][colonne]) < 0.5, qPrintable(QString::number(colonne)));
        }
    }

    void longRapportSurPlusieursPages()
    {
        // 200 records of one student for table 7: every one printed once,
        // the title once (no page headings), over several pages.
        QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("5A")), {QStringLiteral("Zoé")}));
        for (int i = 0; i < 200; ++i)
            QVERIFY(fichiers::ajouterEnregistrement(fichiers::fichierResultats(QStringLiteral("Zoé")),
                                                    enregistrement(7, 100 + i)));

        Impression(m_principale, m_boites, m_imprimante).mnuImpTable(7);

        const QString pdf = QStringLiteral("Résultats table 7 - 5A.pdf");
        QVERIFY2(QFile::exists(pdf), qPrintable(avisFinal()));
        // Kept beside the test for a look at the page layout.
        const QString copie = QCoreApplication::applicationDirPath() + QStringLiteral("/rapport-long.pdf");
        QFile::remove(copie);
        QFile::copy(pdf, copie);
        QVERIFY(pagesDuPdf(pdf) > 1);
        const QString texte = texteDuPdf(pdf);
        QCOMPARE(texte.count(QStringLiteral("Tabulo - Tables de multiplication")), 1);
        QVERIFY(texte.contains(QStringLiteral("Table de multiplication de 7")));
        QVERIFY(texte.contains(QStringLiteral("Résultats de Zoé")));
        const QString mots = texte.simplified();
        for (int i = 0; i < 200; ++i) {
            const QString record = enregistrement(7, 100 + i).simplified();
            QVERIFY2(mots.count(record) == 1, qPrintable(record));
        }

    }

    void unPdfPrecedentNEstJamaisEcrase()
    {
        // No register: the headings alone, twice; a file of the teacher's
        // own with the same name comes through untouched.
        m_principale.setClasse(QStringLiteral("6B"));
        QFile autre(QStringLiteral("Résultats table 4 - 6B.pdf"));
        QVERIFY(autre.open(QIODevice::WriteOnly));
        autre.write("notes du professeur");
        autre.close();

        Impression impression(m_principale, m_boites, m_imprimante);
        impression.mnuImpTable(4);
        impression.mnuImpTable(4);

        QVERIFY(autre.open(QIODevice::ReadOnly));
        QCOMPARE(autre.readAll(), QByteArray("notes du professeur"));
        QVERIFY(avisFinal().contains(QStringLiteral("« Résultats table 4 - 6B (3).pdf »")));
        QVERIFY(texteDuPdf(QStringLiteral("Résultats table 4 - 6B (2).pdf"))
                    .contains(QStringLiteral("Table de multiplication de 4")));
        QVERIFY(texteDuPdf(QStringLiteral("Résultats table 4 - 6B (3).pdf"))
                    .contains(QStringLiteral("Table de multiplication de 4")));
    }

    void documentImpossibleAEcrireSignale()
    {
        // The working directory has gone: neither paper nor file, and the
        // teacher is told so instead of a notice of success.
        const QString disparu = m_dossier.filePath(QStringLiteral("disparu"));
        QVERIFY(QDir().mkpath(disparu));
        QVERIFY(QDir::setCurrent(disparu));
        QVERIFY(QDir(disparu).removeRecursively());

        Impression(m_principale, m_boites, m_imprimante).mnuImpTable(7);

        QCOMPARE(m_boites.messages.size(), 2);
        QCOMPARE(m_boites.messages.last().style, StyleMessage::Erreur);
        QCOMPARE(m_boites.messages.last().titre, QStringLiteral("Erreur"));
        QVERIFY(QDir::setCurrent(m_dossier.path()));
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestImpressionPdf)
#include "tst_impression_pdf.moc"
