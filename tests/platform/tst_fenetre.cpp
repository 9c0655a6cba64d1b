// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the window lifecycle every secondary window builds on: one load step
// per opening, hide keeps a window open, close destroys its controls and keeps
// its variables, the main window disabled from the load step until the close
// (the window system's included), and a disabled main window neither disables
// its secondary windows nor stops its timers.

#include "Doubles.h"
#include "Fenetre.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QMainWindow>
#include <functional>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace tabulo;

namespace {

// A secondary window as the game's windows are written: a closing button,
// and a load step that may run something of its own.
class FenetreEssai : public Fenetre
{
public:
    using Fenetre::Fenetre;

    // The path the window's own closing button takes: the button built in construire() and
    // fermetureSysteme() both end here, so a test can close the window the way a user's click
    // would.
    void cliquerFermer() { fermer(); }

    // Run from chargement() after its count is taken, so a test can look at the main window's
    // state during the load step or close another window from inside it.
    std::function<void()> pendantChargement;
    // Makes construire() build a QDialog instead of a plain QWidget, so the Escape key and
    // QDialog's own close path are exercised too.
    bool enDialogue = false;
    // When true, fermetureSysteme() only counts the request and does not close, so the window must
    // stay open with the same widget.
    bool refuserFermetureSysteme = false;
    // Applied to each new widget by construire(); plusGrandeQueLEcran() sets it larger than the
    // screen.
    QSize taille{200, 100};

    // cycleDeVie() requires constructions to equal chargements, so every opening must build new
    // controls exactly once and load exactly once.
    int constructions = 0;
    int chargements = 0;
    int fermeturesSysteme = 0;
    QString NomEleve; // a window-level variable that outlives the controls
    // A QPointer because the button is destroyed with its widget on close; it reads null once the
    // deferred deletion has run, instead of dangling.
    QPointer<QPushButton> cmdFermer;

protected:
    // Builds a fresh widget on each call; nothing from an earlier opening is reused, which
    // fermerPuisRouvrirRepartDeNeuf() checks.
    QWidget *construire() override
    {
        ++constructions;
        QWidget *widget = enDialogue ? new QDialog : new QWidget;
        widget->setWindowTitle(QStringLiteral("Essai"));
        widget->resize(taille);
        cmdFermer = new QPushButton(QStringLiteral("&Fermer"), widget);
        // `this` is the connection's context, so the handler is dropped if the FenetreEssai goes
        // before the widget.
        QObject::connect(cmdFermer, &QPushButton::clicked, this, [this] { cliquerFermer(); });
        return widget;
    }

    void chargement() override
    {
        ++chargements;
        if (pendantChargement)
            pendantChargement();
    }

    // Reached when the window is closed by a route other than fermer(): close(), a QCloseEvent, or
    // Escape in a QDialog; the test expects exactly one call per route.
    void fermetureSysteme() override
    {
        ++fermeturesSysteme;
        if (!refuserFermetureSysteme)
            cliquerFermer();
    }
};

// A closed window's widget goes through deleteLater, so it survives until DeferredDelete events
// are dispatched; this dispatches them now, as a return to the event loop would.
void supprimerLesWidgetsFermes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cycleDeVie_data();
    void cycleDeVie();
    void fermerPuisRouvrirRepartDeNeuf();
    void fermetureParLeSysteme_data();
    void fermetureParLeSysteme();
    void principaleDesactiveeJusquALaDerniereFermeture();
    void proprietaireDesactive();
    void fermerRendLaMainAuProprietaire();
    void plusGrandeQueLEcran();
};

void TestFenetre::cycleDeVie_data()
{
    // Operations: A afficher, M masquer, O ouvrir (a touched control), F fermer.
    QTest::addColumn<QString>("operations");
    QTest::addColumn<int>("chargements");
    QTest::addColumn<bool>("ouverte");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("fermetures");
    QTest::addColumn<bool>("principaleActive");

    QTest::newRow("afficher ouvre et charge") << "A" << 1 << true << true << 0 << false;
    QTest::newRow("afficher une fenêtre affichée ne recharge pas") << "AA" << 1 << true << true << 0 << false;
    // Hiding opens the window and runs its load step but never disables the main window, so
    // principaleActive stays true.
    QTest::newRow("masquer une fenêtre fermée l'ouvre cachée, principale laissée")
        << "M" << 1 << true << false << 0 << true;
    QTest::newRow("toucher une fenêtre fermée l'ouvre cachée") << "O" << 1 << true << false << 0 << false;
    QTest::newRow("afficher après masquer ne recharge pas ni ne désactive")
        << "MA" << 1 << true << true << 0 << true;
    QTest::newRow("masquer garde la fenêtre ouverte") << "AM" << 1 << true << false << 0 << false;
    QTest::newRow("toucher une fenêtre ouverte ne recharge pas") << "AOO" << 1 << true << true << 0 << false;
    QTest::newRow("fermer une fenêtre fermée ne fait rien") << "F" << 0 << false << false << 0 << true;
    QTest::newRow("fermer une fenêtre cachée") << "MF" << 1 << false << false << 1 << true;
    QTest::newRow("fermer deux fois ne ferme qu'une fois") << "AFF" << 1 << false << false << 1 << true;
    // A loads (1), F closes (1), A loads (2), F closes (2), M loads hidden (3): three loads and
    // two closes, and the main window is active because the last opening was a hidden one.
    QTest::newRow("chaque ouverture recharge") << "AFAFM" << 3 << true << false << 2 << true;
    // M loads (1) without disabling, F closes (1), A loads (2) and disables, so the main window
    // ends disabled.
    QTest::newRow("la réouverture désactive de nouveau") << "MFA" << 2 << true << true << 1 << false;
}

void TestFenetre::cycleDeVie()
{
    QFETCH(QString, operations);
    essais::FenetrePrincipaleDouble principale;
    FenetreEssai fenetre(principale, Fenetre::Principale::Desactivee);
    int fermetures = 0;
    connect(&fenetre, &Fenetre::fermee, this, [&] { ++fermetures; });
    for (QChar op : operations) {
        switch (op.toLatin1()) {
        case 'A': fenetre.afficher(); break;
        case 'M': fenetre.masquer(); break;
        case 'O': fenetre.ouvrir(); break;
        case 'F': fenetre.fermer(); break;
        }
        // Deletes any closed widget before the next operation, so no operation can reach the
        // controls of an earlier opening.
        supprimerLesWidgetsFermes();
    }
    QTEST(fenetre.chargements, "chargements");
    QCOMPARE(fenetre.constructions, fenetre.chargements);
    QTEST(fenetre.estOuverte(), "ouverte");
    QTEST(fenetre.estVisible(), "visible");
    QTEST(fermetures, "fermetures");
    QTEST(principale.active, "principaleActive");
    // The double's flag must agree with the real widget's enabled state, or the main window was
    // changed by a route that bypasses the double.
    QCOMPARE(principale.fenetre.isEnabled(), principale.active);
}

void TestFenetre::fermerPuisRouvrirRepartDeNeuf()
{
    FenetreEssai fenetre;
    fenetre.afficher();
    QPointer<QWidget> ancienWidget = fenetre.widget();
    QPointer<QPushButton> ancienBouton = fenetre.cmdFermer;
    // Changes the first opening's controls so that the check after reopening can tell new controls
    // from kept ones.
    ancienBouton->setText(QStringLiteral("changé"));
    ancienBouton->setEnabled(false);
    fenetre.NomEleve = QStringLiteral("Léa Martin");

    // Closed from the window's own button handler: the widget must survive
    // until that handler has returned, then go.
    ancienBouton->setEnabled(true);
    // The close happens inside the button's own clicked handler, so deleting the widget at once
    // would destroy the sender while it is still running.
    QTest::mouseClick(ancienBouton, Qt::LeftButton);
    QVERIFY(!fenetre.estOuverte());
    // Still alive after the handler returns, only hidden; the deletion waits for DeferredDelete.
    QVERIFY(ancienWidget);
    QVERIFY(!ancienWidget->isVisible());
    supprimerLesWidgetsFermes();
    QVERIFY(!ancienWidget);

    // Variables held by the window object outlive the close; only the widget and its controls are
    // rebuilt.
    QCOMPARE(fenetre.NomEleve, QStringLiteral("Léa Martin"));
    fenetre.afficher();
    QVERIFY(fenetre.widget() && fenetre.widget() != ancienWidget.data());
    // The original label is back, so the button is a new one and not the one changed above.
    QCOMPARE(fenetre.cmdFermer->text(), QStringLiteral("&Fermer"));
    QCOMPARE(fenetre.chargements, 2);
}

void TestFenetre::fermetureParLeSysteme_data()
{
    QTest::addColumn<QString>("voie");
    QTest::addColumn<bool>("enDialogue");
    QTest::addColumn<bool>("refusee");

    QTest::newRow("close() sur le widget") << "close" << false << false;
    QTest::newRow("QCloseEvent du système de fenêtres") << "évènement" << false << false;
    QTest::newRow("Esc dans un QDialog sans bouton d'annulation") << "Esc" << true << false;
    QTest::newRow("close() sur un QDialog") << "close" << true << false;
    QTest::newRow("fermeture refusée: la fenêtre reste") << "close" << false << true;
    QTest::newRow("Esc refusé: le QDialog reste à l'écran") << "Esc" << true << true;
}

void TestFenetre::fermetureParLeSysteme()
{
    QFETCH(QString, voie);
    QFETCH(bool, enDialogue);
    QFETCH(bool, refusee);
    essais::FenetrePrincipaleDouble principale;
    principale.fenetre.show();
    FenetreEssai fenetre(principale, Fenetre::Principale::Desactivee);
    fenetre.enDialogue = enDialogue;
    fenetre.refuserFermetureSysteme = refusee;
    fenetre.afficher();
    QVERIFY(!principale.fenetre.isEnabled());

    QWidget *widget = fenetre.widget();
    if (voie == u"close") {
        widget->close();
    } else if (voie == u"évènement") {
        QCloseEvent fermeture;
        QCoreApplication::sendEvent(widget, &fermeture);
    } else {
        QTest::keyClick(widget, Qt::Key_Escape);
    }
    // Lets queued events run, so a close requested from the event handler takes effect before the
    // checks.
    QCoreApplication::processEvents();

    QCOMPARE(fenetre.fermeturesSysteme, 1);
    QCOMPARE(fenetre.estOuverte(), refusee);
    QCOMPARE(principale.fenetre.isEnabled(), !refusee);
    if (refusee) {
        // A refused close keeps the same widget; QTRY_VERIFY waits because the widget can be
        // hidden for a moment and shown again through the event loop.
        QCOMPARE(fenetre.widget(), widget);
        QTRY_VERIFY(widget->isVisible());
    }
}

void TestFenetre::principaleDesactiveeJusquALaDerniereFermeture()
{
    // The main window is disabled before the load step runs, stays disabled
    // while any window that disabled it is open (one may close another from
    // its load step), and a window that leaves it never touches it.
    essais::FenetrePrincipaleDouble principale;
    FenetreEssai premiere(principale, Fenetre::Principale::Desactivee);
    FenetreEssai seconde(principale, Fenetre::Principale::Desactivee);
    FenetreEssai laissante(principale, Fenetre::Principale::Laissee);
    bool activeAuChargement = true;
    // Records whether the main window was already disabled when this load step ran, then closes
    // the first window from inside the load step.
    seconde.pendantChargement = [&] {
        activeAuChargement = principale.active;
        premiere.fermer();
    };

    premiere.afficher();
    seconde.afficher();
    QVERIFY(!activeAuChargement);
    QVERIFY(!premiere.estOuverte());
    // Closing the first window does not re-enable the main window while the second, which also
    // disabled it, is still open.
    QVERIFY(!principale.active);
    laissante.afficher();
    // Opening and closing a window built with Laissee never touches the main window, so it is
    // still disabled here.
    laissante.fermer();
    QVERIFY(!principale.active);
    // The last window that disabled the main window closes, which is the moment it becomes enabled
    // again.
    seconde.cliquerFermer();
    QVERIFY(principale.active);

    laissante.afficher();
    QVERIFY(principale.active);
}

void TestFenetre::proprietaireDesactive()
{
    essais::FenetrePrincipaleDouble principale;
    int tops = 0;
    // Parented to the main window, so its ticks show whether disabling that window stops its
    // children's timers.
    QTimer horloge(&principale.fenetre);
    horloge.setInterval(20);
    connect(&horloge, &QTimer::timeout, this, [&] { ++tops; });
    horloge.start();
    principale.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principale.fenetre));

    FenetreEssai fenetre(principale, Fenetre::Principale::Desactivee);
    fenetre.afficher();
    QVERIFY(!principale.fenetre.isEnabled());
    QVERIFY(fenetre.widget()->isEnabled());
    QVERIFY(fenetre.cmdFermer->isEnabled());
    // The secondary window is transient for the main one at the native level, which keeps it above
    // the disabled main window.
    QCOMPARE(fenetre.widget()->windowHandle()->transientParent(), principale.fenetre.windowHandle());

    const int topsAvant = tops;
    // At least three more ticks, about 60 ms at 20 ms each, must arrive while the main window is
    // disabled.
    QTRY_VERIFY(tops >= topsAvant + 3);
    QVERIFY(!principale.fenetre.isEnabled());

    QTest::mouseClick(fenetre.cmdFermer, Qt::LeftButton);
    QVERIFY(principale.fenetre.isEnabled());
    QVERIFY(!fenetre.estOuverte());
}

void TestFenetre::fermerRendLaMainAuProprietaire()
{
    essais::FenetrePrincipaleDouble principale;
    principale.fenetre.show();
    principale.fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&principale.fenetre));
    FenetreEssai fenetre(principale, Fenetre::Principale::Desactivee);
    fenetre.afficher();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.widget()));

    QTest::mouseClick(fenetre.cmdFermer, Qt::LeftButton);
    // Window activation goes through the window system and arrives later, so the comparison is
    // retried until it holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), &principale.fenetre);
}

void TestFenetre::plusGrandeQueLEcran()
{
    // What a high scale makes of a large window on a small screen: it opens
    // wholly on the screen, its title bar and closing button within reach.
    FenetreEssai fenetre;
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    // 1.4 times the free area in both width and height, so the requested size cannot fit either
    // way.
    fenetre.taille = libre.size() * 1.4;
    fenetre.afficher();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.widget()));
    const QRect place = fenetre.widget()->geometry();
    QVERIFY2(libre.contains(place), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y())
                                                   .arg(place.width()).arg(place.height())));
    // The centre of the closing button, in global coordinates, must lie in the free area, so a
    // click can reach it.
    QVERIFY(libre.contains(fenetre.cmdFermer->mapToGlobal(fenetre.cmdFermer->rect().center())));
    fenetre.cliquerFermer();
}

// QTEST_MAIN creates a QApplication, which the widgets, key and mouse events and window activation
// used here all need.
QTEST_MAIN(TestFenetre)
#include "tst_fenetre.moc"
