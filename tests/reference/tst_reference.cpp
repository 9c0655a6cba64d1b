// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the reference tables and the About window: their contents, their
// closing by button, key and close box, and the main window they give back.

#include "frmApropos.h"
#include "Doubles.h"
#include "EssaisFenetres.h"
#include "TableReference.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace tabulo;

// Each slot builds its own FenetrePrincipaleDouble and windows, so no test depends on another; the
// double's active flag records whether the main window is left usable.
class TestReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableMontreSesDixProduits_data();
    void tableMontreSesDixProduits();
    void echapFermeEtRendLaMain();
    void aproposSeFermeParOkEntreeEchapEtCaseDeFermeture_data();
    void aproposSeFermeParOkEntreeEchapEtCaseDeFermeture();
    void tableOuverteCacheePuisMontreeLaisseLaFenetreActive();
    void disposition_data();
    void disposition();
    void captures();
};

void TestReference::tableMontreSesDixProduits_data()
{
    QTest::addColumn<int>("N");
    // Eight rows, tables 2 to 9.
    for (int N = 2; N <= 9; ++N)
        QTest::newRow(qPrintable(QStringLiteral("table de %1").arg(N))) << N;
}

void TestReference::tableMontreSesDixProduits()
{
    QFETCH(int, N);
    essais::FenetrePrincipaleDouble principale;
    TableReference table(N, principale);
    table.afficher();
    QWidget *w = table.widget();
    QCOMPARE(w->windowTitle(), QStringLiteral("Table de %1").arg(N));
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    // A table shown with afficher takes the main window's use away until it closes.
    QCOMPARE(principale.active, false);

    const QList<QLabel *> etiquettes = w->findChildren<QLabel *>();
    // Exactly ten labels: any extra QLabel in the table window fails here, before the per-label
    // checks.
    QCOMPARE(etiquettes.size(), 10);
    for (int k = 1; k <= 10; ++k) {
        auto *l = w->findChild<QLabel *>(QStringLiteral("Label%1").arg(k));
        QVERIFY(l);
        // For N = 7 and k = 3 the label must read "7 x 3 = 21".
        QCOMPARE(l->text(), QStringLiteral("%1 x %2 = %3").arg(N).arg(k).arg(N * k));
        // Two columns of five, top to bottom.
        const int colonne = k <= 5 ? 0 : 1;
        // Each label is measured against the head of its column, Label1 or Label6.
        auto *enFace = w->findChild<QLabel *>(QStringLiteral("Label%1").arg(colonne == 0 ? 1 : 6));
        QCOMPARE(l->x(), enFace->x());
        // Rows are 40 pixels apart: for k = 8, column 1, (8 - 1) % 5 = 2, so Label8 sits 80 below
        // Label6.
        QCOMPARE(l->y(), enFace->y() + 40 * ((k - 1) % 5));
    }
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("Label1"))->x()
            < w->findChild<QLabel *>(QStringLiteral("Label6"))->x());
}

void TestReference::echapFermeEtRendLaMain()
{
    essais::FenetrePrincipaleDouble principale;
    TableReference table(7, principale);
    table.afficher();
    // Waiting for exposure makes sure the key click reaches a window that is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(table.widget()));
    QCOMPARE(principale.active, false);
    QTest::keyClick(table.widget(), Qt::Key_Escape);
    QVERIFY(!table.estOuverte());
    QCOMPARE(principale.active, true);

    // A close request of the window system (there is no close box) gives the
    // main window back as well.
    table.afficher();
    QCOMPARE(principale.active, false);
    // close() stands for the window system's close request, which has no button to click here.
    table.widget()->close();
    QVERIFY(!table.estOuverte());
    QCOMPARE(principale.active, true);
}

void TestReference::aproposSeFermeParOkEntreeEchapEtCaseDeFermeture_data()
{
    // The codes 0 to 3 pick the branch of the switch below, one way of closing per row.
    QTest::addColumn<int>("maniere");
    QTest::newRow("bouton OK") << 0;
    QTest::newRow("touche Entrée") << 1;
    QTest::newRow("touche Échap") << 2;
    QTest::newRow("case de fermeture") << 3;
}

void TestReference::aproposSeFermeParOkEntreeEchapEtCaseDeFermeture()
{
    QFETCH(int, maniere);
    essais::FenetrePrincipaleDouble principale;
    frmApropos apropos(principale);
    apropos.afficher();
    QWidget *w = apropos.widget();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The trailing space is part of the expected title and is compared exactly.
    QCOMPARE(w->windowTitle(), QStringLiteral("A propos "));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("l'équipe Tabulo"));
    QCOMPARE(principale.active, false);

    switch (maniere) {
    case 0: QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton); break;
    case 1: QTest::keyClick(w, Qt::Key_Return); break;
    case 2: QTest::keyClick(w, Qt::Key_Escape); break;
    case 3: w->close(); break;
    }
    QVERIFY(!apropos.estOuverte());
    QCOMPARE(principale.active, true);
}

void TestReference::tableOuverteCacheePuisMontreeLaisseLaFenetreActive()
{
    essais::FenetrePrincipaleDouble principale;
    TableReference table(4, principale);
    // What the choice of table 4 does: the window opened hidden leaves the
    // main window enabled.
    table.masquer();
    QVERIFY(table.estOuverte());
    QVERIFY(!table.estVisible());
    QCOMPARE(principale.active, true);

    table.afficher();
    QVERIFY(table.estVisible());
    // Showing a window that was opened hidden keeps the main window active, unlike a direct
    // afficher.
    QCOMPARE(principale.active, true);

    // Command1 closes the table, and the main window stays active.
    QTest::mouseClick(table.widget()->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!table.estOuverte());
    QCOMPARE(principale.active, true);

    // Closed, the next opening runs its load step again.
    table.afficher();
    // After closing, afficher behaves as on a first opening and takes the main window's use away
    // again.
    QCOMPARE(principale.active, false);
}

void TestReference::disposition_data()
{
    // Row 0 picks frmApropos; every other row is a table number.
    QTest::addColumn<int>("N"); // 0 for the About window
    QTest::newRow("About") << 0;
    for (int N = 2; N <= 9; ++N)
        QTest::newRow(qPrintable(QStringLiteral("table de %1").arg(N))) << N;
}

void TestReference::disposition()
{
    // Guards every line readable: inside the window, none over another, each
    // product and each credit whole in its box.
    QFETCH(int, N);
    essais::FenetrePrincipaleDouble principale;
    // Holding either window through Fenetre lets one layout check run over both kinds.
    std::unique_ptr<Fenetre> fenetre;
    if (N == 0)
        fenetre = std::make_unique<frmApropos>(principale);
    else
        fenetre = std::make_unique<TableReference>(N, principale);
    fenetre->afficher();
    const QStringList defauts = essais::defautsDeDisposition(fenetre->widget());
    // defautsDeDisposition lists each fault as text; an empty list passes, otherwise the faults
    // are joined into the failure message.
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QStringLiteral("; "))));
}

void TestReference::captures()
{
    essais::FenetrePrincipaleDouble principale;
    TableReference table(7, principale);
    frmApropos apropos(principale);
    table.afficher();
    apropos.afficher();
    // TABULO_CAPTURES is joined to the file name as adjacent string literals; save returns false
    // when the image cannot be written, which fails the test.
    QVERIFY(table.widget()->grab().save(QStringLiteral(TABULO_CAPTURES "/Table7.png")));
    QVERIFY(apropos.widget()->grab().save(QStringLiteral(TABULO_CAPTURES "/frmApropos.png")));
}

// QTEST_MAIN creates a full QApplication, which the shown widgets need.
QTEST_MAIN(TestReference)
#include "tst_reference.moc"
