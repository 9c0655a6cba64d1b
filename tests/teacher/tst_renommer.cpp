// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the renames through their dialog: a student's register line,
// results and facts files and the default student move to the new name
// together; a class's register file, its "CLASSES.txt" line and the default
// follow it; a name another class lists, a name of the class in another
// letter case, a name the validator refuses or a file already at the new
// name change nothing and keep the dialog open; an old name another class
// also lists leaves its files to that child and copies them; nothing during
// a game.

#include "Doubles.h"
#include "EssaisFenetres.h"
#include "EssaisFichiers.h"
#include "frmRenommer.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

// Real key presses, accented letters included (QTest::keyClicks takes ASCII
// only).
void taper(QWidget *widget, const QString &texte)
{
    // Each character is pressed as its own key so the line edit receives the text as typed input,
    // one event per character.
    for (const QChar c : texte) {
        // Characters below 0x80 go through keyClick as a plain char. Anything else, such as the
        // "é" of "Léa", is sent as a key event with Qt::Key_unknown that carries only its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The fixture contents are kept as constants so that tests can compare moved or copied files byte
// for byte with what ecole wrote.
const QByteArray resultatsAnne(" 7    15    92    150   05/11/2026\r\n\r\n");
const QByteArray faitsAnne("Date;Table\r\n05/11/2026;7;3;21;oui;oui;900\r\n");
// Léa has a results file but no facts file, and both registers list her, which ancienNomPartage
// relies on.
const QByteArray resultatsLea(" 3    20   100     40   01/10/2026\r\n\r\n");

// Builds a two-class school in the working folder: CM1 lists Anne and Léa, CM2 lists Léa and Paul,
// and the default is Anne of CM1. Each test calls it right after declaring its DossierDeTravail.
void ecole()
{
    QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), lignesCRLF({"CM1", "CM2"})));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne", "Léa"})));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM2.txt"), lignesCRLF({"Léa", "Paul"})));
    QVERIFY(ecrireOctets(QStringLiteral("Anne.txt"), resultatsAnne));
    QVERIFY(ecrireOctets(QStringLiteral("Anne.faits.txt"), faitsAnne));
    QVERIFY(ecrireOctets(QStringLiteral("Léa.txt"), resultatsLea));
    // DEFAUT.txt holds the class line, then the student line, so a rename of Anne or of CM1 is
    // expected to rewrite exactly one of the two.
    QVERIFY(ecrireOctets(QStringLiteral("DEFAUT.txt"), lignesCRLF({"CM1", "Anne"})));
}

// frmRenommer is built from the two doubles, and members are initialised in declaration order, so
// both must be declared before renommer, as they are.
struct Banc
{
    FenetrePrincipaleDouble principale;
    BoitesMessageDouble boites;
    frmRenommer renommer{principale, boites};
    // Collects one "old>new" string per call of the after-rename callback, so a test can check
    // that it fired once and with both names.
    QStringList suivis;

    // The class and shown student must be set before any menu entry runs; the name field starts
    // from the shown student, as eleve checks with "Anne".
    Banc(const QString &classe, const QString &eleve)
    {
        principale.setClasse(classe);
        principale.setEleveAffiche(eleve);
        renommer.setApresRenommage(
            [this](const QString &ancien, const QString &nouveau) { suivis << ancien + u'>' + nouveau; });
    }

    // The dialog from its menu entry, the new name typed over the old, OK.
    QWidget *renommerEn(bool classe, const QString &nouveau)
    {
        // The menu slot either shows the dialog or refuses with a message. In the second case no
        // visible dialog is found and nullptr comes back.
        classe ? renommer.mnuRenommerClasse() : renommer.mnuRenommerEleve();
        QWidget *dialogue = fenetreVisible(QStringLiteral("frmRenommer"));
        if (!dialogue)
            return nullptr;
        auto *txt = dialogue->findChild<QLineEdit *>(QStringLiteral("txtNom"));
        // Clears the preset old name so the typed text replaces it instead of being appended to
        // it.
        txt->clear();
        taper(txt, nouveau);
        QTest::keyClick(txt, Qt::Key_Return);
        // Return acts as OK. A dialog still visible afterwards means a refusal, so callers get
        // nullptr on success and the dialog on refusal.
        return fenetreVisible(QStringLiteral("frmRenommer"));
    }
};

} // namespace

class TestRenommer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eleve()
    {
        DossierDeTravail dossier;
        ecole();
        Banc b(QStringLiteral("CM1"), QStringLiteral("Anne"));
        b.renommer.mnuRenommerEleve();
        QWidget *dialogue = fenetreVisible(QStringLiteral("frmRenommer"));
        QVERIFY(dialogue);
        QCOMPARE(dialogue->findChild<QLineEdit *>(QStringLiteral("txtNom"))->text(), QStringLiteral("Anne"));
        // Writes a screenshot of the dialog into the build folder; nothing compares it.
        dialogue->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/frmRenommer.png"));
        // The dialog closing on OK is the success signal. The checks below then require that both
        // of Anne's files moved, her register and default lines changed, and exactly one notice
        // was shown.
        QVERIFY(!b.renommerEn(false, QStringLiteral("Anne Martin")));

        QCOMPARE(octetsDe(QStringLiteral("Anne Martin.txt")), resultatsAnne);
        QCOMPARE(octetsDe(QStringLiteral("Anne Martin.faits.txt")), faitsAnne);
        QVERIFY(!QFile::exists(QStringLiteral("Anne.txt")) && !QFile::exists(QStringLiteral("Anne.faits.txt")));
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), lignesCRLF({"Anne Martin", "Léa"}));
        QCOMPARE(octetsDe(QStringLiteral("DEFAUT.txt")), lignesCRLF({"CM1", "Anne Martin"}));
        QCOMPARE(b.principale.eleveAffiche(), QStringLiteral("Anne Martin"));
        QCOMPARE(b.suivis, QStringList(QStringLiteral("Anne>Anne Martin")));
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages[0].style, StyleMessage::Avis);
        // The main window double must be active again once the dialog has closed.
        QVERIFY(b.principale.active);
    }

    void refus_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("nouveau");
        QTest::addColumn<QString>("raison");
        // An empty value means no folder. Otherwise refus removes that file and makes a folder of
        // the same name before the rename.
        QTest::addColumn<QString>("dossier"); // a folder made under a file's name first
        QTest::newRow("another class's pupil") << false << "Paul" << "Il y a déjà un élève « Paul » dans la classe CM2"
                                               << "";
        // "LÉA" differs from "Léa" only in letter case, yet it is refused as a name CM1 already
        // lists, and the message quotes the listed spelling.
        QTest::newRow("a pupil of the class, other letter case")
            << false << "LÉA" << "Il y a déjà un élève « Léa » dans la classe CM1" << "";
        QTest::newRow("a name the validator refuses") << false << "Anne/B" << "Ce nom ne peut pas être utilisé" << "";
        // Zoé is in no register, but refus writes Zoé.txt beforehand, so the clash comes from the
        // file alone.
        QTest::newRow("a results file already there") << false << "Zoé" << "Le fichier « Zoé.txt » existe déjà" << "";
        QTest::newRow("an existing class, other letter case") << true << "cm2" << "Il y a déjà une classe « CM2 »"
                                                              << "";
        // CE1 is not in CLASSES.txt; refus writes ELEVESCE1.txt, so here too the clash is with the
        // file only.
        QTest::newRow("a register file already there") << true << "CE1"
                                                        << "Le fichier « ELEVESCE1.txt » existe déjà" << "";
        // What holds a name but is no file is named, never moved along nor
        // taken for a free name.
        const char *pasUnFichier = "n'est pas un fichier ordinaire du dossier";
        QTest::newRow("a folder under the new results file's name")
            << false << "Théo" << QStringLiteral("« Théo.txt » ") + pasUnFichier << "Théo.txt";
        // "Anne Martin" is a free name, but the rename must carry Anne.faits.txt along, and a
        // folder at that path makes it refuse.
        QTest::newRow("a folder under the old facts file's name")
            << false << "Anne Martin" << QStringLiteral("« Anne.faits.txt » ") + pasUnFichier << "Anne.faits.txt";
        QTest::newRow("a folder under the class's register name")
            << true << "CM4" << QStringLiteral("« ELEVESCM1.txt » ") + pasUnFichier << "ELEVESCM1.txt";
    }
    void refus()
    {
        QFETCH(bool, classe);
        QFETCH(QString, nouveau);
        QFETCH(QString, raison);
        QFETCH(QString, dossier);
        DossierDeTravail travail;
        ecole();
        // These extra files serve the "Zoé" and "CE1" rows. They are written for every row and are
        // part of the snapshot, so every refusal must leave them untouched.
        QVERIFY(ecrireOctets(QStringLiteral("Zoé.txt"), resultatsLea));
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCE1.txt"), lignesCRLF({"Yann"})));
        if (!dossier.isEmpty()) {
            QFile::remove(dossier);
            QVERIFY(QDir().mkdir(dossier));
        }
        // The snapshot is taken after all setup, so any write, move or deletion by a refused
        // rename makes the later comparison fail.
        const auto avant = travail.contenu();
        Banc b(QStringLiteral("CM1"), QStringLiteral("Anne"));
        QWidget *dialogue = b.renommerEn(classe, nouveau);
        QVERIFY(dialogue);
        QCOMPARE(b.boites.messages.size(), 1);
        // A refusal is recognised by the title "Erreur" and a substring of the invite; the full
        // invite is printed if the check fails.
        QCOMPARE(b.boites.messages[0].titre, QStringLiteral("Erreur"));
        QVERIFY2(b.boites.messages[0].invite.contains(raison), qPrintable(b.boites.messages[0].invite));
        QCOMPARE(travail.contenu(), avant);
        QCOMPARE(b.principale.classe(), QStringLiteral("CM1"));
        QCOMPARE(b.principale.eleveAffiche(), QStringLiteral("Anne"));
        // Cancel closes the dialog that stayed open after the refusal, and it must give activity
        // back to the main window.
        cliquer(dialogue, "cmdAnnuler");
        QVERIFY(b.principale.active);
    }

    void ancienNomPartage()
    {
        // Léa is in CM1 and CM2 from before names were kept apart: CM2's
        // child gets a name of their own and a copy of the shared history;
        // CM1's keeps the file.
        DossierDeTravail dossier;
        ecole();
        Banc b(QStringLiteral("CM2"), QStringLiteral("Léa"));
        QVERIFY(!b.renommerEn(false, QStringLiteral("Léa D.")));
        QCOMPARE(octetsDe(QStringLiteral("Léa.txt")), resultatsLea);
        // "Léa D." plus ".txt" gives "Léa D..txt", with two dots. The copy is identical byte for
        // byte, while Léa.txt stays in place for CM1.
        QCOMPARE(octetsDe(QStringLiteral("Léa D..txt")), resultatsLea);
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM2.txt")), lignesCRLF({"Léa D.", "Paul"}));
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), lignesCRLF({"Anne", "Léa"}));
        // Only the last message is checked, for mention of the copy; the number of messages shown
        // is not checked.
        QVERIFY(b.boites.messages.constLast().invite.contains(QStringLiteral("une copie")));
    }

    void classe()
    {
        DossierDeTravail dossier;
        ecole();
        Banc b(QStringLiteral("CM1"), QStringLiteral("Anne"));
        // A class rename moves only the register file and the class lines. Results files are named
        // by the student alone and stay put, as Anne.txt shows.
        QVERIFY(!b.renommerEn(true, QStringLiteral("CM1 A")));
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1 A.txt")), lignesCRLF({"Anne", "Léa"}));
        QVERIFY(!QFile::exists(QStringLiteral("ELEVESCM1.txt")));
        QCOMPARE(octetsDe(QStringLiteral("CLASSES.txt")), lignesCRLF({"CM1 A", "CM2"}));
        QCOMPARE(octetsDe(QStringLiteral("DEFAUT.txt")), lignesCRLF({"CM1 A", "Anne"}));
        QCOMPARE(b.principale.classe(), QStringLiteral("CM1 A"));
        QCOMPARE(octetsDe(QStringLiteral("Anne.txt")), resultatsAnne);
    }

    // Each row picks which menu slot runs, which student is shown (empty for none) and what the
    // game-in-progress callback returns.
    void rienSansChoixNiPendantUnePartie_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<bool>("partie");
        QTest::addColumn<QString>("raison");
        QTest::newRow("no student chosen") << false << "" << false << "Vous n'avez pas choisi l'élève !";
        QTest::newRow("a game is being played") << false << "Anne" << true << "Une partie est en cours";
        QTest::newRow("the class during a game") << true << "Anne" << true << "Une partie est en cours";
    }
    void rienSansChoixNiPendantUnePartie()
    {
        QFETCH(bool, classe);
        QFETCH(QString, eleve);
        QFETCH(bool, partie);
        QFETCH(QString, raison);
        DossierDeTravail dossier;
        ecole();
        Banc b(QStringLiteral("CM1"), eleve);
        // When the callback returns true, both menu entries must refuse before the dialog appears.
        b.renommer.setPartieEnCours([partie] { return partie; });
        classe ? b.renommer.mnuRenommerClasse() : b.renommer.mnuRenommerEleve();
        QVERIFY(!fenetreVisible(QStringLiteral("frmRenommer")));
        QCOMPARE(b.boites.messages.size(), 1);
        // Only the start of the invite is compared, so the message may go on after the reason.
        QVERIFY(b.boites.messages[0].invite.startsWith(raison));
        QVERIFY(b.principale.active);
    }
};

// QTEST_MAIN creates the application and runs every private slot; each _data slot feeds its test
// one row at a time.
QTEST_MAIN(TestRenommer)
#include "tst_renommer.moc"
