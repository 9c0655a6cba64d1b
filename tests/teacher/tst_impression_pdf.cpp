// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the real printer on a PC without one: the report comes out as a PDF
// in the working directory whose text holds the title, the headings over
// their columns and the records with their accents, over as many pages as it
// needs, each dated and numbered, never over an earlier file, and a document
// that cannot be written is reported as such. The class overview comes out
// on landscape pages.

#include "Doubles.h"
#include "FichiersDonnees.h"
#include "Impression.h"
#include "QtImprimante.h"
#include "TableauDeBord.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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

QString texteDeLaPage(const QString &pdf, int page)
{
    return sortieDe(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                     QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

int pagesDuPdf(const QString &pdf)
{
    const auto trouve = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                            .match(sortieDe(QStringLiteral("pdfinfo"), {pdf}));
    return trouve.hasMatch() ? trouve.captured(1).toInt() : 0;
}

// The size of the first page, in points.
QSize formatDuPdf(const QString &pdf)
{
    const auto trouve = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                            .match(sortieDe(QStringLiteral("pdfinfo"), {pdf}));
    return trouve.hasMatch() ? QSize(qRound(trouve.captured(1).toDouble()), qRound(trouve.captured(2).toDouble()))
                             : QSize();
}

struct Mot
{
    QString texte;
    qreal gauche = 0, droite = 0, haut = 0;
};

// The words of page 1 with their places, in points.
QList<Mot> motsDeLaPage1(const QString &pdf)
{
    const QString boites = sortieDe(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QRegularExpression mot(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QList<Mot> mots;
    for (auto trouve = mot.globalMatch(boites); trouve.hasNext();) {
        const auto m = trouve.next();
        mots.append({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return mots;
}

// The right end (in points) of every word of each record line of page 1:
// five words, the last a date (the foot of the page has other words).
QList<QList<qreal>> finsDesMotsDesEnregistrements(const QString &pdf)
{
    const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    QList<QList<qreal>> lignes;
    QList<Mot> ligne;
    auto fermerLigne = [&] {
        if (ligne.size() == 5 && date.match(ligne.last().texte).hasMatch()) {
            QList<qreal> fins;
            for (const Mot &m : ligne)
                fins << m.droite;
            lignes.append(fins);
        }
        ligne.clear();
    };
    // pdftotext gives the words in reading blocks, not in lines: sorted
    // into lines here, top to bottom, left to right.
    QList<Mot> mots = motsDeLaPage1(pdf);
    std::sort(mots.begin(), mots.end(), [](const Mot &a, const Mot &b) {
        return qRound(a.haut) != qRound(b.haut) ? a.haut < b.haut : a.gauche < b.gauche;
    });
    for (const Mot &m : std::as_const(mots)) {
        if (!ligne.isEmpty() && qAbs(m.haut - ligne.first().haut) > 1)
            fermerLigne();
        ligne.append(m);
    }
    fermerLigne();
    return lignes;
}

QString aujourdhui()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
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
        // Under umask 022, readable by every account like any other file of
        // a shared folder, not its writer's alone.
        const mode_t masque = ::umask(022);
        const QString eleve = QStringLiteral("Élève Zoé");
        const QStringList records = {QStringLiteral(" 7    15    92    150   05/03/2008"),
                                     QStringLiteral(" 7    20   100     62   01/01/2008"),
                                     QStringLiteral(" 3     3    -5    400   28/02/2008")};
        for (const QString &r : records)
            QVERIFY(fichiers::ajouterEnregistrement(fichiers::fichierResultats(eleve), r));

        Impression(m_principale, m_boites, m_imprimante).mnuImpResultElevChoisi(eleve);

        const QString pdf = QStringLiteral("Résultats de Élève Zoé.pdf");
        QVERIFY2(QFile::exists(pdf), qPrintable(QDir().entryList().join(u',')));
        ::umask(masque);
        struct stat etat {};
        QCOMPARE(::stat(QFile::encodeName(pdf).constData(), &etat), 0);
        QCOMPARE(etat.st_mode & 0777, mode_t(0644));
        QCOMPARE(m_boites.messages.size(), 2);
        QCOMPARE(m_boites.messages.last().style, StyleMessage::AvisFichier);
        QVERIFY2(avisFinal().contains(QStringLiteral("« ") + pdf + QStringLiteral(" »")), qPrintable(avisFinal()));

        // The PDF draws no blanks, it places words: words and their order hold.
        const QString texte = texteDuPdf(pdf).simplified();
        const QStringList attendus = QStringList{QStringLiteral("Tabulo - Tables de multiplication"),
                                                 QStringLiteral("Résultats de Élève Zoé"),
                                                 QStringLiteral("Table Justes Bilan Temps Date /20 /100 (s)")}
                                   + records + QStringList{QStringLiteral("Imprimé le ") + aujourdhui(),
                                                           QStringLiteral("Page 1 / 1")};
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

        // Each heading over its column: the names and units end where the
        // numbers end, "Date" starts where the dates start, "Table" covers
        // the table digit.
        const QList<Mot> mots = motsDeLaPage1(pdf);
        const auto place = [&](const QString &texte) {
            const auto m = std::find_if(mots.begin(), mots.end(), [&](const Mot &x) { return x.texte == texte; });
            return m == mots.end() ? Mot{} : *m;
        };
        const Mot premier = place(QStringLiteral("05/03/2008"));
        QVERIFY(premier.droite > 0);
        for (const auto &[entete, colonne] : {std::pair{QStringLiteral("Justes"), 1}, {QStringLiteral("/20"), 1},
                                              {QStringLiteral("Bilan"), 2}, {QStringLiteral("/100"), 2},
                                              {QStringLiteral("Temps"), 3}, {QStringLiteral("(s)"), 3}})
            QVERIFY2(qAbs(place(entete).droite - fins[0][colonne]) < 0.5, qPrintable(entete));
        QVERIFY(qAbs(place(QStringLiteral("Date")).gauche - premier.gauche) < 0.5);
        const Mot table = place(QStringLiteral("Table"));
        const Mot chiffre = place(QStringLiteral("7"));
        QVERIFY(table.gauche <= chiffre.gauche && table.droite >= chiffre.droite);
    }

    void longRapportSurPlusieursPages()
    {
        // 200 records of one student for table 7: every one printed once,
        // the title once, over several pages, each headed by the class, the
        // column headings and the student's name "(suite)".
        QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("5A")), {QStringLiteral("Zoé")}));
        for (int i = 0; i < 200; ++i)
            QVERIFY(fichiers::ajouterEnregistrement(fichiers::fichierResultats(QStringLiteral("Zoé")),
                                                    enregistrement(7, 100 + i)));

        Impression(m_principale, m_boites, m_imprimante).mnuImpTable(7);

        const QString pdf = QStringLiteral("Résultats table 7 - 5A.pdf");
        QVERIFY2(QFile::exists(pdf), qPrintable(avisFinal()));
        // Kept with the captures for a look at the page layout.
        const QString copie = QStringLiteral(TABULO_CAPTURES "/rapport-long.pdf");
        QFile::remove(copie);
        QFile::copy(pdf, copie);
        QVERIFY(pagesDuPdf(pdf) > 1);
        const QString texte = texteDuPdf(pdf);
        QCOMPARE(texte.count(QStringLiteral("Tabulo - Tables de multiplication")), 1);
        QVERIFY(texte.contains(QStringLiteral("Table de multiplication de 7")));
        QVERIFY(texte.contains(QStringLiteral("Classe : 5A")));
        // Every page dated and numbered out of the whole.
        const int pages = pagesDuPdf(pdf);
        QCOMPARE(texte.count(QStringLiteral("Imprimé le ") + aujourdhui()), pages);
        for (int n = 1; n <= pages; ++n)
            QVERIFY2(texte.count(QStringLiteral("Page %1 / %2").arg(n).arg(pages)) == 1, qPrintable(QString::number(n)));
        QVERIFY(texte.contains(QStringLiteral("Résultats de Zoé")));
        for (int n = 2; n <= pages; ++n) {
            const QString page = texteDeLaPage(pdf, n);
            for (const QString &attendu : {QStringLiteral("Classe : 5A"), QStringLiteral("Justes"), QStringLiteral("/100"),
                                           QStringLiteral("Résultats de Zoé (suite)")})
                QVERIFY2(page.contains(attendu), qPrintable(QStringLiteral("page %1: %2").arg(n).arg(attendu)));
        }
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

    void tableauDeBordEnPaysage()
    {
        // A class of 40, each with games on every table, and one more who
        // never played: landscape A4 pages, the 40 of the register's
        // capacity on the first under their headings, every student once,
        // the next document in portrait again.
        using namespace tableau_de_bord;
        Classe classe;
        for (int e = 0; e < 40; ++e) {
            QStringList lignes;
            for (int t = 2; t <= 9; ++t)
                lignes << QStringLiteral(" %1    20    %2     80   05/03/2008").arg(t).arg(40 + 7 * t + e % 5, 2);
            classe.eleves << ligneEleve(QStringLiteral("Élève %1").arg(e + 1), lignes);
        }
        classe.eleves << ligneEleve(QStringLiteral("Zoé"), {});
        imprimer(m_imprimante, QStringLiteral("CM1"), classe);
        const IssueImpression issue = m_imprimante.finDocument();
        QCOMPARE(issue.sortie, SortieImpression::FichierPdf);
        QCOMPARE(issue.fichier, QStringLiteral("Tableau de bord CM1.pdf"));
        const QString copie = QStringLiteral(TABULO_CAPTURES "/tableau-de-bord.pdf");
        QFile::remove(copie);
        QFile::copy(issue.fichier, copie);

        QCOMPARE(formatDuPdf(issue.fichier), QSize(842, 595)); // A4 across
        const QString texte = texteDuPdf(issue.fichier);
        QVERIFY(texte.contains(QStringLiteral("Tableau de bord de la classe : CM1")));
        for (int e = 1; e <= 40; ++e)
            QVERIFY2(texte.count(QRegularExpression(QStringLiteral("Élève %1\\s").arg(e))) == 1, qPrintable(QString::number(e)));
        const int pages = pagesDuPdf(issue.fichier);
        QVERIFY(texte.contains(QStringLiteral("Page %1 / %1").arg(pages)));
        // No line wider than the page: nothing wrapped under its row.
        const QList<Mot> mots = motsDeLaPage1(issue.fichier);
        const auto dates = std::count_if(mots.begin(), mots.end(), [](const Mot &m) { return m.texte == u"05/03/2008"; });
        const auto rangees = std::count_if(mots.begin(), mots.end(), [](const Mot &m) { return m.texte == u"Élève"; });
        QCOMPARE(dates, rangees - 1); // the column heading is one more
        QCOMPARE(dates, 40);

        m_imprimante.imprimerLigne(QStringLiteral("suite"));
        m_imprimante.setNomDocument(QStringLiteral("Suite"));
        QCOMPARE(m_imprimante.finDocument().sortie, SortieImpression::FichierPdf);
        QCOMPARE(formatDuPdf(QStringLiteral("Suite.pdf")), QSize(595, 842));
    }

    void tableauDeBordNomsLongs()
    {
        // A class name of 60 characters and a pupil's of 45, in a class long
        // enough for two pages: every pupil on one line, the long name cut
        // with "…", the date at the end of the line; the class and the
        // column headings on every page; the legend after the last pupil.
        using namespace tableau_de_bord;
        const QString nomClasse = QStringLiteral("CM1 de Mme Lefebvre-Duval, école Jean-Jacques Rousseau, 2026");
        QCOMPARE(nomClasse.size(), 60);
        Classe classe;
        for (int e = 0; e < 70; ++e) {
            QStringList lignes;
            for (int t = 2; t <= 9; ++t)
                lignes << QStringLiteral(" %1    20   100     80   05/03/2008").arg(t);
            const QString nom = e == 3 ? QStringLiteral("Marie-Charlotte Lefebvre-Duval de Montmorency")
                                       : QStringLiteral("Élève %1").arg(e + 1);
            classe.eleves << ligneEleve(nom, lignes);
        }
        imprimer(m_imprimante, nomClasse, classe);
        m_imprimante.setNomDocument(QStringLiteral("Tableau long"));
        const IssueImpression issue = m_imprimante.finDocument();
        QCOMPARE(issue.sortie, SortieImpression::FichierPdf);
        const int pages = pagesDuPdf(issue.fichier);
        QVERIFY(pages >= 2);
        int rangees = 0;
        for (int n = 1; n <= pages; ++n) {
            const QString page = texteDeLaPage(issue.fichier, n);
            QVERIFY2(page.contains(QStringLiteral("Tableau de bord de la classe : ") + nomClasse),
                     qPrintable(QString::number(n)));
            QVERIFY2(page.contains(QStringLiteral("Table 2")) && page.contains(QStringLiteral("Table 9")),
                     qPrintable(QString::number(n)));
            for (const QString &ligne : page.split(u'\n')) {
                static const QRegularExpression rangee(QStringLiteral("^(Élève \\d+|Marie)"));
                if (rangee.match(ligne.trimmed()).hasMatch()) {
                    QVERIFY2(ligne.trimmed().endsWith(QStringLiteral("05/03/2008")), qPrintable(ligne));
                    ++rangees;
                }
            }
        }
        QCOMPARE(rangees, 70);
        const QString texte = texteDuPdf(issue.fichier);
        QVERIFY(texte.contains(QStringLiteral("Marie-Charlotte Lefebvr…")));
        QVERIFY(texteDeLaPage(issue.fichier, pages).contains(QStringLiteral("jamais jouée")));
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
