// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the files the teacher's entries write, the class export's CSV, the
// default-student file and the PDF of a report no printer took: never
// through a link planted under their name, even one that points at nothing
// yet.

// moc reads included headers and stops at accented enumerators.
#include "BancEnseignant.h"
#include "Doubles.h"
#include "EssaisEnseignant.h"
#include "ExportClasse.h"
#include "QtImprimante.h"

#include <unistd.h>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

const QByteArray dehors = "dehors\r\n";

void lier(const QString &nom, const QString &cible)
{
    QCOMPARE(::symlink(QFile::encodeName(cible).constData(), QFile::encodeName(nom).constData()), 0);
}

} // namespace

class TestSortiesSures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolerReglages(); }

    void exportParUnLien_data()
    {
        QTest::addColumn<bool>("cibleExiste");
        QTest::newRow("link to a file outside") << true;
        QTest::newRow("link to a file yet to be made outside") << false;
    }
    void exportParUnLien()
    {
        // A link, even to nothing, holds its name like any file: the export
        // takes the next free name, and nothing outside changes.
        QFETCH(bool, cibleExiste);
        DossierDeTravail dossier(fixture("ecole"));
        const QString cible = dossier.chemin() + QStringLiteral("/../dehors-%1.csv").arg(::getpid());
        if (cibleExiste)
            QVERIFY(ecrireOctets(cible, dehors));
        lier(QStringLiteral("Résultats CM1.csv"), cible);
        FenetrePrincipaleDouble principale;
        principale.setClasse(QStringLiteral("CM1"));
        BoitesMessageDouble boites;
        ExportClasse(principale, boites).mnuExporterResultatsClasse();

        QCOMPARE(boites.messages.size(), 1);
        QCOMPARE(boites.messages[0].style, StyleMessage::Avis);
        QVERIFY2(boites.messages[0].invite.contains(QStringLiteral("« Résultats CM1 (2).csv »")),
                 qPrintable(boites.messages[0].invite));
        QVERIFY(QFileInfo(QStringLiteral("Résultats CM1 (2).csv")).size() > 0);
        QVERIFY(QFileInfo(QStringLiteral("Résultats CM1.csv")).isSymLink());
        QCOMPARE(octetsDe(cible), cibleExiste ? dehors : QByteArray("<absent>"));
        QCOMPARE(QFile::exists(cible), cibleExiste);
        QFile::remove(cible);
    }

    void eleveDefautParUnLien()
    {
        // The default student is not written through a link: the Erreur box
        // names the file, and the file it points to stays as it was.
        DossierDeTravail dossier;
        const QString cible = dossier.chemin() + QStringLiteral("/../defaut-%1.txt").arg(::getpid());
        QVERIFY(ecrireOctets(cible, dehors));
        lier(QStringLiteral("DEFAUT.txt"), cible);
        BancEnseignant b(QStringLiteral("CM1"), QStringLiteral("Zoé"));
        b.enseignant.mnuEleveDefaut();
        QCOMPARE(b.boites.messages.size(), 1);
        QVERIFY2(b.boites.messages[0].invite.contains(QStringLiteral("« DEFAUT.txt »")),
                 qPrintable(b.boites.messages[0].invite));
        QCOMPARE(octetsDe(cible), dehors);
        QVERIFY(QFileInfo(QStringLiteral("DEFAUT.txt")).isSymLink());
        QFile::remove(cible);
    }

    void pdfAcoteDUnLien()
    {
        // A link, even to nothing, holds its name like any file: the report
        // takes the next free name, and the link's target is never made.
        DossierDeTravail dossier;
        const QString cible = dossier.chemin() + QStringLiteral("/../rapport-%1.pdf").arg(::getpid());
        lier(QStringLiteral("Résultats de Anne.pdf"), cible);
        QtImprimante imprimante(QtImprimante::Destination::PdfSeulement);
        imprimante.setNomDocument(QStringLiteral("Résultats de Anne"));
        imprimante.imprimerLigne(QStringLiteral("Résultats de Anne"));
        const IssueImpression issue = imprimante.finDocument();
        QCOMPARE(issue.sortie, SortieImpression::FichierPdf);
        QCOMPARE(issue.fichier, QStringLiteral("Résultats de Anne (2).pdf"));
        QVERIFY(QFileInfo(QStringLiteral("Résultats de Anne (2).pdf")).size() > 0);
        QVERIFY(!QFileInfo::exists(cible));
        QVERIFY(QFileInfo(QStringLiteral("Résultats de Anne.pdf")).isSymLink());
    }
};

QTEST_MAIN(TestSortiesSures)
#include "tst_sorties_sures.moc"
