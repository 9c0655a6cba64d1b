// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the new school year: which files go into the year's archive folder
// and which stay (another class's homonym, whatever case; a file that cannot
// be moved), an earlier archive never added to, nothing moved on Annuler or
// when a register cannot be read, and the boxes the teacher sees.

#include <QTest>

class TestArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anneeScolaire_data();
    void anneeScolaire();
    void anneeDesResultats_data();
    void anneeDesResultats();
    void archiveEtHomonymes();
    void secondeArchiveDeLAnnee();
    void rienNeBouge_data();
    void rienNeBouge();
    void fichierQuiNePeutPartir_data();
    void fichierQuiNePeutPartir();
};

#include "ArchiveClasse.h"
#include "Archives.h"
#include "Doubles.h"
#include "EssaisFichiers.h"
#include "FichiersDonnees.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

const QDate jour(2026, 12, 13);
const QString dossierAnnee = QStringLiteral("Archives/CM1 2026-2027");

// CM1: Anne and Bruno with results, Chloé without, Léa whose name CM2 also
// lists in another case.
void deuxClasses()
{
    QVERIFY(fichiers::reecrire(fichiers::fichierClasses, {QStringLiteral("CM1"), QStringLiteral("CM2")}));
    QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("CM1")),
                               {QStringLiteral("Anne"), QStringLiteral("Bruno"), QStringLiteral("Chloé"),
                                QStringLiteral("Léa")}));
    QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("CM2")),
                               {QStringLiteral("LÉA"), QStringLiteral("Dan")}));
    QVERIFY(ecrireOctets(QStringLiteral("Anne.txt"), " 7    15    92    150   05/11/2026\r\n"));
    QVERIFY(ecrireOctets(QStringLiteral("Anne.faits.txt"), "Date;Table\r\n"));
    QVERIFY(ecrireOctets(QStringLiteral("Bruno.txt"), " 2    20   100     40   01/10/2026\r\n"));
    QVERIFY(ecrireOctets(QStringLiteral("Léa.txt"), " 3     3   -5    400   28/09/2026\r\n"));
    QVERIFY(ecrireOctets(QStringLiteral("Dan.txt"), " 9    20   100      8   30/06/2026\r\n"));
}

struct Essai
{
    FenetrePrincipaleDouble principale;
    BoitesMessageDouble boites;

    Essai()
    {
        principale.setClasse(QStringLiteral("CM1"));
        principale.setEleveAffiche(QStringLiteral("Anne"));
        for (auto entree : {EntreeEnseignant::LectResultElevChoisi, EntreeEnseignant::ResultatsEleves,
                            EntreeEnseignant::SuppResultatsEleves, EntreeEnseignant::ExporterResultatsClasse,
                            EntreeEnseignant::ArchiverResultatsClasse})
            principale.setEntreeActive(entree, true);
    }

    void archiver() { ArchiveClasse(principale, boites, [] { return jour; }).mnuArchiverResultatsClasse(); }
};

QStringList fichiersDe(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

void TestArchive::anneeScolaire_data()
{
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QString>("annee");
    QTest::newRow("December") << QDate(2026, 12, 13) << "2026-2027";
    QTest::newRow("first of August") << QDate(2026, 8, 1) << "2026-2027";
    QTest::newRow("last of July") << QDate(2026, 7, 31) << "2025-2026";
    QTest::newRow("January") << QDate(2027, 1, 4) << "2026-2027";
}

void TestArchive::anneeScolaire()
{
    QFETCH(QDate, jour);
    QTEST(fichiers::anneeScolaire(jour), "annee");
}

void TestArchive::archiveEtHomonymes()
{
    DossierDeTravail dossier;
    deuxClasses();
    const auto avant = dossier.contenu();
    Essai essai;
    essai.archiver();

    // The question says where and how many, and names the homonym kept.
    QCOMPARE(essai.boites.messages.size(), 2);
    const MessageAffiche &question = essai.boites.messages[0];
    QCOMPARE(question.style, StyleMessage::Confirmation);
    QVERIFY(question.invite.contains(QStringLiteral("(3 fichiers)")));
    QVERIFY(question.invite.contains(QStringLiteral("« Archives/CM1 2026-2027 »")));
    QVERIFY(question.invite.contains(QStringLiteral("« Léa » : la classe CM2")));

    QCOMPARE(fichiersDe(dossierAnnee),
             QStringList({QStringLiteral("Anne.faits.txt"), QStringLiteral("Anne.txt"), QStringLiteral("Bruno.txt")}));
    for (const QString &nom : fichiersDe(dossierAnnee))
        QCOMPARE(octetsDe(dossierAnnee + u'/' + nom), avant.value(nom));
    // The registers, the homonym's file and the other class's stay as they were.
    auto reste = avant;
    for (const QString &nom : fichiersDe(dossierAnnee))
        reste.remove(nom);
    QCOMPARE(dossier.contenu(), reste);

    const MessageAffiche &fin = essai.boites.messages[1];
    QCOMPARE(fin.style, StyleMessage::Avis);
    QVERIFY(fin.invite.startsWith(QStringLiteral("3 fichiers ont été déplacés dans le dossier « Archives/CM1 2026-2027 »")));
    QVERIFY(fin.invite.contains(QStringLiteral("Léa")));
    // Locked after use like the export; the chosen student has no results left to read.
    for (auto entree : {EntreeEnseignant::ResultatsEleves, EntreeEnseignant::SuppResultatsEleves,
                        EntreeEnseignant::ExporterResultatsClasse, EntreeEnseignant::ArchiverResultatsClasse,
                        EntreeEnseignant::LectResultElevChoisi})
        QVERIFY2(!essai.principale.entreeActive(entree), qPrintable(QString::number(int(entree))));
}

void TestArchive::anneeDesResultats_data()
{
    QTest::addColumn<QDate>("archivage");
    QTest::addColumn<QByteArray>("bruno");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<bool>("plusieurs");
    // Anne's games are of November 2026.
    QTest::newRow("after the summer: the year played, not the new one")
        << QDate(2027, 9, 6) << QByteArray(" 2    20   100     40   30/06/2027\r\n") << "Archives/CM1 2026-2027"
        << false;
    QTest::newRow("games of two school years") << QDate(2027, 9, 6)
                                               << QByteArray(" 2    20   100     40   02/10/2025\r\n")
                                               << "Archives/CM1 2025-2027" << true;
    QTest::newRow("no dated game: the day's school year") << QDate(2027, 9, 6) << QByteArray() << "Archives/CM1 2027-2028"
                                                        << false;
}

void TestArchive::anneeDesResultats()
{
    // The archive is named after the school year its results were played in.
    QFETCH(QDate, archivage);
    QFETCH(QByteArray, bruno);
    QFETCH(QString, dossier);
    DossierDeTravail travail;
    deuxClasses();
    QVERIFY(ecrireOctets(QStringLiteral("Bruno.txt"), bruno));
    if (bruno.isEmpty()) {
        QVERIFY(QFile::remove(QStringLiteral("Bruno.txt")));
        QVERIFY(QFile::remove(QStringLiteral("Anne.txt")));
    }
    Essai essai;
    ArchiveClasse(essai.principale, essai.boites, [archivage] { return archivage; }).mnuArchiverResultatsClasse();

    QVERIFY(QFileInfo(dossier).isDir());
    const QString question = essai.boites.messages.constFirst().invite;
    QVERIFY2(question.contains(QStringLiteral("« ") + dossier + QStringLiteral(" »")), qPrintable(question));
    QTEST(question.contains(QStringLiteral("plusieurs années scolaires, de 2025-2026 à 2026-2027")), "plusieurs");
}

void TestArchive::secondeArchiveDeLAnnee()
{
    // A second archive in the same year (results played since the first)
    // goes to a folder of its own: the first is never added to.
    DossierDeTravail dossier;
    deuxClasses();
    Essai().archiver();
    QVERIFY(ecrireOctets(QStringLiteral("Bruno.txt"), " 4    18    92    1010   07/12/2026\r\n"));
    Essai essai;
    essai.archiver();

    QCOMPARE(fichiersDe(dossierAnnee).size(), 3);
    QCOMPARE(octetsDe(dossierAnnee + QStringLiteral("/Bruno.txt")), QByteArray(" 2    20   100     40   01/10/2026\r\n"));
    QCOMPARE(fichiersDe(dossierAnnee + QStringLiteral(" (2)")), QStringList({QStringLiteral("Bruno.txt")}));
    QVERIFY(essai.boites.messages.last().invite.startsWith(
        QStringLiteral("1 fichier a été déplacé dans le dossier « Archives/CM1 2026-2027 (2) »")));
}

void TestArchive::rienNeBouge_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<StyleMessage>("dernier");
    QTest::newRow("Annuler") << "annuler" << StyleMessage::Confirmation;
    QTest::newRow("own register unreadable") << "registre" << StyleMessage::Erreur;
    QTest::newRow("other class's register unreadable") << "autre" << StyleMessage::Avis;
    QTest::newRow("Archives is a file") << "fichier" << StyleMessage::Erreur;
    QTest::newRow("Archives is a link") << "lien" << StyleMessage::Erreur;
    QTest::newRow("nothing to archive") << "rien" << StyleMessage::Avis;
}

void TestArchive::rienNeBouge()
{
    QFETCH(QString, cas);
    DossierDeTravail dossier;
    deuxClasses();
    Essai essai;
    if (cas == u"annuler")
        essai.boites.reponses.push_back(ReponseMessage::Annuler);
    if (cas == u"registre") {
        QVERIFY(QFile::remove(QStringLiteral("ELEVESCM1.txt")));
        QVERIFY(QDir().mkdir(QStringLiteral("ELEVESCM1.txt")));
    }
    // What it holds is unknown: any name might be there, and its file shared.
    if (cas == u"autre")
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM2.txt"), QByteArray(300, 'x') + "\r\n"));
    if (cas == u"fichier")
        QVERIFY(ecrireOctets(QStringLiteral("Archives"), "notes"));
    if (cas == u"lien") {
        QVERIFY(QDir().mkdir(QStringLiteral("ailleurs")));
        QCOMPARE(::symlink("ailleurs", "Archives"), 0);
    }
    if (cas == u"rien") {
        for (const QString &nom : {QStringLiteral("Anne.txt"), QStringLiteral("Anne.faits.txt"), QStringLiteral("Bruno.txt")})
            QVERIFY(QFile::remove(nom));
    }
    const auto avant = dossier.contenu();
    essai.archiver();

    QCOMPARE(dossier.contenu(), avant);
    QVERIFY(!QFileInfo::exists(dossierAnnee));
    QVERIFY(!essai.boites.messages.isEmpty());
    QFETCH(StyleMessage, dernier);
    QCOMPARE(essai.boites.messages.last().style, dernier);
    if (cas == u"lien")
        QVERIFY(QDir(QStringLiteral("ailleurs")).isEmpty());
}

void TestArchive::fichierQuiNePeutPartir_data()
{
    QTest::addColumn<bool>("dossier");
    QTest::newRow("a link") << false;
    QTest::newRow("a folder") << true;
}

void TestArchive::fichierQuiNePeutPartir()
{
    // Bruno's results name holds a link, or a folder: it is not moved, the
    // others go on, and the teacher is told which stayed, a folder too,
    // never passed over as no file. Every file is either in its place or
    // archived, none lost.
    QFETCH(bool, dossier);
    DossierDeTravail travail;
    deuxClasses();
    QVERIFY(QFile::rename(QStringLiteral("Bruno.txt"), QStringLiteral("Bruno-vrai")));
    if (dossier)
        QVERIFY(QDir().mkdir(QStringLiteral("Bruno.txt")));
    else
        QCOMPARE(::symlink("Bruno-vrai", "Bruno.txt"), 0);
    Essai essai;
    essai.archiver();

    QCOMPARE(fichiersDe(dossierAnnee), QStringList({QStringLiteral("Anne.faits.txt"), QStringLiteral("Anne.txt")}));
    QCOMPARE(QFileInfo(QStringLiteral("Bruno.txt")).isDir(), dossier);
    QCOMPARE(QFileInfo(QStringLiteral("Bruno.txt")).isSymLink(), !dossier);
    QCOMPARE(octetsDe(QStringLiteral("Bruno-vrai")), QByteArray(" 2    20   100     40   01/10/2026\r\n"));
    const MessageAffiche &fin = essai.boites.messages.last();
    QCOMPARE(fin.style, StyleMessage::Erreur);
    QVERIFY(fin.invite.startsWith(QStringLiteral("2 fichiers ont été déplacés")));
    QVERIFY(fin.invite.contains(QStringLiteral("restent à leur place : « Bruno.txt »")));
}

QTEST_MAIN(TestArchive)
#include "tst_archive.moc"
