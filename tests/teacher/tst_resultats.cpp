// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the two results windows on fixture files: the chosen student's whole
// file with its title and look, the per-table listing of the class (built
// once), empty windows for missing files, and the main window given back.

#include "BancEnseignant.h"
#include "Enregistrements.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

// Expected record lines, compared character for character with what the windows show: r5 is Anne's
// table-5 record in both windows, and r3b is Basile's table-3 record in the class listing.
const QString r5 = QStringLiteral(" 5    18    92    1010   07/10/2008");
const QString r3b = QStringLiteral(" 3    20   100     8   30/06/2008");

// Saves a picture of the window under the TABULO_CAPTURES folder; the result of save is not
// checked, so a capture that cannot be written does not fail the test.
void capturer(QWidget *fenetre, const QString &nom)
{
    fenetre->grab().save(QStringLiteral(TABULO_CAPTURES "/") + nom);
}

} // namespace

// QTest runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the test function of the same name.
class TestResultats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultatsEleve_data();
    void resultatsEleve();
    void fermetures_data();
    void fermetures();
    void listeTable_data();
    void listeTable();
    void afficherUneSeuleFois();
    void longHistorique();
};

// The title is "Résultats de ", the student, five spaces and the class, so with no student chosen
// the name slot is empty and six spaces separate "de" from "CE1".
void TestResultats::resultatsEleve_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");

    // Joining with '\n' a list that ends in two empty strings makes the expected text end with r5
    // followed by two newlines.
    QTest::newRow("every table, in the order played, each record with its empty line")
        << "CE1" << "Anne" << "Résultats de Anne     CE1"
        << QStringList{r7a, "", r3, "", r7b, "", r5, "", ""}.join(u'\n');
    QTest::newRow("no results file: empty box") << "CM1" << "Zoé" << "Résultats de Zoé     CM1" << QString();
    QTest::newRow("no student chosen: empty box") << "CE1" << QString() << "Résultats de      CE1" << QString();
}

// Each row opens the chosen-student window on the "ecole" fixture, checks its title, text, look
// and layout, then types into the box and closes it to check that the main window comes back and
// Anne.txt keeps its bytes.
void TestResultats::resultatsEleve()
{
    QFETCH(QString, classe);
    QFETCH(QString, eleve);
    QFETCH(QString, titre);
    QFETCH(QString, texte);

    const DossierDeTravail dossier(fixture("ecole"));
    BancEnseignant b(classe, eleve);
    b.enseignant.mnuLectResultElevChoisi();
    QWidget *fenetre = fenetreVisible(QStringLiteral("frmLecResElCh"));
    QVERIFY(fenetre);
    // The main window stays inactive for as long as the results window is open; the check after
    // closing expects it active again.
    QVERIFY(!b.principale.active);
    QCOMPARE(fenetre->windowTitle(), titre);
    auto *txt = fenetre->findChild<QPlainTextEdit *>(QStringLiteral("txtResultats"));
    QCOMPARE(txt->toPlainText(), texte);

    // Records in a fixed-pitch face, blue on the system's background, under
    // the purple headings.
    QCOMPARE(QFontInfo(txt->font()).fixedPitch(), true);
    QCOMPARE(txt->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xFF));
    // Only the text colour is set; the background must stay the application's own.
    QCOMPARE(txt->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QCOMPARE(fenetre->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Résultat sur 20"));
    // Only the row that shows records is captured, so the empty-box rows do not overwrite the
    // picture.
    if (!texte.isEmpty())
        capturer(fenetre, QStringLiteral("frmLecResElCh.png"));
    QCOMPARE(defautsDeDisposition(fenetre).join(u';'), QString());

    // Nothing typed in the box reaches the file.
    const QByteArray avant = octetsDe(QStringLiteral("Anne.txt"));
    QTest::keyClicks(txt, QStringLiteral("99"));
    cliquer(fenetre, "cmdFermer");
    QVERIFY(b.principale.active);
    QVERIFY(!b.enseignant.fenetreResultatsEleve().estOuverte());
    QCOMPARE(octetsDe(QStringLiteral("Anne.txt")), avant);
}

void TestResultats::fermetures_data()
{
    QTest::addColumn<bool>("table"); // which window
    QTest::addColumn<int>("comment"); // 0 button, 1 Esc, 2 close box
    // Six rows in all: each of the two windows, closed by its button, by Esc and by the window's
    // close box.
    for (bool table : {false, true}) {
        const char *nom = table ? "table" : "student";
        QTest::addRow("%s window, its button", nom) << table << 0;
        QTest::addRow("%s window, Esc", nom) << table << 1;
        QTest::addRow("%s window, close box", nom) << table << 2;
    }
}

// Whichever way the window is closed, the main window must become active again and the window must
// no longer be visible.
void TestResultats::fermetures()
{
    QFETCH(bool, table);
    QFETCH(int, comment);

    const DossierDeTravail dossier(fixture("ecole"));
    BancEnseignant b(QStringLiteral("CE1"), QStringLiteral("Anne"));
    if (table)
        b.enseignant.mnuResTable(7);
    else
        b.enseignant.mnuLectResultElevChoisi();
    QWidget *fenetre = fenetreVisible(table ? QStringLiteral("frmLectResultEleves") : QStringLiteral("frmLecResElCh"));
    QVERIFY(fenetre);
    QVERIFY(!b.principale.active);
    if (comment == 0)
        cliquer(fenetre, table ? "cmdQuitter" : "cmdFermer");
    else if (comment == 1)
        QTest::keyClick(fenetre, Qt::Key_Escape);
    else
        fenetre->close();
    QVERIFY(b.principale.active);
    // The widget still exists after closing, so its objectName can still be read to look it up
    // again.
    QVERIFY(!fenetreVisible(fenetre->objectName()));
}

// The expected items are, for each student in register order, the name, then that student's
// records for the table, then an empty item.
void TestResultats::listeTable_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<int>("table");
    QTest::addColumn<QStringList>("elements");

    QTest::newRow("two students, one with two games of table 7: six items")
        << "CE1" << 7 << QStringList{"Anne", r7a, r7b, "", "Basile", ""};
    QTest::newRow("table 3: one record each") << "CE1" << 3 << QStringList{"Anne", r3, "", "Basile", r3b, ""};
    QTest::newRow("table 5: the long record shown as stored") << "CE1" << 5 << QStringList{"Anne", r5, "", "Basile", ""};
    // Zoé has no results file, so she gets only her name and the empty item.
    QTest::newRow("a student without a results file is listed bare")
        << "CM1" << 9
        << QStringList{"Claire", " 9    20   100     62   01/01/2008", "", "Élodie", " 9    20   100     62   01/01/2008", "",
                       "Zoé", ""};
    QTest::newRow("missing register: empty list") << "CM9" << 7 << QStringList{};
    // CE2 lists only Paul, who has a record for table 2 alone, so rows 3 to 9 expect just "Paul"
    // and an empty item.
    for (int N = 2; N <= 9; ++N)
        QTest::addRow("table %d of a class that never played it", N)
            << "CE2" << N << (N == 2 ? QStringList{"Paul", " 2     9    40     95   12/11/2007", ""} : QStringList{"Paul", ""});
}

// The list is empty when the window opens and is filled only when Afficher is clicked.
void TestResultats::listeTable()
{
    QFETCH(QString, classe);
    QFETCH(int, table);
    QFETCH(QStringList, elements);

    const DossierDeTravail dossier(fixture("ecole"));
    BancEnseignant b(classe, QString());
    b.enseignant.mnuResTable(table);
    QWidget *fenetre = fenetreVisible(QStringLiteral("frmLectResultEleves"));
    QVERIFY(fenetre);
    // The title is "Résultats des élèves", six spaces and "Table de N", so table 7 gives "… Table
    // de 7".
    QCOMPARE(fenetre->windowTitle(), QStringLiteral("Résultats des élèves      Table de %1").arg(table));
    auto *liste = fenetre->findChild<QListWidget *>(QStringLiteral("lstResultEleves"));
    QCOMPARE(liste->count(), 0);

    cliquer(fenetre, "cmdAfficher");
    QStringList lus;
    for (int i = 0; i < liste->count(); ++i)
        lus << liste->item(i)->text();
    QCOMPARE(lus, elements);
    // Only the CE1 table-7 row is captured.
    if (table == 7 && classe == QLatin1String("CE1"))
        capturer(fenetre, QStringLiteral("frmLectResultEleves.png"));
    QCOMPARE(defautsDeDisposition(fenetre).join(u';'), QString());
    cliquer(fenetre, "cmdQuitter");
}

// Table 7 of CE1 gives the same six items as the first listeTable row; that count must not grow
// after a second Return and a click on the disabled button.
void TestResultats::afficherUneSeuleFois()
{
    // Enter presses Afficher; once the listing is built neither Enter nor a
    // click adds to it, and the next opening starts from an empty list.
    const DossierDeTravail dossier(fixture("ecole"));
    BancEnseignant b(QStringLiteral("CE1"), QString());
    b.enseignant.mnuResTable(7);
    QWidget *fenetre = fenetreVisible(QStringLiteral("frmLectResultEleves"));
    auto *liste = fenetre->findChild<QListWidget *>(QStringLiteral("lstResultEleves"));
    auto *cmdAfficher = fenetre->findChild<QPushButton *>(QStringLiteral("cmdAfficher"));
    QTest::keyClick(liste, Qt::Key_Return);
    QCOMPARE(liste->count(), 6);
    QVERIFY(!cmdAfficher->isEnabled());
    QTest::keyClick(liste, Qt::Key_Return);
    QTest::mouseClick(cmdAfficher, Qt::LeftButton);
    QCOMPARE(liste->count(), 6);
    cliquer(fenetre, "cmdQuitter");

    b.enseignant.mnuResTable(3);
    fenetre = fenetreVisible(QStringLiteral("frmLectResultEleves"));
    QCOMPARE(fenetre->findChild<QListWidget *>(QStringLiteral("lstResultEleves"))->count(), 0);
    QVERIFY(fenetre->findChild<QPushButton *>(QStringLiteral("cmdAfficher"))->isEnabled());
    // The title's last character shows that the reopened window was set up for table 3 and not
    // left on table 7.
    QCOMPARE(fenetre->windowTitle().back(), QLatin1Char('3'));
}

// Each record is followed by an empty line. With i = 0 the record reads " 2    15    92      0
// 05/03/2008": the table cycles through 2 to 9, and i is padded to five characters.
void TestResultats::longHistorique()
{
    // A long history opens with its first records on screen and ends up whole
    // in the box, every line in its place, whatever slices it came in.
    const DossierDeTravail dossier;
    QStringList lignes;
    for (int i = 0; i < 12345; ++i)
        lignes << QStringLiteral(" %1    15    92  %2   05/03/2008").arg(2 + i % 8).arg(i, 5) << QString();
    QVERIFY(ecrireOctets(QStringLiteral("Anne.txt"), lignesCRLF(lignes)));
    BancEnseignant b(QStringLiteral("CE1"), QStringLiteral("Anne"));
    b.enseignant.mnuLectResultElevChoisi();
    QWidget *fenetre = fenetreVisible(QStringLiteral("frmLecResElCh"));
    auto *txt = fenetre->findChild<QPlainTextEdit *>(QStringLiteral("txtResultats"));
    // This is checked at once, before any wait: the first 20 lines, which are 10 records with
    // their empty lines, must already be in the box.
    QVERIFY(txt->toPlainText().startsWith(lignes.mid(0, 20).join(u'\n')));
    const QString attendu = lignes.join(u'\n') + u'\n';
    // The expected text has one newline for each line, so the document has one block more than the
    // number of lines: 24690 lines give 24691 blocks. The test waits up to 20 seconds for the
    // loading to finish.
    QTRY_COMPARE_WITH_TIMEOUT(txt->document()->blockCount(), lignes.size() + 1, 20000);
    QCOMPARE(txt->toPlainText(), attendu);
    // Appending the later slices must leave the view at the top.
    QCOMPARE(txt->verticalScrollBar()->value(), 0);

    // Closed part-way, then opened again: the same whole text, once.
    cliquer(fenetre, "cmdFermer");
    b.enseignant.mnuLectResultElevChoisi();
    fenetre = fenetreVisible(QStringLiteral("frmLecResElCh"));
    cliquer(fenetre, "cmdFermer");
    b.enseignant.mnuLectResultElevChoisi();
    txt = fenetreVisible(QStringLiteral("frmLecResElCh"))->findChild<QPlainTextEdit *>(QStringLiteral("txtResultats"));
    QTRY_COMPARE_WITH_TIMEOUT(txt->document()->blockCount(), lignes.size() + 1, 20000);
    QCOMPARE(txt->toPlainText(), attendu);
}

QTEST_MAIN(TestResultats)
#include "tst_resultats.moc"
