// SPDX-License-Identifier: GPL-3.0-or-later
// The ticks of a game without any window: the ray that follows a click and the judgement at its
// fourth tick, clicks during that animation, the clock, and the reward and end windows opened and
// closed by their timers.

#include "JeuEssai.h"
#include "Revision.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tabulo;
using namespace tabulo::essais;

class TstAnimation : public QObject
{
    Q_OBJECT

private slots:
    void rayonAvantLePremierClic();
    void rayonQuatreEtapes();
    void clicPendantAnimation_data();
    void clicPendantAnimation();
    void horloge_data();
    void horloge();
    void fenetresBravoEtFin_data();
    void fenetresBravoEtFin();
};

void TstAnimation::rayonAvantLePremierClic()
{
    // Guards the ray timer running from the window's opening: before any click its ticks only count.
    Jeu jeu;
    jeu.partie.DemarrageJeu();
    for (int i = 0; i < 6; ++i)
        QVERIFY(jeu.partie.TopRayon().empty());
    QCOMPARE(jeu.etat().TopsRayon, 6);
    QCOMPARE(jeu.etat().NbReponses, 0);
}

void TstAnimation::rayonQuatreEtapes()
{
    // Guards the blink of the chosen line: hidden, yellow, hidden, magenta and judged at the fourth tick.
    Jeu jeu;
    jeu.commencer();
    const EtatPartie &e = jeu.etat();
    const EcranPartie &ecran = jeu.ecran;
    const int N = boutonsFaux(e).front();

    jeu.montrer(jeu.partie.ClicNombre(N));
    QVERIFY(ecran.actif(Controle::Rayon));
    QCOMPARE(e.TopsRayon, 0);
    QCOMPARE(e.BoutonChoisi, N);
    jeu.montrer(jeu.partie.TopRayon());
    QVERIFY(ecran.cache(Controle::Line, N));
    jeu.montrer(jeu.partie.TopRayon());
    QVERIFY(ecran.montre(Controle::Line, N));
    QCOMPARE(ecran.couleur(Controle::Line, N), couleurEclair);
    jeu.montrer(jeu.partie.TopRayon());
    QVERIFY(ecran.cache(Controle::Line, N));
    QCOMPARE(e.NbReponses, 0);
    QVERIFY(ecran.actif(Controle::Rayon));

    // The fourth step puts the line back in magenta; the wrong answer then hides it.
    jeu.montrer(jeu.partie.TopRayon());
    QCOMPARE(ecran.couleur(Controle::Line, N), couleurRepos);
    QVERIFY(ecran.cache(Controle::Line, N));
    QVERIFY(ecran.inactif(Controle::Rayon));
    QVERIFY(ecran.inactif(Controle::cmdNombre, N));
    QCOMPARE(e.NbReponses, 1);
}

void TstAnimation::clicPendantAnimation_data()
{
    QTest::addColumn<int>("topsAvantSecondClic");
    QTest::addColumn<bool>("memeBouton");
    QTest::newRow("other button before any tick") << 0 << false;
    QTest::newRow("other button after the yellow step") << 2 << false;
    QTest::newRow("other button after the third step") << 3 << false;
    QTest::newRow("same button after the third step restarts it") << 3 << true;
}

void TstAnimation::clicPendantAnimation()
{
    // Guards a click during an animation: it restarts the ray for the clicked button, the first click
    // is never judged and only one answer counts; the interrupted line keeps the step it was left at.
    QFETCH(int, topsAvantSecondClic);
    QFETCH(bool, memeBouton);
    Jeu jeu;
    jeu.commencer();
    const EtatPartie &e = jeu.etat();
    const EcranPartie &ecran = jeu.ecran;
    const int premier = boutonsFaux(e).front();
    const int second = memeBouton ? premier : boutonJuste(e);

    jeu.montrer(jeu.partie.ClicNombre(premier));
    for (int t = 0; t < topsAvantSecondClic; ++t)
        jeu.montrer(jeu.partie.TopRayon());
    const int couleurLaissee = ecran.couleur(Controle::Line, premier);
    jeu.montrer(jeu.partie.ClicNombre(second));
    QCOMPARE(e.TopsRayon, 0);
    QCOMPARE(e.BoutonChoisi, second);

    jeu.montrer(jeu.partie.TopRayon());
    QVERIFY(ecran.cache(Controle::Line, second));
    jeu.montrer(jeu.partie.TopRayon());
    jeu.montrer(jeu.partie.TopRayon());
    QCOMPARE(e.NbReponses, 0);
    jeu.montrer(jeu.partie.TopRayon());
    QCOMPARE(e.NbReponses, 1);
    QCOMPARE(e.NbJustes, memeBouton ? 0 : 1);
    QCOMPARE(e.NbFaux, memeBouton ? 1 : 0);
    QCOMPARE(ecran.couleur(Controle::Line, second), couleurRepos);
    if (!memeBouton) {
        // The right answer shows every line, the interrupted one in the colour it was left in.
        QVERIFY(ecran.montre(Controle::Line, premier));
        QCOMPARE(ecran.couleur(Controle::Line, premier), couleurLaissee);
    }
}

void TstAnimation::horloge_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<int>("jauge");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("resteSecondes");
    QTest::newRow("first tick") << 1 << 1 << "" << "1";
    QTest::newRow("59 s: no minutes yet") << 59 << 59 << "" << "59";
    QTest::newRow("60 s: one minute, seconds back to 0") << 60 << 60 << "1" << "0";
    QTest::newRow("125 s") << 125 << 125 << "2" << "5";
    QTest::newRow("149 s: gauge not yet full") << 149 << 149 << "2" << "29";
    QTest::newRow("150 s: gauge full") << 150 << 150 << "2" << "30";
    QTest::newRow("151 s: gauge held at 150") << 151 << 150 << "2" << "31";
    QTest::newRow("an hour: labels go on counting") << 3600 << 150 << "60" << "0";
}

void TstAnimation::horloge()
{
    // Guards the clock tick: the seconds gauge held at 150, minutes empty below one, seconds 0 to 59.
    QFETCH(int, secondes);
    QFETCH(int, jauge);
    QFETCH(QString, minutes);
    QFETCH(QString, resteSecondes);
    Jeu jeu;
    jeu.commencer();
    jeu.secondes(secondes);
    QCOMPARE(jeu.etat().NbSecondes, secondes);
    QCOMPARE(jeu.ecran.valeur(Controle::ProgressBar3), jauge);
    QCOMPARE(jeu.ecran.texte(Controle::lblNbMin), minutes);
    QCOMPARE(jeu.ecran.texte(Controle::lblNbS), resteSecondes);
}

void TstAnimation::fenetresBravoEtFin_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("bravo");
    QTest::addColumn<QString>("ticks");
    // 18 right answers: 90 at 61 s opens the reward window, 89 at 80 s the end window.
    QTest::newRow("score 90: Bravo shown three ticks, closed at the fourth") << 61 << true << "MMMFF";
    QTest::newRow("score 89: Fin shown two ticks, closed at the third") << 80 << false << "MMFF";
}

void TstAnimation::fenetresBravoEtFin()
{
    // Guards the reward and end timers: which one a score starts, when each opens and closes its
    // window, and that a new game starts their count again.
    QFETCH(int, secondes);
    QFETCH(bool, bravo);
    QFETCH(QString, ticks);
    Jeu jeu;
    jeu.commencer();
    const QString motif = fois(17, 'J') + "FJF";
    jouer(jeu, motif, secondes);
    const Controle minuterie = bravo ? Controle::Timer2 : Controle::Timer3;
    const Controle autre = bravo ? Controle::Timer3 : Controle::Timer2;
    const Controle fenetre = bravo ? Controle::frmBravo : Controle::frmFin;
    QVERIFY(jeu.ecran.actif(minuterie));
    QVERIFY(jeu.ecran.inactif(autre));

    for (int partie = 0; partie < 2; ++partie) {
        for (const QChar t : ticks) {
            jeu.montrer(bravo ? jeu.partie.TopTimer2() : jeu.partie.TopTimer3());
            QCOMPARE(jeu.ecran.ouverte(fenetre), t == QLatin1Char('M'));
        }
        QVERIFY(!jeu.ecran.ouverte(bravo ? Controle::frmFin : Controle::frmBravo));
        jeu.rejouer();
        jouer(jeu, motif, secondes);
    }
}

QTEST_APPLESS_MAIN(TstAnimation)
#include "tst_animation.moc"
