// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the main window as a child plays it: whole games to the score, the
// result line and the "Bravo !" or "Fin" window, the ray animation, the clock,
// the sounds and the voice, quitting during a game, a game whose result
// cannot be stored, and one whose class folder does not answer for a while.

#include "EssaisTabulo4.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScopeGuard>

#include <condition_variable>
#include <csignal>
#include <mutex>

using namespace tabulo;
using namespace tabulo::essais;

class TestPartieTabulo4 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "Lire à voix haute" and "Montrer les erreurs" write the user's settings.
    void initTestCase() { isolerReglages(); }
    void init() { m_dossier = std::make_unique<DossierDeTravail>(); }
    void cleanup() { m_dossier.reset(); }

    void partieJusquAuBilan_data();
    void partieJusquAuBilan();
    void animationBravoEtFin();
    void etapesDuRayon();
    void clicSurUnAutreBoutonPendantLeRayon();
    void minuterieReelleDuRayon();
    void horloge_data();
    void horloge();
    void sons();
    void quitter_data();
    void quitter();
    void partieFinieSousLaBoiteDeSortie();
    void partieLueAVoixHaute();
    void finDePartiePourUnLecteurDEcran();
    void nouvellePartieAvantLaFenetreDeFin();
    void nouvellePartieFermeLaFenetreAffichee();
    void resultatNonEnregistre_data();
    void resultatNonEnregistre();
    void dossierQuiNeRepondPas_data();
    void dossierQuiNeRepondPas();
    void serveurArreteEnFinDePartie();

private:
    std::unique_ptr<DossierDeTravail> m_dossier;
};

void TestPartieTabulo4::partieJusquAuBilan_data()
{
    QTest::addColumn<int>("faux");
    QTest::addColumn<int>("duree");
    QTest::addColumn<int>("bilan");
    QTest::addColumn<bool>("bravo");
    QTest::addColumn<QByteArray>("enregistrement");
    QTest::newRow("18 justes en 61 s : 90, Bravo")
        << 2 << 61 << 90 << true << QByteArray(" 7    18    90     61   13/12/2026\r\n\r\n");
    QTest::newRow("18 justes en 80 s : 89, Fin")
        << 2 << 80 << 89 << false << QByteArray(" 7    18    89     80   13/12/2026\r\n\r\n");
    QTest::newRow("bilan négatif : jauge vide, Fin")
        << 0 << 1080 << -1 << false << QByteArray(" 7    20   -1    1080   13/12/2026\r\n\r\n");
}

void TestPartieTabulo4::partieJusquAuBilan()
{
    QFETCH(int, faux);
    QFETCH(int, duree);
    QFETCH(int, bilan);
    QFETCH(bool, bravo);
    QFETCH(QByteArray, enregistrement);
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(7);
    b.cliquerJouer();

    // Playing: the table list, cmdJouer and the student entries are off.
    QVERIFY(!b.jouer()->isEnabled());
    QVERIFY(!b.liste()->isEnabled());
    QVERIFY(b.minuterie("Timer1")->isActive());
    QVERIFY(!b.visible(QStringLiteral("lblChangElev")));
    QVERIFY(b.visible(QStringLiteral("lblChoixResultat")));
    QVERIFY(!b.entree(QStringLiteral("mnuEntChoixNomElev"))->isEnabled());
    QCOMPARE(b.texte(QStringLiteral("lblNombreA")), QStringLiteral("1"));
    QStringList valeurs;
    for (int N = 1; N <= 5; ++N) {
        QVERIFY(b.bouton(N)->isEnabled());
        valeurs << b.bouton(N)->text();
    }
    QCOMPARE(valeurs, QStringList({"7", "8", "17", "14", "0"}));
    b.capture(QStringLiteral("Tabulo4-partie.png"));
    verifierDisposition(b);

    b.secondes(duree);
    for (int i = 0; i < faux; ++i) {
        b.repondre(2 + i);
        QVERIFY(!b.bouton(2 + i)->isEnabled());
        QVERIFY(b.visible(QStringLiteral("lblResultFaux")));
        QCOMPARE(b.texte(QStringLiteral("TotalRep")), QString::number(i + 1));
        QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("0"));
    }
    if (faux > 0) {
        b.capture(QStringLiteral("Tabulo4-faux.png"));
        verifierDisposition(b);
    }
    for (int i = faux; i < 19; ++i)
        b.repondre(1);
    QVERIFY(b.minuterie("Timer1")->isActive());
    QVERIFY(!QFile::exists(QStringLiteral("Zoé.txt")));
    b.repondre(1);

    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("20"));
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QString::number(20 - faux));
    QCOMPARE(b.texte(QStringLiteral("lblBil")), QString::number(bilan));
    QCOMPARE(b.controle<QProgressBar>(QStringLiteral("ProgressBar4"))->value(), qMax(bilan, 0));
    QCOMPARE(b.controle<QProgressBar>(QStringLiteral("ProgressBar2"))->value(), 20);
    for (const char *montre : {"ProgressBar4", "lblBilan", "lblBil", "lblsur100", "lblChangElev", "lblChoixTable"})
        QVERIFY2(b.visible(QString::fromUtf8(montre)), montre);
    QVERIFY(!b.visible(QStringLiteral("lblChoixResultat")));
    QVERIFY(!b.visible(QStringLiteral("lblResultFaux")));
    QCOMPARE(b.texte(QStringLiteral("lblNombreA")), QString());
    for (int N = 1; N <= 5; ++N) {
        QVERIFY(!b.bouton(N)->isEnabled());
        QCOMPARE(b.bouton(N)->text(), QString());
    }
    QVERIFY(b.jouer()->isEnabled());
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Rejouer"));
    QVERIFY(b.liste()->isEnabled());
    QVERIFY(!b.minuterie("Timer1")->isActive());
    QCOMPARE(b.minuterie("Timer2")->isActive(), bravo);
    QCOMPARE(b.minuterie("Timer3")->isActive(), !bravo);
    for (int N = 2; N <= 9; ++N)
        QVERIFY(b.entree(QStringLiteral("mnuTable%1").arg(N))->isEnabled());
    QVERIFY(b.entree(QStringLiteral("mnuEntChoixNomElev"))->isEnabled());
    QVERIFY(b.boites.messages.isEmpty());
    QCOMPARE(essais::octetsDe(QStringLiteral("Zoé.txt")), enregistrement);
    if (bravo) {
        b.capture(QStringLiteral("Tabulo4-apres-partie.png"));
        verifierDisposition(b);
    }

    // The reward or end window: opened by the first tick, closed by the
    // fourth (Bravo) or the third (Fin), its clip played once.
    // The ticks in between show it again without raising it: a dialog the
    // child opened meanwhile stays on top.
    const QString nom = bravo ? QStringLiteral("frmBravo") : QStringLiteral("frmFin");
    const int fermeture = bravo ? 4 : 3;
    CompteEvenements relevee(QEvent::ZOrderChange);
    for (int tick = 1; tick <= fermeture + 1; ++tick) {
        bravo ? f.Timer2_Timer() : f.Timer3_Timer();
        QCOMPARE(essais::fenetreVisible(nom) != nullptr, tick < fermeture);
        if (tick == 1)
            essais::fenetreVisible(nom)->installEventFilter(&relevee);
    }
    QCOMPARE(relevee.nombre, 0);
    QCOMPARE(b.sons.clips, std::vector<Clip>{bravo ? Clip::Bravo : Clip::Fin});
    QVERIFY(f.isEnabled());
}

void TestPartieTabulo4::animationBravoEtFin()
{
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(3);
    b.partie(0, 10);
    f.Timer2_Timer();
    QWidget *bravo = essais::fenetreVisible(QStringLiteral("frmBravo"));
    QVERIFY(bravo);
    QVERIFY(bravo->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(bravo->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 200);
    QCOMPARE(bravo->size(), QSize(503, 271));
    QVERIFY(f.isEnabled());
    auto *label = bravo->findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(!label->isVisible());
    // Its edge drawn at opening, along the whole window, the inside blank; then the frames
    // inward, "Bravo !" last.
    auto pixel = [bravo](int x, int y) { return bravo->grab().toImage().pixelColor(x, y); };
    const QColor bord = bravo->palette().color(QPalette::WindowText);
    for (const QPoint p : {QPoint(2, 100), QPoint(bravo->width() - 2, 100), QPoint(250, 2),
                           QPoint(250, bravo->height() - 2)})
        QCOMPARE(pixel(p.x(), p.y()), bord);
    QCOMPARE(pixel(18, 100), QColor(Qt::white));
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 3000);
    QCOMPARE(pixel(2, 100), bravo->palette().color(QPalette::WindowText));  // Ligne(0), 8 px
    QCOMPARE(pixel(18, 100), QColor(0xFF, 0, 0));                            // Ligne(1)
    QCOMPARE(pixel(34, 100), QColor(0, 0xC0, 0));                            // Ligne(2)
    QCOMPARE(pixel(82, 100), QColor(0, 0, 0));                               // Ligne(5), 3 px
    QCOMPARE(pixel(85, 100), QColor(Qt::white));
    QVERIFY(bravo->grab().save(QStringLiteral(TABULO_CAPTURES "/frmBravo.png")));
    // Shown again by the next ticks: no new opening, no new clip.
    f.Timer2_Timer();
    QCOMPARE(b.sons.clips.size(), std::size_t(1));
    QVERIFY(label->isVisible());

    // The end window, after a game scored below 90.
    b.cliquerTable(3);
    b.partie(4, 10);
    QVERIFY(!essais::fenetreVisible(QStringLiteral("frmBravo")));
    f.Timer3_Timer();
    QWidget *fin = essais::fenetreVisible(QStringLiteral("frmFin"));
    QVERIFY(fin);
    QCOMPARE(fin->size(), QSize(122, 81));
    QCOMPARE(fin->findChild<QLabel *>(QStringLiteral("lblFin"))->text(), QStringLiteral("Fin"));
    QCOMPARE(b.sons.clips, (std::vector<Clip>{Clip::Bravo, Clip::Fin}));
    QVERIFY(fin->grab().save(QStringLiteral(TABULO_CAPTURES "/frmFin.png")));
}

void TestPartieTabulo4::etapesDuRayon()
{
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(2);
    b.cliquerJouer();

    // Before any click the ticks only count.
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 3), magenta);

    QTest::mouseClick(b.bouton(3), Qt::LeftButton);
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 3), QColor());
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 3), jaune);
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 3), QColor());
    QVERIFY(b.minuterie("Rayon")->isActive());
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("0"));
    f.Rayon_Timer();
    // Judged wrong at the fourth tick: that line and button off, the rest unchanged.
    QCOMPARE(rayon(b, 3), QColor());
    QVERIFY(!b.bouton(3)->isEnabled());
    QVERIFY(!b.minuterie("Rayon")->isActive());
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("1"));
    for (int L : {1, 2, 4, 5}) {
        QCOMPARE(rayon(b, L), magenta);
        QVERIFY(b.bouton(L)->isEnabled());
    }

    // The rays are 2 pixels wide: the horizontal one covers two rows.
    const QImage image = b.controle(QStringLiteral("ZoneJeu"))->grab().toImage();
    int epaisseur = 0;
    for (int y = 260; y < 285; ++y)
        epaisseur += image.pixelColor(420, y) == magenta ? 1 : 0;
    QCOMPARE(epaisseur, 0); // line 3 is hidden
    b.repondre(1);
    const QImage apres = b.controle(QStringLiteral("ZoneJeu"))->grab().toImage();
    for (int y = 260; y < 285; ++y)
        epaisseur += apres.pixelColor(420, y) == magenta ? 1 : 0;
    QCOMPARE(epaisseur, 2);
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("1"));
    for (int N = 1; N <= 5; ++N)
        QVERIFY(b.bouton(N)->isEnabled());
}

void TestPartieTabulo4::clicSurUnAutreBoutonPendantLeRayon()
{
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(4);
    b.cliquerJouer();

    // Button 4 stopped after its yellow step, then button 2 clicked: only
    // button 2 is judged, and line 4 stays yellow.
    QTest::mouseClick(b.bouton(4), Qt::LeftButton);
    f.Rayon_Timer();
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 4), jaune);
    QTest::mouseClick(b.bouton(2), Qt::LeftButton);
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 2), QColor());
    QCOMPARE(rayon(b, 4), jaune);
    f.Rayon_Timer();
    f.Rayon_Timer();
    f.Rayon_Timer();
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("1"));
    QVERIFY(!b.bouton(2)->isEnabled());
    QVERIFY(b.bouton(4)->isEnabled());

    // A second click on the same button restarts its animation: one answer.
    QTest::mouseClick(b.bouton(1), Qt::LeftButton);
    f.Rayon_Timer();
    f.Rayon_Timer();
    QTest::mouseClick(b.bouton(1), Qt::LeftButton);
    f.Rayon_Timer();
    f.Rayon_Timer();
    f.Rayon_Timer();
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("1"));
    f.Rayon_Timer();
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("2"));
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("1"));
    // The right answer shows every line without recolouring the yellow one.
    QCOMPARE(rayon(b, 2), magenta);
    QCOMPARE(rayon(b, 4), jaune);
}

void TestPartieTabulo4::minuterieReelleDuRayon()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(6);
    b.cliquerJouer();
    QElapsedTimer chrono;
    chrono.start();
    QTest::mouseClick(b.bouton(1), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(b.texte(QStringLiteral("RepJ")), QStringLiteral("1"), 3000);
    QVERIFY2(chrono.elapsed() >= 350, qPrintable(QString::number(chrono.elapsed())));
    QVERIFY(!b.minuterie("Rayon")->isActive());
}

void TestPartieTabulo4::horloge_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("reste");
    QTest::addColumn<int>("jauge");
    QTest::newRow("59 s") << 59 << "" << "59" << 59;
    QTest::newRow("60 s") << 60 << "1" << "0" << 60;
    QTest::newRow("125 s") << 125 << "2" << "5" << 125;
    QTest::newRow("150 s : jauge pleine") << 150 << "2" << "30" << 150;
    QTest::newRow("200 s : jauge tenue à 150") << 200 << "3" << "20" << 150;
}

void TestPartieTabulo4::horloge()
{
    QFETCH(int, secondes);
    QFETCH(QString, minutes);
    QFETCH(QString, reste);
    QFETCH(int, jauge);
    BancTabulo4 b(avecEleve());
    b.cliquerTable(9);
    b.cliquerJouer();
    QCOMPARE(b.texte(QStringLiteral("lblNbMin")), QString());
    QCOMPARE(b.texte(QStringLiteral("lblNbS")), QStringLiteral("0"));
    QCOMPARE(b.minuterie("Timer1")->timerType(), Qt::PreciseTimer);
    QCOMPARE(b.minuterie("Timer1")->interval(), 1000);
    b.secondes(secondes);
    QCOMPARE(b.texte(QStringLiteral("lblNbMin")), minutes);
    QCOMPARE(b.texte(QStringLiteral("lblNbS")), reste);
    QCOMPARE(b.controle<QProgressBar>(QStringLiteral("ProgressBar3"))->value(), jauge);
}

void TestPartieTabulo4::sons()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(2);
    b.cliquerJouer();

    // Sounds off: a wrong answer beeps, a right one is silent.
    b.repondre(2);
    b.repondre(1);
    QCOMPARE(b.sons.bips, 1);
    QVERIFY(b.sons.clips.empty());

    QAction *mnuSons = b.entree(QStringLiteral("mnuSons"));
    mnuSons->trigger();
    QVERIFY(mnuSons->isChecked());
    b.repondre(3);
    b.repondre(1);
    QCOMPARE(b.sons.bips, 1);
    QCOMPARE(b.sons.clips, std::vector<Clip>{Clip::BonneReponse});

    mnuSons->trigger();
    QVERIFY(!mnuSons->isChecked());
    b.repondre(4);
    b.repondre(1);
    QCOMPARE(b.sons.bips, 2);
    QCOMPARE(b.sons.clips.size(), std::size_t(1));
}

void TestPartieTabulo4::quitter_data()
{
    QTest::addColumn<int>("maniere");
    QTest::addColumn<bool>("enJeu");
    QTest::newRow("Échap pendant une partie") << 0 << true;
    QTest::newRow("bouton Quitter pendant une partie") << 1 << true;
    QTest::newRow("menu Quitter pendant une partie") << 2 << true;
    QTest::newRow("case de fermeture pendant une partie, une table de référence ouverte et cachée") << 3 << true;
    QTest::newRow("Échap après une partie") << 0 << false;
    QTest::newRow("case de fermeture avant toute partie") << 3 << false;
}

void TestPartieTabulo4::quitter()
{
    // Guards quitting: at once outside a game; during one, only after "Oui" in a question box
    // whose default "Non" goes back to the game, its clock still running.
    QFETCH(int, maniere);
    QFETCH(bool, enJeu);
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    b.cliquerTable(5);
    if (enJeu) {
        b.cliquerJouer();
        b.repondre(1);
    } else if (maniere == 0) {
        b.partie(0, 30);
        QVERIFY(QFile::remove(QStringLiteral("Zoé.txt")));
    }
    auto quitter = [&] {
        switch (maniere) {
        case 0: QTest::keyClick(b.bouton(2), Qt::Key_Escape); break;
        case 1: QTest::mouseClick(b.controle<QPushButton>(QStringLiteral("cmdQuitter")), Qt::LeftButton); break;
        case 2: b.entree(QStringLiteral("mnuQuitter"))->trigger(); break;
        case 3: f.close(); break;
        }
    };
    bool horlogePendantLaQuestion = false;
    b.boites.pendantAttente = [&](const essais::MessageAffiche &) {
        horlogePendantLaQuestion = b.minuterie("Timer1")->isActive();
    };

    quitter();
    if (enJeu) {
        // "Non", the default: the game goes on.
        QCOMPARE(b.terminaisons, 0);
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages[0].style, StyleMessage::Question);
        QCOMPARE(b.boites.messages[0].invite,
                 QStringLiteral("Veux-tu vraiment quitter ? La partie en cours sera perdue."));
        QVERIFY(horlogePendantLaQuestion);
        QVERIFY(b.minuterie("Timer1")->isActive());
        QVERIFY(f.isVisible());
        b.repondre(1);
        QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("2"));

        b.boites.reponses.push_back(ReponseMessage::Oui);
        quitter();
        QCOMPARE(b.boites.messages.size(), 2);
    } else {
        QVERIFY(b.boites.messages.isEmpty());
    }
    QCOMPARE(b.terminaisons, 1);
    // A game left unfinished stores nothing.
    QVERIFY(!QFile::exists(QStringLiteral("Zoé.txt")));
}

void TestPartieTabulo4::partieFinieSousLaBoiteDeSortie()
{
    // Esc just as the 20th answer is clicked: the answer is judged while the quit question waits,
    // the game ends and is stored under it. The box that said the game would be lost goes, and
    // the child stays with the finished game, even had "Oui" been on its way.
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(5);
    b.cliquerJouer();
    for (int i = 0; i < 19; ++i)
        b.repondre(1);
    QTest::mouseClick(b.bouton(1), Qt::LeftButton);
    b.boites.pendantAttente = [&](const essais::MessageAffiche &) {
        for (int i = 0; i < 4; ++i)
            f.Rayon_Timer();
    };
    b.boites.reponses.push_back(ReponseMessage::Oui);
    auto *cmdQuitter = b.controle<QPushButton>(QStringLiteral("cmdQuitter"));
    cmdQuitter->click();
    QCOMPARE(b.boites.fermetures, 1);
    QCOMPARE(b.terminaisons, 0);
    QVERIFY(QFile::exists(QStringLiteral("Zoé.txt")));
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Rejouer"));

    // No game runs any more: the next Esc ends the program without a question, and no box is
    // closed behind the child's back.
    b.boites.pendantAttente = nullptr;
    cmdQuitter->click();
    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.fermetures, 1);
    QCOMPARE(b.terminaisons, 1);
}

void TestPartieTabulo4::partieLueAVoixHaute()
{
    // With "Lire à voix haute" on, a game says each question, each verdict with the next question,
    // and the score; with "&Sons" on, the right-answer clip is the verdict, and the voice goes
    // straight to the question, then to the score, which the "Bravo !" clip waits for.
    essais::effacerReglages();
    BancTabulo4 b(avecEleve());
    b.entree(QStringLiteral("mnuLireAVoixHaute"))->trigger();
    QVERIFY(b.entree(QStringLiteral("mnuLireAVoixHaute"))->isChecked());
    b.voix.dites.clear();
    b.cliquerTable(7);
    b.cliquerJouer();
    QCOMPARE(b.voix.dites, QStringList{QStringLiteral("1 fois 7")});
    b.repondre(2);
    b.repondre(1);
    QCOMPARE(b.voix.dites, QStringList({QStringLiteral("1 fois 7"), QStringLiteral("Faux"),
                                        QStringLiteral("Juste ! 1 fois 7")}));
    b.cliquerMenu(QStringLiteral("mnuSons"));
    b.repondre(1);
    QCOMPARE(b.voix.dites.last(), QStringLiteral("1 fois 7"));
    QCOMPARE(b.sons.clips, std::vector<Clip>{Clip::BonneReponse});
    for (int i = 0; i < 17; ++i)
        b.repondre(1);
    QVERIFY2(b.voix.dites.last().startsWith(QStringLiteral("Bilan : ")), qPrintable(b.voix.dites.last()));
    QCOMPARE(b.voix.dites.size(), 21);
    // The score still being read when "Bravo !" opens: its clip waits for the end of it.
    b.voix.parle = true;
    b.fenetre->Timer2_Timer();
    QVERIFY(essais::fenetreVisible(QStringLiteral("frmBravo")));
    QCOMPARE(b.sons.clips.back(), Clip::BonneReponse);
    b.voix.finirParole();
    QCOMPARE(b.sons.clips.back(), Clip::Bravo);
    // "Grand écran" would make a new window: out of reach during a game only.
    QVERIFY(b.entree(QStringLiteral("mnuGrandEcran"))->isEnabled());
    b.cliquerJouer();
    QVERIFY(!b.entree(QStringLiteral("mnuGrandEcran"))->isEnabled());
    essais::effacerReglages();
}

void TestPartieTabulo4::finDePartiePourUnLecteurDEcran()
{
    // Guards what a screen reader meets at a game's end: the facts to review are told the moment
    // they appear, and the five answer buttons, empty and switched off, are out of the tab order
    // until the next game brings their numbers back.
    BancTabulo4 b(avecEleve());
    b.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
    // The notification a screen reader speaks is the announcement widget shown again, named
    // by its message.
    auto *annonce = b.controle(QStringLiteral("Annonce"));
    b.cliquerTable(7);
    b.partie(2, 30);
    for (int tick = 1; tick <= 2; ++tick)
        b.fenetre->Timer3_Timer();
    CompteEvenements montree(QEvent::Show);
    annonce->installEventFilter(&montree);
    b.fenetre->Timer3_Timer();
    QVERIFY(b.visible(QStringLiteral("lblARevoir")));
    QCOMPARE(montree.nombre, 1);
    QCOMPARE(annonce->accessibleName(), b.texte(QStringLiteral("lblARevoir")));
    QVERIFY(annonce->accessibleName().startsWith(QStringLiteral("À revoir")));

    for (int N = 1; N <= 5; ++N) {
        QVERIFY(!b.bouton(N)->isEnabled() && b.bouton(N)->text().isEmpty());
        QCOMPARE(b.bouton(N)->focusPolicy(), Qt::NoFocus);
        QVERIFY(!QAccessible::queryAccessibleInterface(b.bouton(N))->state().focusable);
    }
    // Tab goes round the controls still in use, never through an answer button.
    b.jouer()->setFocus();
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(!QApplication::focusWidget()->objectName().startsWith(QStringLiteral("cmdNombre")),
                 qPrintable(QApplication::focusWidget()->objectName()));
    }
    b.cliquerJouer();
    for (int N = 1; N <= 5; ++N)
        QCOMPARE(b.bouton(N)->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(QApplication::focusWidget(), b.bouton(1));
}

void TestPartieTabulo4::nouvellePartieAvantLaFenetreDeFin()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(8);
    b.partie(0, 20);
    QVERIFY(b.minuterie("Timer2")->isActive());
    // "&Rejouer" within the first second: the timer stops before its first tick.
    b.cliquerJouer();
    QVERIFY(!b.minuterie("Timer2")->isActive());
    QTest::qWait(1300);
    QVERIFY(!essais::fenetreVisible(QStringLiteral("frmBravo")));
    QVERIFY(b.sons.clips.empty());
}

void TestPartieTabulo4::nouvellePartieFermeLaFenetreAffichee()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(8);
    b.partie(0, 20);
    b.fenetre->Timer2_Timer();
    QVERIFY(essais::fenetreVisible(QStringLiteral("frmBravo")));
    b.cliquerJouer();
    QVERIFY(!essais::fenetreVisible(QStringLiteral("frmBravo")));

    b.partie(4, 20);
    b.fenetre->Timer3_Timer();
    QVERIFY(essais::fenetreVisible(QStringLiteral("frmFin")));
    b.cliquerTable(8);
    b.cliquerJouer();
    QVERIFY(!essais::fenetreVisible(QStringLiteral("frmFin")));
}

void TestPartieTabulo4::resultatNonEnregistre_data()
{
    QTest::addColumn<QString>("joueur");
    QTest::addColumn<bool>("dossierFaits"); // a folder stands where the facts file would go
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("fichiers"); // the files afterwards

    const QStringList rien = {QStringLiteral("CLASSES.txt"), QStringLiteral("DEFAUT.txt")};
    const QString lesDeux = QStringLiteral("Le résultat de la partie et ses réponses n'ont pas pu être enregistrés.");
    QTest::newRow("a name that cannot be a file name") << QStringLiteral("a/b") << false << lesDeux << rien;
    QTest::newRow("a name whose results would land in the class register")
        << QStringLiteral("classes") << false << lesDeux << rien;
    QTest::newRow("a name whose results would land in another student's facts")
        << QStringLiteral("Zoé.faits") << false << lesDeux << rien;
    QTest::newRow("the facts file cannot be written: the result line is stored")
        << QStringLiteral("Zoé") << true << QStringLiteral("Les réponses de la partie n'ont pas pu être enregistrées.")
        << rien + QStringList{QStringLiteral("Zoé.txt")};
}

void TestPartieTabulo4::resultatNonEnregistre()
{
    // Guards a game whose files cannot be written: the whole end of the game
    // runs, then one Erreur box says what was lost, and no other file is
    // touched.
    QFETCH(QString, joueur);
    QFETCH(bool, dossierFaits);
    QFETCH(QString, message);
    QFETCH(QStringList, fichiers);
    QVERIFY(essais::ecrireOctets(QStringLiteral("CLASSES.txt"), "CM1\r\n"));
    if (dossierFaits)
        QVERIFY(QDir().mkdir(QStringLiteral("Zoé.faits.txt")));
    BancTabulo4 b(avecEleve());
    b.cliquerTable(3);
    // Only a damaged register could hold such a name.
    b.fenetre->setNomEleve(joueur);
    QString legendeJouer;
    bool bilanVisible = false;
    b.boites.pendantAttente = [&](const essais::MessageAffiche &) {
        legendeJouer = b.jouer()->text();
        bilanVisible = b.visible(QStringLiteral("lblBil"));
    };
    b.partie(0, 20);
    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.messages[0].style, StyleMessage::Erreur);
    QCOMPARE(b.boites.messages[0].titre, QStringLiteral("Erreur"));
    QCOMPARE(b.boites.messages[0].invite, message);
    // The whole end of the game had run when the box came up.
    QCOMPARE(legendeJouer, QStringLiteral("&Rejouer"));
    QVERIFY(bilanVisible);
    QVERIFY(b.minuterie("Timer2")->isActive());
    QCOMPARE(QDir().entryList(QDir::Files), fichiers);
    QFile classes(QStringLiteral("CLASSES.txt"));
    QVERIFY(classes.open(QIODevice::ReadOnly));
    QCOMPARE(classes.readAll(), QByteArray("CM1\r\n"));
}

namespace {

// The data files on a server that stopped answering: every call blocks
// until it is resumed (relancer()), then the game is stored as the program
// stores it.
class SauvegardeSuspendue : public SauvegardePartie
{
public:
    QString enregistrer(const Changements &changements) override
    {
        {
            std::unique_lock verrou(m_garde);
            m_signal.wait(verrou, [this] { return m_relance; });
        }
        return SauvegardePartie::enregistrer(changements);
    }
    void relancer()
    {
        {
            const std::lock_guard verrou(m_garde);
            m_relance = true;
        }
        m_signal.notify_all();
    }

private:
    std::mutex m_garde;
    std::condition_variable m_signal;
    bool m_relance = false;
};

} // namespace

void TestPartieTabulo4::dossierQuiNeRepondPas_data()
{
    QTest::addColumn<bool>("dossierFaits"); // a folder stands where the facts file would go
    QTest::addColumn<QString>("message");
    QTest::newRow("tout enregistré au retour") << false << QString();
    QTest::newRow("réponses refusées au retour")
        << true << QStringLiteral("Les réponses de la partie n'ont pas pu être enregistrées.");
}

void TestPartieTabulo4::dossierQuiNeRepondPas()
{
    // Guards the end of a game while the class folder does not answer (the
    // school's server stopped): the window answers throughout, the end of
    // the game runs, the wait cursor shows, and after a few seconds a line
    // says the game will be kept once the folder answers. Once it does, the
    // record is written, or the Erreur box says what was not: never both,
    // never neither.
    QFETCH(bool, dossierFaits);
    QFETCH(QString, message);
    if (dossierFaits)
        QVERIFY(QDir().mkdir(QStringLiteral("Zoé.faits.txt")));
    auto suspendue = std::make_unique<SauvegardeSuspendue>();
    SauvegardeSuspendue &serveur = *suspendue;
    OptionsBanc options = avecEleve();
    options.sauvegarde = std::move(suspendue);
    BancTabulo4 b(std::move(options));
    // Resumed before the window goes, which waits for its game, whatever
    // fails here.
    const auto toujoursRelance = qScopeGuard([&serveur] { serveur.relancer(); });
    b.cliquerTable(7);
    QElapsedTimer horloge;
    horloge.start();
    b.partie(0, 61);
    const qint64 finPartie = horloge.elapsed();
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Rejouer"));
    QVERIFY(b.visible(QStringLiteral("lblBil")));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(!b.visible(QStringLiteral("lblAttenteDossier")));

    // The window's thread runs its events all along: no gap of 100 ms
    // between the ticks of a short timer, until the line shows.
    qint64 plusLongTrou = 0;
    QElapsedTimer depuisTic;
    depuisTic.start();
    QTimer tic;
    tic.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tic, &QTimer::timeout, [&] { plusLongTrou = std::max(plusLongTrou, depuisTic.restart()); });
    tic.start(10);
    QTRY_VERIFY_WITH_TIMEOUT(b.visible(QStringLiteral("lblAttenteDossier")), 6000);
    const qint64 ligne = horloge.elapsed() - finPartie;
    // The "Bravo !" or "Fin" window opens meanwhile.
    b.minuterie("Timer2")->isActive() ? b.fenetre->Timer2_Timer() : b.fenetre->Timer3_Timer();
    QTest::qWait(300);
    tic.stop();
    QVERIFY2(plusLongTrou < 100, qPrintable(QString::number(plusLongTrou)));
    QVERIFY2(ligne >= 2800, qPrintable(QString::number(ligne)));
    QVERIFY(b.texte(QStringLiteral("lblAttenteDossier")).contains(QStringLiteral("dossier de la classe ne répond pas")));
    QVERIFY(!QFile::exists(QStringLiteral("Zoé.txt")));
    QVERIFY(b.boites.messages.isEmpty());
    b.capture(QStringLiteral("Tabulo4-dossier-attendu.png"));

    serveur.relancer();
    QTRY_VERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!b.visible(QStringLiteral("lblAttenteDossier")));
    const QByteArray enregistrement = essais::octetsDe(QStringLiteral("Zoé.txt"));
    QVERIFY2(enregistrement.startsWith(" 7    20 ") && enregistrement.endsWith("61   13/12/2026\r\n\r\n"),
             enregistrement.constData());
    if (message.isEmpty()) {
        QVERIFY(b.boites.messages.isEmpty());
        QVERIFY(QFile::exists(QStringLiteral("Zoé.faits.txt")));
    } else {
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages[0].style, StyleMessage::Erreur);
        QCOMPARE(b.boites.messages[0].titre, QStringLiteral("Erreur"));
        QCOMPARE(b.boites.messages[0].invite, message);
    }
}

void TestPartieTabulo4::serveurArreteEnFinDePartie()
{
    // The same on a real share: the class folder on Samba through smbnetfs,
    // the whole server stopped (SIGSTOP) just before the game's last answer
    // and resumed 15 s later. Prints the figures: when the wait cursor, the
    // line and the "Bravo !" or "Fin" window came after the last answer,
    // and when the record was on the share after the server came back.
    // TABULO_PARTAGE_FENETRE names an empty folder of the share,
    // TABULO_GROUPE_SERVEUR the server's process group (partage.sh gives
    // both); TABULO_ARRET_SERVEUR the stop in ms.
    const QString partage = qEnvironmentVariable("TABULO_PARTAGE_FENETRE");
    const pid_t groupe = pid_t(qEnvironmentVariableIntValue("TABULO_GROUPE_SERVEUR"));
    if (partage.isEmpty() || groupe <= 1)
        QSKIP("needs a share and its server (TABULO_PARTAGE_FENETRE, TABULO_GROUPE_SERVEUR): partage.sh gives them");
    bool lu = false;
    int arret = qEnvironmentVariableIntValue("TABULO_ARRET_SERVEUR", &lu);
    if (!lu)
        arret = 15000;
    QVERIFY(QDir::setCurrent(partage));
    {
        BancTabulo4 b(avecEleve());
        b.cliquerTable(7);
        b.cliquerJouer();
        b.secondes(61);
        for (int i = 0; i < 19; ++i)
            b.repondre(1);
        QVERIFY(!QGuiApplication::overrideCursor());
        // Resumed before the window goes, which waits for its game, whatever
        // fails here.
        const auto toujoursRelance = qScopeGuard([groupe] { ::kill(-groupe, SIGCONT); });
        QCOMPARE(::kill(-groupe, SIGSTOP), 0);
        QElapsedTimer horloge;
        horloge.start();
        // Resumed whatever this test does meanwhile.
        QTimer relance;
        relance.setTimerType(Qt::PreciseTimer);
        relance.setSingleShot(true);
        QObject::connect(&relance, &QTimer::timeout, [groupe] { ::kill(-groupe, SIGCONT); });
        relance.start(arret);
        b.repondre(1);
        const qint64 curseur = QGuiApplication::overrideCursor() ? horloge.elapsed() : -1;
        qint64 plusLongTrou = 0, quandTrou = 0, ligne = -1, fin = -1, enregistre = -1;
        QElapsedTimer depuisTic;
        depuisTic.start();
        QTimer tic;
        tic.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tic, &QTimer::timeout, [&] {
            if (const qint64 trou = depuisTic.restart(); trou > plusLongTrou) {
                plusLongTrou = trou;
                quandTrou = horloge.elapsed();
            }
            if (ligne < 0 && b.visible(QStringLiteral("lblAttenteDossier")))
                ligne = horloge.elapsed();
            if (fin < 0 && (essais::fenetreVisible(QStringLiteral("frmFin")) || essais::fenetreVisible(QStringLiteral("frmBravo"))))
                fin = horloge.elapsed();
            if (enregistre < 0 && !QGuiApplication::overrideCursor())
                enregistre = horloge.elapsed();
        });
        tic.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(enregistre >= 0, arret + 60000);
        tic.stop();
        relance.stop();
        ::kill(-groupe, SIGCONT);
        qInfo("server stopped %d ms: wait cursor %lld ms after the last answer, the line %lld ms, \"Bravo !\" or "
              "\"Fin\" %lld ms, the game stored %lld ms (%lld ms after the server came back); the longest the window "
              "did not answer: %lld ms, %lld ms after the last answer",
              arret, curseur, ligne, fin, enregistre, enregistre - arret, plusLongTrou, quandTrou);
        QVERIFY(curseur >= 0 && curseur < 200);
        QVERIFY(ligne >= 2800 && ligne < arret);
        QVERIFY(fin >= 0 && fin < 3000);
        QVERIFY(enregistre >= arret);
        QVERIFY2(plusLongTrou < 100, qPrintable(QString::number(plusLongTrou)));
        QVERIFY(b.boites.messages.isEmpty());
        const QByteArray enregistrement = essais::octetsDe(QStringLiteral("Zoé.txt"));
        QVERIFY2(enregistrement.startsWith(" 7    20 ") && enregistrement.endsWith("61   13/12/2026\r\n\r\n"),
                 enregistrement.constData());
    }
    QVERIFY(QDir::setCurrent(m_dossier->chemin()));
}

QTEST_MAIN(TestPartieTabulo4)
#include "tst_partie_tabulo4.moc"
