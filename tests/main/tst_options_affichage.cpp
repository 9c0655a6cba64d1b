// SPDX-License-Identifier: GPL-3.0-or-later
// Guards "Grand écran", "Lire à voix haute" and F11 as a child and a teacher
// use them: kept in the user's settings, the voice readied only when asked
// for, an entry that says so when no voice is installed, the announcements
// spoken only while the entry is on, a voice lost for good said so,
// "Grand écran" out of reach during a game, and the full screen keeping the
// game's own size and, back from it, the window's place.

#include "Doubles.h"
#include "EssaisReglages.h"
#include "OptionsAffichage.h"
#include "ReglagesAffichage.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QScreen>

using namespace tabulo;

namespace {

// A main window of a fixed size, with its "&Options" menu.
struct Fenetre
{
    explicit Fenetre(Voix *voix)
    {
        auto *zone = new QLabel(QStringLiteral("jeu"));
        zone->setFixedSize(400, 300);
        principale.setCentralWidget(zone);
        menu = principale.menuBar()->addMenu(QStringLiteral("&Options"));
        options = new OptionsAffichage(principale, *menu, voix);
        principale.layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    QMainWindow principale;
    QMenu *menu = nullptr;
    OptionsAffichage *options = nullptr;
};

} // namespace

class TestOptionsAffichage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { essais::isolerReglages(); }
    void init() { essais::effacerReglages(); }

    void lireAVoixHaute_data();
    void lireAVoixHaute();
    void voixPrepareeAuDemarrageQuandLeReglageEstMis();
    void voixPerdueLeDit();
    void grandEcranHorsPartieSeulement();
    void pleinEcranGardeLaTailleDuJeu();
};

void TestOptionsAffichage::lireAVoixHaute_data()
{
    QTest::addColumn<bool>("voixInstallee");
    QTest::newRow("voix française installée") << true;
    QTest::newRow("aucune voix") << false;
}

void TestOptionsAffichage::lireAVoixHaute()
{
    QFETCH(bool, voixInstallee);
    essais::VoixDouble voix;
    voix.disponible = voixInstallee;
    Fenetre fenetre(&voix);
    QAction *entree = fenetre.options->mnuLireAVoixHaute();
    QCOMPARE(entree->text(), QStringLiteral("Lire à voix haute"));
    QVERIFY(!entree->isChecked());

    // Off by default: nothing readied, nothing said.
    QTest::qWait(10);
    fenetre.options->annoncer(QStringLiteral("7 fois 8"));
    QCOMPARE(voix.preparations, 0);
    QVERIFY(voix.dites.isEmpty());

    entree->trigger();
    QCOMPARE(voix.preparations, 1);
    fenetre.options->annoncer(QStringLiteral("Juste ! 3 fois 8"));
    if (voixInstallee) {
        QVERIFY(entree->isChecked());
        QCOMPARE(voix.dites, QStringList({QStringLiteral("Lecture à voix haute"), QStringLiteral("Juste ! 3 fois 8")}));
        QVERIFY(reglageLireAVoixHaute().valeur());

        entree->trigger(); // off again: silent, and remembered
        fenetre.options->annoncer(QStringLiteral("Faux"));
        QCOMPARE(voix.dites.size(), 2);
        QVERIFY(!reglageLireAVoixHaute().valeur());
    } else {
        QVERIFY(!entree->isChecked());
        QVERIFY(!entree->isEnabled());
        QCOMPARE(entree->text(), QStringLiteral("Lire à voix haute (aucune voix française installée)"));
        QVERIFY(voix.dites.isEmpty());
    }
}

void TestOptionsAffichage::voixPrepareeAuDemarrageQuandLeReglageEstMis()
{
    QVERIFY(reglageLireAVoixHaute().ecrire(true));
    essais::VoixDouble voix;
    Fenetre fenetre(&voix);
    QVERIFY(fenetre.options->mnuLireAVoixHaute()->isChecked());
    // Readied after the window's first frame, not while it is built.
    QCOMPARE(voix.preparations, 0);
    QTRY_COMPARE(voix.preparations, 1);
    fenetre.options->annoncer(QStringLiteral("7 fois 8"));
    QCOMPARE(voix.dites, QStringList({QStringLiteral("7 fois 8")}));

    // And a program without the voice library at all says so.
    Fenetre sansVoix(nullptr);
    QTRY_VERIFY(!sansVoix.options->mnuLireAVoixHaute()->isEnabled());
    QVERIFY(!sansVoix.options->mnuLireAVoixHaute()->isChecked());
}

void TestOptionsAffichage::voixPerdueLeDit()
{
    // The speech service gone for good (it died and cannot be started again): the entry says so
    // and goes off, as when no voice is installed, and nothing more is asked of the voice.
    essais::VoixDouble voix;
    Fenetre fenetre(&voix);
    QAction *entree = fenetre.options->mnuLireAVoixHaute();
    entree->trigger();
    QVERIFY(entree->isChecked());
    QVERIFY(voix.perdue);
    voix.perdue();
    QVERIFY(!entree->isChecked());
    QVERIFY(!entree->isEnabled());
    QCOMPARE(entree->text(), QStringLiteral("Lire à voix haute (la voix ne répond plus)"));
    const qsizetype dites = voix.dites.size();
    fenetre.options->annoncer(QStringLiteral("7 fois 8"));
    QCOMPARE(voix.dites.size(), dites);
    // A clip that waits for the voice no longer waits.
    bool joue = false;
    voix.parle = true;
    fenetre.options->apresLaVoix([&joue] { joue = true; });
    QVERIFY(joue);
}

void TestOptionsAffichage::grandEcranHorsPartieSeulement()
{
    grandEcranEnCours() = false;
    Fenetre fenetre(nullptr);
    QAction *entree = fenetre.options->mnuGrandEcran();
    QCOMPARE(entree->text(), QStringLiteral("&Grand écran"));
    QVERIFY(!entree->isChecked());
    fenetre.options->setPartieEnCours(true);
    QVERIFY(!entree->isEnabled());
    fenetre.options->setPartieEnCours(false);
    QVERIFY(entree->isEnabled());

    // Chosen: kept in the settings, and the application asked to start again
    // at the new scale.
    QTimer::singleShot(0, this, [entree] { entree->trigger(); });
    QTimer::singleShot(5000, this, [] { QCoreApplication::exit(-2); });
    QCOMPARE(QCoreApplication::exec(), codeNouvelleEchelle);
    QVERIFY(reglageGrandEcran().valeur());

    grandEcranEnCours() = true;
    Fenetre grande(nullptr);
    QVERIFY(grande.options->mnuGrandEcran()->isChecked());
    grandEcranEnCours() = false;
}

void TestOptionsAffichage::pleinEcranGardeLaTailleDuJeu()
{
    Fenetre fenetre(nullptr);
    fenetre.principale.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre.principale));
    QWidget *zone = fenetre.principale.centralWidget();
    fenetre.principale.move(130, 90);
    const QPoint place = fenetre.principale.geometry().topLeft();
    const QSize avant = fenetre.principale.size();

    QTest::keyClick(&fenetre.principale, Qt::Key_F11);
    QTRY_VERIFY(fenetre.options->pleinEcran());
    QTRY_COMPARE(fenetre.principale.size(), fenetre.principale.screen()->geometry().size());
    QCOMPARE(zone->size(), QSize(400, 300));
    // The game in the middle of the screen.
    const QPoint centre = zone->mapTo(&fenetre.principale, zone->rect().center());
    QVERIFY2(qAbs(centre.x() - fenetre.principale.width() / 2) < 20, qPrintable(QString::number(centre.x())));

    QTest::keyClick(&fenetre.principale, Qt::Key_F11);
    QTRY_VERIFY(!fenetre.options->pleinEcran());
    QTRY_COMPARE(fenetre.principale.size(), avant);
    QTRY_COMPARE(fenetre.principale.geometry().topLeft(), place);
}

QTEST_MAIN(TestOptionsAffichage)
#include "tst_options_affichage.moc"
