// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the class export: the exact bytes a spreadsheet opens (byte-order
// mark, header, semicolons, quoting, CR LF), register and file order, the
// children without results on an empty line, an earlier export never
// replaced, the locks of its own row, and the boxes the teacher sees.

#include <QTemporaryDir>
#include <QTest>

// Each slot works in the one temporary folder that init empties and makes current, because the
// export and the data files it reads are all addressed by bare relative names.
class TestExportClasse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void champ_data();
    void champ();
    void octetsDuFichier();
    void accesEtAvis();
    void sansClasseOuNomRefuse();
    void echecEcriture();

private:
    // Lives as long as the test object and is shared by every slot, so init must clear it;
    // otherwise one slot's exports would shift the "(n)" numbering of the next.
    QTemporaryDir m_dossier;
};

#include "Doubles.h"
#include "ExportClasse.h"
#include "FichiersDonnees.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>
#include <csignal>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

// The teacher entries whose state every export is checked against. Afterwards each one must be
// off, except LectResultElevChoisi, which must keep the state it was given.
const QList<EntreeEnseignant> huit = {
    EntreeEnseignant::LectResultElevChoisi, EntreeEnseignant::ImpResultElevChoisi,
    EntreeEnseignant::ResultatsEleves,      EntreeEnseignant::ImpResultatsEleves,
    EntreeEnseignant::SupResultElevChoisi,  EntreeEnseignant::SuppResultatsEleves,
    EntreeEnseignant::EleveDefaut,          EntreeEnseignant::EnleverEleveDefaut,
    EntreeEnseignant::ExporterResultatsClasse,
};

// Switches every entry on, then sets LectResultElevChoisi to lecture. Starting from both of its
// states lets accesEtAvis see that the export locks the others and leaves this one alone.
void toutActiver(FenetrePrincipaleDouble &principale, bool lecture)
{
    for (EntreeEnseignant e : huit)
        principale.setEntreeActive(e, true);
    principale.setEntreeActive(EntreeEnseignant::LectResultElevChoisi, lecture);
}

// Each entry must be off, except LectResultElevChoisi, which must equal lecture. The failure
// message carries the entry's integer value, so a failure says which entry broke the rule.
void verifierAcces(const FenetrePrincipaleDouble &principale, bool lecture)
{
    for (EntreeEnseignant e : huit) {
        const bool attendu = e == EntreeEnseignant::LectResultElevChoisi && lecture;
        QVERIFY2(principale.entreeActive(e) == attendu, qPrintable(QString::number(int(e))));
    }
}

// Gives an empty array when the file cannot be opened, so a missing export compares unequal to any
// expected content instead of stopping the test.
QByteArray lire(const QString &nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// On failure, QVERIFY and QCOMPARE return only from this void helper: the failure is recorded, but
// the calling test goes on.
void ecrire(const QString &nom, const QByteArray &octets)
{
    QFile f(nom);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

// Register order is not alphabetical here, so that the export shows it keeps it.
void classeCM1()
{
    // Six register lines, the fifth empty. In octetsCM1 the empty line yields no row, and every
    // other name yields at least one row, in this order.
    QVERIFY(fichiers::reecrire(fichiers::registreEleves(QStringLiteral("CM1")),
                               {QStringLiteral("Zoé; Martin"), QStringLiteral("Sans Fichier"),
                                QStringLiteral("Zoé \"Zaza\""), QStringLiteral("=2+3"), QString(),
                                QStringLiteral("Anne")}));
    // Three of this child's four lines are valid records, in file order and not by date (05/03,
    // 28/02, 07/10). The export must keep that order.
    QVERIFY(fichiers::ajouterEnregistrement(QStringLiteral("Zoé; Martin.txt"),
                                            QStringLiteral(" 7    15    92    150   05/03/2008")));
    // The bilan of -5 comes out bare in octetsCM1 ("3;3;-5;400"), whereas a name passed through
    // champ that starts with '-' gains an apostrophe.
    QVERIFY(fichiers::ajouterEnregistrement(QStringLiteral("Zoé; Martin.txt"),
                                            QStringLiteral(" 3     3   -5    400   28/02/2008")));
    // A line spoilt by hand is left out, the records around it are not.
    QVERIFY(fichiers::ajouterEnregistrement(QStringLiteral("Zoé; Martin.txt"), QStringLiteral("effacé")));
    QVERIFY(fichiers::ajouterEnregistrement(QStringLiteral("Zoé; Martin.txt"),
                                            QStringLiteral(" 4    18    92    1010   07/10/2008")));
    // A name the file layer refuses is never made into a path, even when a
    // file of that name was put there by hand.
    ecrire(QStringLiteral("Zoé \"Zaza\".txt"), " 2    20   100     40   01/01/2009\r\n\r\n");
    // The name "=2+3" is still read for its results; only its text in the file is prefixed, giving
    // the row "'=2+3;9;20;100;8;30/06/2008".
    QVERIFY(fichiers::ajouterEnregistrement(QStringLiteral("=2+3.txt"),
                                            QStringLiteral(" 9    20   100      8   30/06/2008")));
    QVERIFY(fichiers::ajouterEnregistrement(QStringLiteral("Anne.txt"),
                                            QStringLiteral(" 2     9    40     95   12/11/2007")));
    // Another class's student is not exported.
    QVERIFY(fichiers::ajouterEnregistrement(QStringLiteral("Autre.txt"),
                                            QStringLiteral(" 5    20   100     30   01/01/2008")));
}

// Starts with the byte-order mark, then the header and one CR LF row per record, in register
// order. A child without any record gets the name and five empty fields ("Sans Fichier;;;;;"). The
// data files are Windows-1252, while the export is UTF-8.
const QByteArray octetsCM1 = QByteArrayLiteral("\xEF\xBB\xBF")
                           + QStringLiteral("Élève;Table;Justes sur 20;Bilan sur 100;Temps (s);Date\r\n"
                                            "\"Zoé; Martin\";7;15;92;150;05/03/2008\r\n"
                                            "\"Zoé; Martin\";3;3;-5;400;28/02/2008\r\n"
                                            "\"Zoé; Martin\";4;18;92;1010;07/10/2008\r\n"
                                            "Sans Fichier;;;;;\r\n"
                                            "\"Zoé \"\"Zaza\"\"\";;;;;\r\n"
                                            "'=2+3;9;20;100;8;30/06/2008\r\n"
                                            "Anne;2;9;40;95;12/11/2007\r\n")
                                 .toUtf8();

} // namespace

// QTEST_MAIN calls this before every test slot. The whole test depends on the working folder being
// this one and empty.
void TestExportClasse::init()
{
    QVERIFY(m_dossier.isValid());
    // The export writes into the current folder; accesEtAvis also checks that the notice names
    // this path.
    QVERIFY(QDir::setCurrent(m_dossier.path()));
    QDir dossier;
    for (const QString &nom : dossier.entryList(QDir::Files))
        QVERIFY(dossier.remove(nom));
    // Folders must go too: accesEtAvis creates a folder named like an export, and leaving it would
    // change which names later slots get.
    for (const QString &nom : dossier.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QVERIFY(QDir(nom).removeRecursively());
}

// Escaping of one field. It is quoted when the text holds a semicolon, a quote or a line end, with
// quotes doubled inside. A leading =, + , - or @ gains an apostrophe. When both apply, the
// apostrophe goes inside the quotes, so "=A1;B1" gives "\"'=A1;B1\"". Blanks, accents and the
// empty string pass unchanged.
void TestExportClasse::champ_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("plain, accents kept") << "Élodie" << "Élodie";
    QTest::newRow("blanks need no quotes") << "Jean Paul" << "Jean Paul";
    QTest::newRow("semicolon") << "A;B" << "\"A;B\"";
    QTest::newRow("quote doubled") << "Zoé \"Zaza\"" << "\"Zoé \"\"Zaza\"\"\"";
    QTest::newRow("quote and semicolon") << "a\";b" << "\"a\"\";b\"";
    QTest::newRow("line end") << "a\r\nb" << "\"a\r\nb\"";
    QTest::newRow("formula kept as text") << "=SOMME(A1:A9)" << "'=SOMME(A1:A9)";
    QTest::newRow("plus") << "+33" << "'+33";
    QTest::newRow("minus") << "-x" << "'-x";
    QTest::newRow("at") << "@moi" << "'@moi";
    QTest::newRow("formula with semicolon") << "=A1;B1" << "\"'=A1;B1\"";
    QTest::newRow("empty") << "" << "";
}

void TestExportClasse::champ()
{
    QFETCH(QString, texte);
    QTEST(export_classe::champ(texte), "attendu");
}

// Byte-for-byte check of a complete export, plus a check that the register is only read.
void TestExportClasse::octetsDuFichier()
{
    classeCM1();
    FenetrePrincipaleDouble principale;
    principale.setClasse(QStringLiteral("CM1"));
    BoitesMessageDouble boites;
    ExportClasse(principale, boites).mnuExporterResultatsClasse();

    QCOMPARE(lire(QStringLiteral("Résultats CM1.csv")), octetsCM1);
    // The data files are only read.
    QCOMPARE(lire(QStringLiteral("ELEVESCM1.txt")),
             QByteArray("Zo\xE9; Martin\r\nSans Fichier\r\nZo\xE9 \"Zaza\"\r\n=2+3\r\n\r\nAnne\r\n"));

    // A class without a register gives the header alone.
    principale.setClasse(QStringLiteral("CE2"));
    // CE2 has no register file: the export still writes a file, holding only the mark and the
    // header.
    ExportClasse(principale, boites).mnuExporterResultatsClasse();
    // Builds the expected header from export_classe::entete, so that this check follows the
    // wording of the header while still pinning the mark and the CR LF.
    QCOMPARE(lire(QStringLiteral("Résultats CE2.csv")),
             QByteArrayLiteral("\xEF\xBB\xBF") + export_classe::entete.toUtf8() + "\r\n");
}

// Runs two exports with different lock states, next to an existing export and to a folder that
// already holds the "(2)" name.
void TestExportClasse::accesEtAvis()
{
    classeCM1();
    // An earlier export, annotated in a spreadsheet, and a folder that holds
    // the next name: both stay, the new exports take the names after them.
    ecrire(QStringLiteral("Résultats CM1.csv"), "an older export, annotated\r\n");
    // A folder occupies "Résultats CM1 (2).csv", so the first free name is "(3)"; the second pass
    // gets "(4)".
    QVERIFY(QDir().mkdir(QStringLiteral("Résultats CM1 (2).csv")));
    // The expected suffix: 3 on the first pass and 4 on the second, since each export takes the
    // next free name.
    int n = 3;
    for (bool lecture : {true, false}) {
        FenetrePrincipaleDouble principale;
        principale.setClasse(QStringLiteral("CM1"));
        toutActiver(principale, lecture);
        BoitesMessageDouble boites;
        ExportClasse(principale, boites).mnuExporterResultatsClasse();

        verifierAcces(principale, lecture);
        // Exactly one box, a notice, whose text names the new file between « » and the folder in
        // native separators.
        QCOMPARE(boites.messages.size(), 1);
        QCOMPARE(boites.messages[0].style, StyleMessage::Avis);
        const QString nom = QStringLiteral("Résultats CM1 (%1).csv").arg(n++);
        QVERIFY2(boites.messages[0].invite.contains(QStringLiteral("« %1 »").arg(nom)),
                 qPrintable(boites.messages[0].invite));
        QVERIFY(boites.messages[0].invite.contains(QDir::toNativeSeparators(QDir::currentPath())));
        QCOMPARE(lire(nom), octetsCM1);
        // The annotated older export must keep its bytes after both passes.
        QCOMPARE(lire(QStringLiteral("Résultats CM1.csv")), QByteArray("an older export, annotated\r\n"));
    }
}

// An empty class and the names "CM/1" and "..", which the file layer refuses, must each give a
// single error box and no file.
void TestExportClasse::sansClasseOuNomRefuse()
{
    classeCM1();
    const QString invite = QStringLiteral("Vous n'avez pas choisi la classe !");
    // The last two would lead out of the folder or into a sub-folder if they were made into a
    // path.
    const QStringList classes = {QString(), QStringLiteral("CM/1"), QStringLiteral("..")};
    for (const QString &classe : classes) {
        FenetrePrincipaleDouble principale;
        principale.setClasse(classe);
        toutActiver(principale, true);
        BoitesMessageDouble boites;
        ExportClasse(principale, boites).mnuExporterResultatsClasse();

        // Locked first, as when it goes through.
        verifierAcces(principale, true);
        QCOMPARE(boites.messages.size(), 1);
        QCOMPARE(boites.messages[0].style, StyleMessage::Erreur);
        QCOMPARE(boites.messages[0].titre, QStringLiteral("Erreur"));
        // Only the empty class gets the exact "no class chosen" text; the refused names get the
        // validator's message, of which only the start is checked.
        if (classe.isEmpty())
            QCOMPARE(boites.messages[0].invite, invite);
        else
            QVERIFY(boites.messages[0].invite.startsWith(QStringLiteral("Ce nom ne peut pas être utilisé")));
        // Dirs is included, so a folder created under a .csv name would fail the check as well.
        QVERIFY(QDir().entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Dirs).isEmpty());
    }
}

// Makes the write fail by limiting file size to zero, then checks the error box and that nothing
// is left behind.
void TestExportClasse::echecEcriture()
{
    classeCM1();
    FenetrePrincipaleDouble principale;
    principale.setClasse(QStringLiteral("CM1"));
    BoitesMessageDouble boites;
    // No file may grow, as on a full disk: even root cannot write past this limit.
    std::signal(SIGXFSZ, SIG_IGN);
    // The old limits are kept so they can be restored; only the soft limit is lowered, so raising
    // it again needs no privilege.
    rlimit ancienne{};
    getrlimit(RLIMIT_FSIZE, &ancienne);
    rlimit zero = ancienne;
    zero.rlim_cur = 0;
    // A file-size limit of zero makes the first write past zero bytes fail; with SIGXFSZ ignored,
    // the write returns an error instead of the process being killed.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &zero), 0);
    ExportClasse(principale, boites).mnuExporterResultatsClasse();
    // Restored before any later check, because a failing QCOMPARE returns from the slot and would
    // otherwise leave the limit in place for the next slots.
    setrlimit(RLIMIT_FSIZE, &ancienne);

    QCOMPARE(boites.messages.size(), 1);
    QCOMPARE(boites.messages[0].style, StyleMessage::Erreur);
    // The error names the file the export was trying to create, which is the first free name
    // because the folder is empty.
    QVERIFY(boites.messages[0].invite.contains(QStringLiteral("« Résultats CM1.csv »")));
    // Neither an empty file nor a half-written one is left.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("csv")), QStringList());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Tabulo")), QStringList());
}


// QTEST_MAIN creates the Qt application and runs the private slots in the order they are declared.
QTEST_MAIN(TestExportClasse)
#include "tst_exportclasse.moc"
