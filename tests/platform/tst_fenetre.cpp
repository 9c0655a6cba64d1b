// Guards the window lifecycle every secondary window builds on: one load step
// per opening, hide keeps a window open, close destroys its controls and keeps
// its variables, the window system's close gives the owner back, and a
// disabled owner neither disables its secondary windows nor stops its timers.

#include "Fenetre.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace tabulo;

namespace {

// A secondary window as the game's windows are written: its load step
// disables the owner, its closing button enables the owner and closes it.
class FenetreEssai : public Fenetre
{
public:
    using Fenetre::Fenetre;

    void cliquerFermer()
    {
        if (principale)
            principale->setEnabled(true);
        fermer();
    }

    QWidget *principale = nullptr;
    bool enDialogue = false;
    bool refuserFermetureSysteme = false;

    int constructions = 0;
    int chargements = 0;
    int fermeturesSysteme = 0;
    QString NomEleve; // a window-level variable that outlives the controls
    QPointer<QPushButton> cmdFermer;

protected:
    QWidget *construire() override
    {
        ++constructions;
        QWidget *widget = enDialogue ? new QDialog : new QWidget;
        widget->setWindowTitle(QStringLiteral("Essai"));
        widget->resize(200, 100);
        cmdFermer = new QPushButton(QStringLiteral("&Fermer"), widget);
        QObject::connect(cmdFermer, &QPushButton::clicked, this, [this] { cliquerFermer(); });
        return widget;
    }

    void chargement() override
    {
        ++chargements;
        if (principale)
            principale->setEnabled(false);
    }

    void fermetureSysteme() override
    {
        ++fermeturesSysteme;
        if (!refuserFermetureSysteme)
            cliquerFermer();
    }
};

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
    void proprietaireDesactive();
    void fermerRendLaMainAuProprietaire();
};

void TestFenetre::cycleDeVie_data()
{
    // Operations: A afficher, M masquer, O ouvrir (a touched control), F fermer.
    QTest::addColumn<QString>("operations");
    QTest::addColumn<int>("chargements");
    QTest::addColumn<bool>("ouverte");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("fermetures");

    QTest::newRow("afficher ouvre et charge") << "A" << 1 << true << true << 0;
    QTest::newRow("afficher une fenêtre affichée ne recharge pas") << "AA" << 1 << true << true << 0;
    QTest::newRow("masquer une fenêtre fermée l'ouvre cachée") << "M" << 1 << true << false << 0;
    QTest::newRow("toucher une fenêtre fermée l'ouvre cachée") << "O" << 1 << true << false << 0;
    QTest::newRow("afficher après masquer ne recharge pas") << "MA" << 1 << true << true << 0;
    QTest::newRow("masquer garde la fenêtre ouverte") << "AM" << 1 << true << false << 0;
    QTest::newRow("toucher une fenêtre ouverte ne recharge pas") << "AOO" << 1 << true << true << 0;
    QTest::newRow("fermer une fenêtre fermée ne fait rien") << "F" << 0 << false << false << 0;
    QTest::newRow("fermer une fenêtre cachée") << "MF" << 1 << false << false << 1;
    QTest::newRow("fermer deux fois ne ferme qu'une fois") << "AFF" << 1 << false << false << 1;
    QTest::newRow("chaque ouverture recharge") << "AFAFM" << 3 << true << false << 2;
}

void TestFenetre::cycleDeVie()
{
    QFETCH(QString, operations);
    FenetreEssai fenetre;
    int fermetures = 0;
    connect(&fenetre, &Fenetre::fermee, this, [&] { ++fermetures; });
    for (QChar op : operations) {
        switch (op.toLatin1()) {
        case 'A': fenetre.afficher(); break;
        case 'M': fenetre.masquer(); break;
        case 'O': fenetre.ouvrir(); break;
        case 'F': fenetre.fermer(); break;
        }
        supprimerLesWidgetsFermes();
    }
    QTEST(fenetre.chargements, "chargements");
    QCOMPARE(fenetre.constructions, fenetre.chargements);
    QTEST(fenetre.estOuverte(), "ouverte");
    QTEST(fenetre.estVisible(), "visible");
    QTEST(fermetures, "fermetures");
}

void TestFenetre::fermerPuisRouvrirRepartDeNeuf()
{
    FenetreEssai fenetre;
    fenetre.afficher();
    QPointer<QWidget> ancienWidget = fenetre.widget();
    QPointer<QPushButton> ancienBouton = fenetre.cmdFermer;
    ancienBouton->setText(QStringLiteral("changé"));
    ancienBouton->setEnabled(false);
    fenetre.NomEleve = QStringLiteral("Léa Martin");

    // Closed from the window's own button handler: the widget must survive
    // until that handler has returned, then go.
    ancienBouton->setEnabled(true);
    QTest::mouseClick(ancienBouton, Qt::LeftButton);
    QVERIFY(!fenetre.estOuverte());
    QVERIFY(ancienWidget);
    QVERIFY(!ancienWidget->isVisible());
    supprimerLesWidgetsFermes();
    QVERIFY(!ancienWidget);

    QCOMPARE(fenetre.NomEleve, QStringLiteral("Léa Martin"));
    fenetre.afficher();
    QVERIFY(fenetre.widget() && fenetre.widget() != ancienWidget.data());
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
    QMainWindow principale;
    principale.show();
    FenetreEssai fenetre(&principale);
    fenetre.principale = &principale;
    fenetre.enDialogue = enDialogue;
    fenetre.refuserFermetureSysteme = refusee;
    fenetre.afficher();
    QVERIFY(!principale.isEnabled());

    QWidget *widget = fenetre.widget();
    if (voie == u"close") {
        widget->close();
    } else if (voie == u"évènement") {
        QCloseEvent fermeture;
        QCoreApplication::sendEvent(widget, &fermeture);
    } else {
        QTest::keyClick(widget, Qt::Key_Escape);
    }
    QCoreApplication::processEvents();

    QCOMPARE(fenetre.fermeturesSysteme, 1);
    QCOMPARE(fenetre.estOuverte(), refusee);
    QCOMPARE(principale.isEnabled(), !refusee);
    if (refusee) {
        QCOMPARE(fenetre.widget(), widget);
        QTRY_VERIFY(widget->isVisible());
    }
}

void TestFenetre::proprietaireDesactive()
{
    QMainWindow principale;
    int tops = 0;
    QTimer horloge(&principale);
    horloge.setInterval(20);
    connect(&horloge, &QTimer::timeout, this, [&] { ++tops; });
    horloge.start();
    principale.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principale));

    FenetreEssai fenetre(&principale);
    fenetre.principale = &principale;
    fenetre.afficher();
    QVERIFY(!principale.isEnabled());
    QVERIFY(fenetre.widget()->isEnabled());
    QVERIFY(fenetre.cmdFermer->isEnabled());
    QCOMPARE(fenetre.widget()->windowHandle()->transientParent(), principale.windowHandle());

    const int topsAvant = tops;
    QTRY_VERIFY(tops >= topsAvant + 3);
    QVERIFY(!principale.isEnabled());

    QTest::mouseClick(fenetre.cmdFermer, Qt::LeftButton);
    QVERIFY(principale.isEnabled());
    QVERIFY(!fenetre.estOuverte());
}

void TestFenetre::fermerRendLaMainAuProprietaire()
{
    QMainWindow principale;
    principale.show();
    principale.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&principale));
    FenetreEssai fenetre(&principale);
    fenetre.principale = &principale;
    fenetre.afficher();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.widget()));

    QTest::mouseClick(fenetre.cmdFermer, Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), &principale);
}

QTEST_MAIN(TestFenetre)
#include "tst_fenetre.moc"
