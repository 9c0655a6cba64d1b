// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the class list brought in from a file: the files schools really
// have (fixtures/listes, each beside the register it must give, read through
// the real preview), the reading rules they rest on, the preview (each name
// as stored, or refused and why: the reader, the validator, the code page, a
// second time, already in the class, another class's name), the choice of
// one class in a list of the whole school, and the merge into the register
// as it is on disk, sorted, never over another PC's names, counted as
// written.

#include "Doubles.h"
#include "EssaisFenetres.h"
#include "EssaisFichiers.h"
#include "EcritureSure.h"
#include "Encodage.h"
#include "VerrouFichier.h"
#include "frmImportEleves.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

using namespace tabulo;
using namespace tabulo::essais;
using import_eleves::Sort;

namespace {

// The bench for one import. principale, boites and choisi are declared before import, so they are
// built first. The chooser lambda reads choisi through this when it is called, which lets a test
// set b.choisi after building the bench.
struct Banc
{
    FenetrePrincipaleDouble principale;
    BoitesMessageDouble boites;
    QString choisi;
    frmImportEleves import{principale, boites, [this](QWidget *) { return choisi; }};

    // CM1 is the default class; tests that need another class change it before opening the form.
    Banc() { principale.setClasse(QStringLiteral("CM1")); }

    // Null when the form is not shown, so lignes then gives an empty list rather than crashing.
    QTreeWidget *apercu() const
    {
        QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
        return fenetre ? fenetre->findChild<QTreeWidget *>(QStringLiteral("lstApercu")) : nullptr;
    }
    // One "name|status" string per row of the preview, from its first two columns; for example
    // "Zoé Durand|Ajouté".
    QStringList lignes() const
    {
        QStringList textes;
        QTreeWidget *liste = apercu();
        for (int i = 0; liste && i < liste->topLevelItemCount(); ++i)
            textes << liste->topLevelItem(i)->text(0) + u'|' + liste->topLevelItem(i)->text(1);
        return textes;
    }
};

} // namespace

class TestImportEleves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per fixture file that has an ".attendu" beside it, sorted by name. QVERIFY on an
    // empty list makes a missing fixtures folder fail instead of running zero rows.
    void fichiersDesEcoles_data()
    {
        // Each file beside its ".attendu": the register CM1 must hold after
        // "Ajouter à la classe", "! name" a name the preview refuses, "? text"
        // what the preview's summary says.
        QTest::addColumn<QString>("fichier");
        const QDir listes(QStringLiteral(FIXTURES_ENSEIGNANT "/listes"));
        const QStringList attendus = listes.entryList({QStringLiteral("*.attendu")}, QDir::Files, QDir::Name);
        QVERIFY(!attendus.isEmpty());
        for (const QString &attendu : attendus) {
            // Drops the 8 characters of ".attendu": "listes/x.csv.attendu" gives "listes/x.csv".
            const QString fichier = listes.filePath(attendu.chopped(int(qstrlen(".attendu"))));
            QTest::newRow(qPrintable(QFileInfo(fichier).fileName())) << fichier;
        }
    }
    void fichiersDesEcoles()
    {
        QFETCH(QString, fichier);
        QFile attendu(fichier + QStringLiteral(".attendu"));
        QVERIFY(attendu.open(QIODevice::ReadOnly));
        QStringList registre;
        QStringList refuses;
        QStringList bilans;
        // Sorts each non-empty line of the ".attendu" file: "! " marks a refused name, "? " marks
        // a piece of the summary, and anything else is one line of the expected register, in
        // order.
        for (const QString &ligne : QString::fromUtf8(attendu.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (ligne.startsWith(u"! "))
                refuses << ligne.mid(2);
            else if (ligne.startsWith(u"? "))
                bilans << ligne.mid(2);
            else
                registre << ligne;
        }
        DossierDeTravail dossier;
        // The register already holds two names. Both count in the expected register, which is why
        // two are subtracted below.
        QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), lignesCRLF({"CM1"})));
        const QByteArray avant = lignesCRLF({"Anne Blanc", "Bob Roux"});
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), avant));
        Banc b;
        b.choisi = fichier;
        b.import.mnuImporterListeEleves();
        QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
        // When the form did not open, the failure prints the first box's text; value(0) gives an
        // empty message when there is no box.
        QVERIFY2(fenetre, qPrintable(b.boites.messages.value(0).invite));
        // Captures the form for each fixture, named after the file's base name: "x.csv" gives
        // "frmImportEleves-x.png".
        QVERIFY(fenetre->grab().save(QStringLiteral(TABULO_CAPTURES "/frmImportEleves-%1.png")
                                         .arg(QFileInfo(fichier).completeBaseName())));
        const QString bilan = fenetre->findChild<QLabel *>(QStringLiteral("lblBilan"))->text();
        for (const QString &attendu : std::as_const(bilans))
            QVERIFY2(bilan.contains(attendu), qPrintable(bilan));
        const QStringList lignes = b.lignes();
        // Each refused name must appear at the start of some row, followed by "|Refusé : "; the
        // reason after that is not pinned.
        for (const QString &nom : std::as_const(refuses))
            QVERIFY2(std::any_of(lignes.begin(), lignes.end(),
                                 [&](const QString &l) { return l.startsWith(nom + QStringLiteral("|Refusé : ")); }),
                     qPrintable(lignes.join(u'\n')));
        // What the preview says it adds is what the box says and the file holds.
        const qsizetype nouveaux = registre.size() - 2;
        // registre.size() - 2 is the number of names the fixture adds: the expected register minus
        // the two names written above.
        QCOMPARE(b.import.apercu().nombreAjoutes(), nouveaux);
        auto *cmdImporter = fenetre->findChild<QPushButton *>(QStringLiteral("cmdImporter"));
        // The import button is on only when at least one name would be added.
        QCOMPARE(cmdImporter->isEnabled(), nouveaux > 0);
        if (nouveaux > 0) {
            cliquer(fenetre, "cmdImporter");
            QCOMPARE(b.boites.messages.size(), 1);
            // The box starts with that count and a space, for example "2 élèves ont été ajoutés…".
            QVERIFY2(b.boites.messages[0].invite.startsWith(QString::number(nouveaux) + u' '),
                     qPrintable(b.boites.messages[0].invite));
        }
        // The expected register bytes: each name converted to Windows-1252, followed by CR LF.
        // Each expected name must have a Windows-1252 form, since the result is dereferenced. When
        // nothing is added, this equals the register as it was.
        QByteArray ecrit;
        for (const QString &nom : std::as_const(registre))
            ecrit += *fichiers::versWindows1252(nom) + "\r\n";
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), ecrit);
    }

    // Rules of the reader, one per row. A refused name is written "!name" and stays in the list.
    // Examples: "MARTIN;Léa" gives "Léa Martin"; an empty row ";;" is skipped; extra columns such
    // as a birth date are ignored; only the plain "Nom" and "Prénom" headings, or "Nom de
    // famille", give the pupil's name.
    void regles_data()
    {
        // What the fixtures rest on, one rule a row.
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QStringList>("noms");
        QTest::newRow("a name a line, UTF-8 with its mark, CR LF")
            << QByteArray("\xEF\xBB\xBFL\xC3\xA9" "a Martin\r\nTom\r\n") << QStringList{"Léa Martin", "Tom"};
        QTest::newRow("spreadsheet CSV, ';', Windows-1252, surname first in capitals")
            << QByteArray("Nom;Pr\xE9nom;N\xE9(e) le\r\nMARTIN;L\xE9" "a;01/02/2016\r\n;;\r\nDURAND;Zo\xE9;\r\n")
            << QStringList{"Léa Martin", "Zoé Durand"};
        QTest::newRow("',', quoted, the separator and doubled quotes inside, headings in capitals")
            << QByteArray("\"Classe\",\"PRENOM\",\"NOM\"\n\"CM1\",\"Zo\xC3\xA9\",\"Durand, dite \"\"Zaza\"\"\"\n")
            << QStringList{"!Zoé Durand, dite \"Zaza\""};
        QTest::newRow("';' field quoted in a ';' file: no name")
            << QByteArray("Nom;Pr\xE9nom\r\n\"Martin;Petit\";L\xE9" "a\r\n")
            << QStringList{"!Léa Martin;Petit"};
        QTest::newRow("blanks trimmed and made one, a tab refused, empty lines skipped, Mac line ends")
            << QByteArray("\r  L\xE9" "a \t Martin  \r\r\"Tom\"\r") << QStringList{"!Léa Martin", "Tom"};
        // The explicit length is needed because these bytes contain zeros, where the char-pointer
        // constructor would stop.
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEL\0\xE9\0" "a\0\n\0", 10)
                                              << QStringList{"Léa"};
        // The same explicit length, 8 bytes; here the reader must recognise UTF-16 without the
        // mark.
        QTest::newRow("UTF-16 without its mark") << QByteArray("L\0\xE9\0" "a\0\n\0", 8) << QStringList{"Léa"};
        // The repeated heading row and the one-field "Total : 2" line give no name.
        QTest::newRow("heading repeated on a second page, a total of one field")
            << QByteArray("Nom;Pr\xE9nom\r\nMARTIN;L\xE9" "a\r\nNom;Pr\xE9nom\r\nDUBOIS;Zo\xE9\r\nTotal : 2\r\n")
            << QStringList{"Léa Martin", "Zoé Dubois"};
        QTest::newRow("other 'nom' columns are not the pupil's")
            << QByteArray("Nom responsable;Pr\xE9nom 2;Nom de famille;Pr\xE9nom\r\nRoux;Max;Petit;Eva\r\n")
            << QStringList{"Eva Petit"};
        // All-capital words are recased ("DE LA TOUR" gives "De La Tour"), while mixed case such
        // as "McAdam" is kept as written.
        QTest::newRow("capitals as a class writes them, mixed case kept")
            << QByteArray("Nom;Pr\xC3\xA9nom\nDE LA TOUR;JEAN-LUC\nMcAdam;Lou\nO\xE2\x80\x99NEIL;Ian\n")
            << QStringList{"Jean-Luc De La Tour", "Lou McAdam", "Ian O\u2019Neil"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    // A name with a non-empty refus is prefixed "!", so each row checks both the name and whether
    // it was refused.
    void regles()
    {
        // A name the reader refuses is written "!name".
        QFETCH(QByteArray, octets);
        QStringList noms;
        for (const import_eleves::EleveLu &eleve : import_eleves::lire(octets).eleves)
            noms << (eleve.refus.isEmpty() ? QString() : QStringLiteral("!")) + eleve.nom;
        QTEST(noms, "noms");
    }

    // Choosing the file's class that matches the register's class. Case and blanks are ignored, so
    // "cm1a" matches "CM1 A" and not "CM1". Otherwise, a single class whose name starts with it is
    // chosen, "CE2-CM1" being left aside. Two such classes give none, and "CM12" does not count
    // because the match must end at a word.
    void classeDuFichier_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QString>("assortie");
        QTest::newRow("same name, case and blanks aside") << "cm1a" << QStringList{"CM1", "CM1 A"} << "CM1 A";
        QTest::newRow("the one that starts with it") << "CM1" << QStringList{"CE2-CM1", "CM1 - M. Petit"}
                                                     << "CM1 - M. Petit";
        QTest::newRow("several start with it: none") << "CM1" << QStringList{"CM1 A", "CM1 B"} << "";
        QTest::newRow("a longer word is another class") << "CM1" << QStringList{"CM12"} << "";
    }
    // Only classes is set on the list, so classeAssortie is checked on its own, without reading
    // any file.
    void classeDuFichier()
    {
        QFETCH(QString, classe);
        import_eleves::Liste liste;
        QFETCH(QStringList, classes);
        liste.classes = classes;
        QTEST(liste.classeAssortie(classe), "assortie");
    }

    // Seven rows from one list. Zoé is added. "ANNE" is already in CM1, and Paul is in CM2.
    // "Léo/Max" fails the validator. "zoé durand" repeats Zoé, case aside. Łukasz is refused, with
    // only the prefix checked. Chloé is added.
    void apercuPuisAjout()
    {
        DossierDeTravail dossier;
        QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), lignesCRLF({"CM1", "CM2"})));
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne"})));
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM2.txt"), lignesCRLF({"Paul"})));
        const QString liste = dossier.chemin() + QStringLiteral("/liste.csv");
        QVERIFY(ecrireOctets(liste, QStringLiteral("Prénom;Nom\r\nZoé;Durand\r\nANNE;\r\nPaul;\r\nLéo/Max;\r\n"
                                                   "zoé;durand\r\nŁukasz;Nowak\r\nChloé;Petit\r\n")
                                        .toUtf8()));
        Banc b;
        b.choisi = liste;
        b.import.mnuImporterListeEleves();
        QVERIFY(b.apercu());
        const QStringList lignes = b.lignes();
        // Seven rows for the seven data lines; the heading line gives no row.
        QCOMPARE(lignes.size(), 7);
        QCOMPARE(lignes[0], QStringLiteral("Zoé Durand|Ajouté"));
        QCOMPARE(lignes[1], QStringLiteral("Anne|Pas ajouté : Déjà dans la classe."));
        QVERIFY2(lignes[2].startsWith(QStringLiteral("Paul|Refusé : Déjà dans la classe CM2")), qPrintable(lignes[2]));
        QVERIFY2(lignes[3].startsWith(QStringLiteral("Léo/Max|Refusé : Ce nom ne peut pas être utilisé")),
                 qPrintable(lignes[3]));
        QCOMPARE(lignes[4], QStringLiteral("zoé durand|Pas ajouté : Déjà plus haut dans la liste."));
        QVERIFY2(lignes[5].startsWith(QStringLiteral("Łukasz Nowak|Refusé : ")), qPrintable(lignes[5]));
        QCOMPARE(lignes[6], QStringLiteral("Chloé Petit|Ajouté"));
        QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
        const QString bilan = fenetre->findChild<QLabel *>(QStringLiteral("lblBilan"))->text();
        // Three refused names (Paul, Léo/Max, Łukasz). The two "Pas ajouté" rows are not counted
        // as refused.
        QVERIFY2(bilan.contains(QStringLiteral("2 noms seront ajoutés à la classe CM1. 3 noms sont refusés")),
                 qPrintable(bilan));
        fenetre->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/frmImportEleves.png"));
        // Opening the preview writes nothing, and the main window stays disabled while the form is
        // open.
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), lignesCRLF({"Anne"}));
        QVERIFY(!b.principale.active);

        // Another PC adds a child meanwhile: kept, and the list sorted.
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne", "Bob"})));
        cliquer(fenetre, "cmdImporter");
        QVERIFY(!fenetreVisible(QStringLiteral("frmImportEleves")));
        QVERIFY(b.principale.active);
        // The merge rereads the register as it is on disk, keeps Bob, and writes all four names
        // sorted in Windows-1252.
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")),
                 QByteArray("Anne\r\nBob\r\nChlo\xE9 Petit\r\nZo\xE9 Durand\r\n"));
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages[0].style, StyleMessage::Avis);
        QCOMPARE(b.boites.messages[0].invite, QStringLiteral("2 élèves ont été ajoutés à la classe CM1."));
    }

    // A school-wide file whose classes match none here. The teacher picks a class, and only that
    // class's pupils are imported.
    void ecoleEntiere()
    {
        // No class of the file is named like this one: nothing offered until
        // the teacher picks one, then that class's pupils alone.
        DossierDeTravail dossier;
        QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), lignesCRLF({"Dauphins"})));
        Banc b;
        b.principale.setClasse(QStringLiteral("Dauphins"));
        b.choisi = QStringLiteral(FIXTURES_ENSEIGNANT "/listes/administration-ecole.csv");
        b.import.mnuImporterListeEleves();
        QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
        QVERIFY(fenetre);
        auto *classes = fenetre->findChild<QComboBox *>(QStringLiteral("lstClassesFichier"));
        auto *cmdImporter = fenetre->findChild<QPushButton *>(QStringLiteral("cmdImporter"));
        QVERIFY(classes->isVisible());
        // Five entries against the summary's four classes: index 0 shows no rows and leaves the
        // import button off.
        QCOMPARE(classes->count(), 5);
        QCOMPARE(classes->currentIndex(), 0);
        QCOMPARE(b.lignes(), QStringList());
        QVERIFY(!cmdImporter->isEnabled());
        QVERIFY(fenetre->findChild<QLabel *>(QStringLiteral("lblBilan"))->text().contains(u"de 4 classes"));

        // Picking a class replaces the rows with that class's pupils only; here a single one.
        classes->setCurrentIndex(classes->findText(QStringLiteral("CE2-CM1")));
        QCOMPARE(b.lignes(), QStringList{"Anne Girard|Ajouté"});
        classes->setCurrentIndex(classes->findText(QStringLiteral("CM1 - M. Petit")));
        QCOMPARE(b.lignes(), (QStringList{"Nathan Moreau|Ajouté", "Awa N'Diaye|Ajouté", "Emma Lefèvre-Roux|Ajouté",
                                          "Lucas Lambert|Ajouté"}));
        QVERIFY(fenetre->grab().save(QStringLiteral(TABULO_CAPTURES "/frmImportEleves-ecole.png")));
        cliquer(fenetre, "cmdImporter");
        // The register is sorted (Awa, Emma, Lucas, Nathan), while the preview kept the file's
        // order.
        QCOMPARE(octetsDe(QStringLiteral("ELEVESDauphins.txt")),
                 lignesCRLF({"Awa N'Diaye", "Emma Lefèvre-Roux", "Lucas Lambert", "Nathan Moreau"}));
        QCOMPARE(b.boites.messages.value(0).invite, QStringLiteral("4 élèves ont été ajoutés à la classe Dauphins."));
    }

    // Checks that the message counts what this PC actually wrote, after a lock takeover forced a
    // second attempt.
    void compteApresReprise()
    {
        // Another PC takes the lock over just before this one's write and
        // adds one of the same names: the change starts again, and the box
        // counts the one name this PC wrote, not the four it tried twice.
        DossierDeTravail dossier;
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne"})));
        const QString liste = dossier.chemin() + QStringLiteral("/liste.txt");
        QVERIFY(ecrireOctets(liste, QByteArray("Zo\xE9 Durand\r\nTom Petit\r\n")));
        Banc b;
        b.choisi = liste;
        b.import.mnuImporterListeEleves();
        QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
        QVERIFY(fenetre);
        // The lock is a folder, hence removeRecursively. Deleting it stands in for another PC
        // taking the lock over.
        const QString verrou = fichiers::fichierVerrou(QStringLiteral("ELEVESCM1.txt"));
        int fois = 0;
        // The hook runs before each validation. Only on the first run does it steal the lock and
        // write Tom Petit; later runs return at once.
        fichiers::detail::reglerAvantValidation([&] {
            if (++fois > 1)
                return;
            QVERIFY(QDir(verrou).removeRecursively());
            QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne", "Tom Petit"})));
        });
        cliquer(fenetre, "cmdImporter");
        // The hook is cleared so that later slots write normally.
        fichiers::detail::reglerAvantValidation({});
        // Two runs of the hook show that the change started again after the takeover.
        QCOMPARE(fois, 2);
        // Tom Petit, already on disk, is not written twice; only Zoé Durand is added.
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), lignesCRLF({"Anne", "Tom Petit", "Zoé Durand"}));
        QCOMPARE(b.boites.messages.value(0).invite, QStringLiteral("1 élève a été ajouté à la classe CM1."));
    }

    // Five ways to end with nothing written; only "vide", "absent" and "classe" count as faults
    // and show a box.
    void annulerOuRien_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("Annuler in the preview") << "annuler";
        QTest::newRow("no file chosen") << "rien";
        QTest::newRow("a file with no name") << "vide";
        QTest::newRow("a file that is not there") << "absent";
        QTest::newRow("no class chosen") << "classe";
    }
    void annulerOuRien()
    {
        // Nothing written, the main window given back, and a box for a fault.
        QFETCH(QString, cas);
        DossierDeTravail dossier;
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne"})));
        const auto avant = dossier.contenu();
        // The list is written in the parent of the working folder, so that it does not change
        // dossier.contenu() in the comparison below.
        const QString liste = dossier.chemin() + QStringLiteral("/../liste-") + cas + QStringLiteral(".txt");
        // "vide" holds only blank lines, which yields no name.
        QVERIFY(ecrireOctets(liste, cas == u"vide" ? QByteArray("\r\n \r\n") : QByteArray("Zoé\r\n")));
        Banc b;
        // "rien" stands for a cancelled chooser (empty path); "absent" names a file that does not
        // exist, by adding an "x".
        b.choisi = cas == u"rien" ? QString() : cas == u"absent" ? liste + u'x' : liste;
        if (cas == u"classe")
            b.principale.setClasse(QString());
        b.import.mnuImporterListeEleves();
        if (cas == u"annuler") {
            QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
            QVERIFY(fenetre);
            QTest::keyClick(fenetre, Qt::Key_Escape);
        }
        // Removed here, since it sits outside the working folder.
        QFile::remove(liste);
        QVERIFY(!fenetreVisible(QStringLiteral("frmImportEleves")));
        QVERIFY(b.principale.active);
        QCOMPARE(dossier.contenu(), avant);
        // Annuler and a cancelled chooser close quietly; the other three each show one error box.
        const bool erreur = cas == u"vide" || cas == u"absent" || cas == u"classe";
        QCOMPARE(b.boites.messages.size(), erreur ? 1 : 0);
        if (erreur)
            QCOMPARE(b.boites.messages[0].titre, QStringLiteral("Erreur"));
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot in declaration
// order.
QTEST_MAIN(TestImportEleves)
#include "tst_import_eleves.moc"
