// SPDX-License-Identifier: GPL-3.0-or-later
// The game rules without any window: the main window's opening, the table choice and the start
// of a game, the question draw, the judgement, the end of a game with its score and result
// record. Each operation's display changes are applied to a stand-in for the main window's
// screen, and the tests check what the child would see there.

#include "JeuEssai.h"
#include "Revision.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tabulo;
using namespace tabulo::essais;

class TstPartie : public QObject
{
    Q_OBJECT

private slots:
    void ouverture();
    void choixDeTable_data();
    void choixDeTable();
    void debutDePartie();
    void dialogueEleves();
    void nouvelleQuestion_data();
    void nouvelleQuestion();
    void casParticuliersDesBoutons();
    void melange_data();
    void melange();
    void melangeAtteintToutesLesPermutations();
    void bilan_data();
    void bilan();
    void focusApresUneReponseFausse_data();
    void focusApresUneReponseFausse();
    void reponseAvantLaVingtieme_data();
    void reponseAvantLaVingtieme();
    void partieComplete_data();
    void partieComplete();
    void initPartieApresUnePartie();
    void entreesHorsLimitesIgnorees();
    void sourcesDuSysteme();
};

void TstPartie::ouverture()
{
    // Guards the window's opening, also after a finished game: seeding, zeroed counters, and every
    // control in its start state, nothing to click but the menus left on.
    Jeu jeu;
    jeu.commencer();
    jouer(jeu, fois(20, 'J'), 30);
    jeu.partie.TopTimer2();
    QVERIFY(jeu.etat().TopsBravo > 0);

    const int semisAvant = jeu.hasard->semis;
    EcranPartie ecran;
    ecran.appliquer(jeu.partie.DemarrageJeu());
    const EtatPartie &e = jeu.etat();
    QCOMPARE(jeu.hasard->semis, semisAvant + 1);
    QCOMPARE(e.NombreB, 0);
    QCOMPARE(e.NbJustes, 0);
    QCOMPARE(e.NbFaux, 0);
    QCOMPARE(e.TopsBravo, 0);
    QCOMPARE(e.TopsFin, 0);
    QCOMPARE(e.TopsRayon, 0);
    QCOMPARE(e.NbSecondes, 30); // only a table choice or a new game zeroes the clock

    for (int L = 1; L <= 5; ++L) {
        QVERIFY(ecran.montre(Controle::Line, L));
        QCOMPARE(ecran.couleur(Controle::Line, L), couleurRepos);
        QVERIFY(ecran.inactif(Controle::cmdNombre, L));
    }
    for (Controle c : {Controle::Timer1, Controle::Timer2, Controle::Timer3, Controle::cmdJouer, Controle::ListeTables})
        QVERIFY(ecran.inactif(c));
    QVERIFY(!ecran.touche(Controle::Rayon)); // it runs from the window's creation
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100,
                       Controle::lblChoixTable, Controle::lblChoixResultat, Controle::lblResultFaux})
        QVERIFY(ecran.cache(c));
    QVERIFY(ecran.montre(Controle::lblChangElev));
    QVERIFY(ecran.actif(Controle::mnuEntChoixNomElev));
    for (Controle c : {Controle::mnuLectResultElevChoisi, Controle::mnuImpResultElevChoisi,
                       Controle::mnuResultatsEleves, Controle::mnuImpResultatsEleves,
                       Controle::mnuSupResultElevChoisi, Controle::mnuSuppResultatsEleves,
                       Controle::mnuEleveDefaut, Controle::mnuEnleverEleveDefaut})
        QVERIFY(ecran.inactif(c));
    QVERIFY(ecran.sons.empty() && ecran.resultats.empty());
}

void TstPartie::choixDeTable_data()
{
    QTest::addColumn<int>("avant"); // the table of a finished game first, 0 for none
    QTest::addColumn<int>("table");
    QTest::newRow("first choice") << 0 << 7;
    QTest::newRow("the same table after a game") << 3 << 3;
    QTest::newRow("another table after a game") << 3 << 9;
}

void TstPartie::choixDeTable()
{
    // Guards the choice of a table, the same one after a game included: the caption, the table's
    // reference window hidden and its menu entry off, the question emptied, the figures back to 0,
    // "&Jouer" at 20 points and usable; no timer and no answer button touched.
    QFETCH(int, avant);
    QFETCH(int, table);
    Jeu jeu;
    jeu.montrer(jeu.partie.DemarrageJeu());
    if (avant != 0) {
        jeu.montrer(jeu.partie.ChoisirTable(avant));
        jeu.rejouer();
        jouer(jeu, fois(20, 'J'), 95);
    }

    EcranPartie ecran;
    ecran.appliquer(jeu.partie.ChoisirTable(table));
    const EtatPartie &e = jeu.etat();
    QCOMPARE(e.NombreB, table);
    QCOMPARE(e.NbJustes, 0);
    QCOMPARE(e.NbFaux, 0);
    QCOMPARE(e.NbSecondes, 0);
    QCOMPARE(e.Bilan, avant != 0 ? 98 : 0); // the last game's, until the next one ends

    QCOMPARE(ecran.texte(Controle::Tabulo4),
             QStringLiteral("Tabulo - Tables de multiplication     Table de multiplication de %1").arg(table));
    QCOMPARE(QString::fromStdString(legendeTable(table)), QStringLiteral("Table de multiplication de %1").arg(table));
    for (int N = 2; N <= 9; ++N) {
        QCOMPARE(ecran.cache(Controle::Table, N), N == table);
        QCOMPARE(ecran.touche(Controle::Table, N), N == table);
        QCOMPARE(ecran.actif(Controle::mnuTable, N), N != table);
    }
    QCOMPARE(ecran.texte(Controle::lblNombreB), QString::number(table));
    QCOMPARE(ecran.texte(Controle::lblNombreA), QString());
    QCOMPARE(ecran.boutons(), QStringList(5, QString()));
    verifierFiguresAZero(ecran);
    QCOMPARE(ecran.texte(Controle::cmdJouer), QStringLiteral("&Jouer"));
    QCOMPARE(ecran.police(Controle::cmdJouer), 20);
    QVERIFY(ecran.actif(Controle::cmdJouer));
    for (Controle c : {Controle::Rayon, Controle::Timer1, Controle::Timer2, Controle::Timer3, Controle::ListeTables})
        QVERIFY(!ecran.touche(c));
    for (int N = 1; N <= 5; ++N)
        QVERIFY(!ecran.actif(Controle::cmdNombre, N) && !ecran.inactif(Controle::cmdNombre, N));
}

void TstPartie::debutDePartie()
{
    // Guards the click on "&Jouer": the player's name taken then, the first question, the clock
    // started, and what a game locks (the student entry and the teacher's, but printing all results)
    // while the menu of reference tables stays as the choice left it.
    Jeu jeu;
    jeu.montrer(jeu.partie.DemarrageJeu());
    jeu.montrer(jeu.partie.ChoisirTable(4));
    EcranPartie &ecran = jeu.ecran;
    ecran = EcranPartie();
    jeu.montrer(jeu.partie.Jouer("Léo"));

    QCOMPARE(jeu.etat().NomJoueur, std::string("Léo"));
    QCOMPARE(jeu.etat().NombreB, 4);
    verifierQuestion(jeu);
    QVERIFY(jeu.partie.partieEnCours());
    // The keys go to the first answer and the question is told.
    QCOMPARE(ecran.focus, std::pair(Controle::cmdNombre, 1));
    QCOMPARE(ecran.annonces, QStringList{ecran.texte(Controle::Question)});
    QVERIFY(ecran.inactif(Controle::cmdJouer));
    QVERIFY(ecran.actif(Controle::Timer1));
    QVERIFY(ecran.inactif(Controle::Timer2) && ecran.inactif(Controle::Timer3));
    QVERIFY(ecran.ferme(Controle::frmBravo) && ecran.ferme(Controle::frmFin));
    QVERIFY(ecran.inactif(Controle::ListeTables));
    QVERIFY(ecran.cache(Controle::lblChangElev));
    QVERIFY(ecran.cache(Controle::lblChoixTable));
    QVERIFY(ecran.montre(Controle::lblChoixResultat));
    QVERIFY(ecran.cache(Controle::lblResultFaux));
    for (int L = 1; L <= 5; ++L)
        QVERIFY(ecran.montre(Controle::Line, L));
    for (Controle c : {Controle::mnuEntChoixNomElev, Controle::mnuLectResultElevChoisi,
                       Controle::mnuImpResultElevChoisi, Controle::mnuResultatsEleves,
                       Controle::mnuSupResultElevChoisi, Controle::mnuSuppResultatsEleves,
                       Controle::mnuEleveDefaut, Controle::mnuEnleverEleveDefaut})
        QVERIFY(ecran.inactif(c));
    QVERIFY(!ecran.touche(Controle::mnuImpResultatsEleves));
    // The drilled table's reference stays out of reach; the others as the choice left them.
    QVERIFY(ecran.inactif(Controle::mnuTable, 4));
    QVERIFY(ecran.cache(Controle::Table, 4));
    for (int N = 2; N <= 9; ++N)
        QVERIFY(N == 4 || !ecran.touche(Controle::mnuTable, N));
    verifierFiguresAZero(ecran);

    // "&Rejouer" after the end, which opened every entry: the drilled table's is off again, and its
    // window, opened meanwhile, is hidden.
    jouer(jeu, fois(20, 'J'), 30);
    QVERIFY(ecran.actif(Controle::mnuTable, 4));
    ChangementAffichage ouvrirLaTable4{};
    ouvrirLaTable4.controle = Controle::Table;
    ouvrirLaTable4.action = Action::Montrer;
    ouvrirLaTable4.indice = 4;
    ecran.appliquer({ouvrirLaTable4});
    jeu.montrer(jeu.partie.Jouer("Léo"));
    QVERIFY(ecran.inactif(Controle::mnuTable, 4));
    QVERIFY(ecran.cache(Controle::Table, 4));
    for (int N = 2; N <= 9; ++N)
        QVERIFY(N == 4 || ecran.actif(Controle::mnuTable, N));
}

void TstPartie::dialogueEleves()
{
    // Guards what the student dialog asks of the main window after a game: its opening empties the
    // figures and hides the score without touching the game; its OK turns "&Rejouer" back into
    // "&Jouer" at 20 points and leaves the button usable.
    Jeu jeu;
    jeu.commencer(5);
    jouer(jeu, fois(20, 'J'), 40);
    const EtatPartie avant = jeu.etat();

    jeu.montrer(Partie::EffacerAffichagePartie());
    const EcranPartie &ecran = jeu.ecran;
    for (Controle jauge : {Controle::ProgressBar1, Controle::ProgressBar2, Controle::ProgressBar3})
        QCOMPARE(ecran.valeur(jauge), 0);
    for (Controle c : {Controle::RepJ, Controle::TotalRep, Controle::lblNbMin, Controle::lblNbS})
        QCOMPARE(ecran.texte(c), QString());
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100})
        QVERIFY(ecran.cache(c));
    QCOMPARE(ecran.texte(Controle::cmdJouer), QStringLiteral("&Rejouer"));
    QCOMPARE(jeu.etat().NbJustes, avant.NbJustes);
    QCOMPARE(jeu.etat().Bilan, avant.Bilan);

    jeu.montrer(Partie::RemettreJouer());
    QCOMPARE(ecran.texte(Controle::cmdJouer), QStringLiteral("&Jouer"));
    QCOMPARE(ecran.police(Controle::cmdJouer), 20);
    QVERIFY(ecran.actif(Controle::cmdJouer));
}

void TstPartie::nouvelleQuestion_data()
{
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("A");
    for (int B = 2; B <= 9; ++B)
        for (int A = 1; A <= 9; ++A)
            QTest::addRow("%d x %d", A, B) << B << A;
}

void TstPartie::nouvelleQuestion()
{
    // Guards the question: the drawn A, five different values of the four wrong kinds plus the
    // product, exactly six draws, and A and the values on screen with every button usable.
    QFETCH(int, B);
    QFETCH(int, A);
    Jeu jeu;
    jeu.partie.DemarrageJeu();
    jeu.partie.ChoisirTable(B);
    jeu.hasard->ajouter({(A - 0.5) / 9, 0.7, 0.1, 0.5, 0.9, 0.3});
    // Buttons switched off by wrong answers come back.
    jeu.ecran.appliquer(Changements{ChangementAffichage{Controle::cmdNombre, Action::Desactiver, 2, 0, {}, {}}});

    jeu.montrer(jeu.partie.NouvelleQuestion());
    const EtatPartie &e = jeu.etat();

    QCOMPARE(jeu.hasard->tirages, 6);
    QCOMPARE(e.NombreA, A);
    std::multiset<int> valeurs(e.Choix.begin() + 1, e.Choix.end());
    QCOMPARE(valeurs, (std::multiset<int>{B * A, B * A + 1, B * A + 10, B * (A + 1), B * (A - 1)}));
    QCOMPARE(std::set<int>(valeurs.begin(), valeurs.end()).size(), std::size_t(5));
    QCOMPARE(std::count(e.Choix.begin() + 1, e.Choix.end(), B * A), 1);
    verifierQuestion(jeu);
}

void TstPartie::casParticuliersDesBoutons()
{
    // Guards the two ends of the value range: "0" when A is 1, and 81, 82, 91, 90, 72 for 9 x 9.
    Jeu jeu;
    jeu.partie.ChoisirTable(2);
    jeu.hasard->ajouter({0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    jeu.montrer(jeu.partie.NouvelleQuestion());
    QCOMPARE(jeu.ecran.boutons(), (QStringList{"2", "3", "12", "4", "0"}));

    jeu.partie.ChoisirTable(9);
    jeu.hasard->ajouter({0.99, 0.0, 0.0, 0.0, 0.0, 0.0});
    jeu.montrer(jeu.partie.NouvelleQuestion());
    QCOMPARE(jeu.ecran.texte(Controle::lblNombreA), QStringLiteral("9"));
    QCOMPARE(jeu.ecran.boutons(), (QStringList{"81", "82", "91", "90", "72"}));
}

void TstPartie::melange_data()
{
    QTest::addColumn<QList<int>>("k");
    QTest::addColumn<QList<int>>("choix");
    // 7 x 4: candidates 28, 29, 38, 35, 21.
    QTest::newRow("always the first left: candidates in order") << QList<int>{1, 1, 1, 1, 1}
                                                                << QList<int>{28, 29, 38, 35, 21};
    QTest::newRow("always the last left: reverse order") << QList<int>{5, 4, 3, 2, 1}
                                                         << QList<int>{21, 35, 38, 29, 28};
    QTest::newRow("removal closes the gap") << QList<int>{3, 1, 3, 1, 1} << QList<int>{38, 28, 21, 29, 35};
}

void TstPartie::melange()
{
    // Guards the shuffle by removal: the k-th of the candidates still left goes to the next button.
    QFETCH(QList<int>, k);
    QFETCH(QList<int>, choix);
    Jeu jeu;
    jeu.partie.ChoisirTable(7);
    jeu.hasard->ajouter({3.5 / 9});
    for (int i = 1; i <= 5; ++i)
        jeu.hasard->ajouter({(k[i - 1] - 0.5) / (6 - i)});
    jeu.partie.NouvelleQuestion();
    const auto &c = jeu.etat().Choix;
    QCOMPARE((QList<int>{c[1], c[2], c[3], c[4], c[5]}), choix);
}

void TstPartie::melangeAtteintToutesLesPermutations()
{
    // Guards that every order of the five buttons can come out: the 120 draw patterns give 120 orders.
    std::set<std::vector<int>> ordres;
    for (int k1 = 1; k1 <= 5; ++k1)
        for (int k2 = 1; k2 <= 4; ++k2)
            for (int k3 = 1; k3 <= 3; ++k3)
                for (int k4 = 1; k4 <= 2; ++k4) {
                    Jeu jeu;
                    jeu.partie.ChoisirTable(7);
                    jeu.hasard->ajouter({3.5 / 9, (k1 - 0.5) / 5, (k2 - 0.5) / 4, (k3 - 0.5) / 3,
                                         (k4 - 0.5) / 2, 0.5});
                    jeu.partie.NouvelleQuestion();
                    const auto &c = jeu.etat().Choix;
                    ordres.insert({c[1], c[2], c[3], c[4], c[5]});
                }
    QCOMPARE(ordres.size(), std::size_t(120));
}

void TstPartie::bilan_data()
{
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<int>("bilan");
    QTest::newRow("20 in 45 s: 102 capped") << 20 << 45 << 100;
    QTest::newRow("20 in 60 s: 101 capped") << 20 << 60 << 100;
    QTest::newRow("20 in 79 s: time term 0") << 20 << 79 << 100;
    QTest::newRow("20 in 80 s") << 20 << 80 << 99;
    QTest::newRow("19 in 60 s") << 19 << 60 << 96;
    QTest::newRow("18 in 61 s: truncated toward zero") << 18 << 61 << 90;
    QTest::newRow("18 in 79 s") << 18 << 79 << 90;
    QTest::newRow("18 in 80 s") << 18 << 80 << 89;
    QTest::newRow("17 in 50 s") << 17 << 50 << 87;
    QTest::newRow("16 in 120 s") << 16 << 120 << 75;
    QTest::newRow("4 in 200 s") << 4 << 200 << 7;
    QTest::newRow("20 in 1079 s") << 20 << 1079 << 0;
    QTest::newRow("20 in 1080 s: no lower bound") << 20 << 1080 << -1;
}

void TstPartie::bilan()
{
    // Guards the score rule: 5 a right answer, a point per full ten seconds from 70 s toward zero, capped at 100.
    QFETCH(int, justes);
    QFETCH(int, secondes);
    QFETCH(int, bilan);
    QCOMPARE(Partie::calculerBilan(justes, secondes), bilan);
}

void TstPartie::focusApresUneReponseFausse_data()
{
    QTest::addColumn<bool>("justeEnBas"); // the right answer on button 5, else on button 1
    QTest::addColumn<QList<int>>("faux");  // wrong buttons clicked in turn
    QTest::addColumn<QList<int>>("focus"); // where the keys go after each
    QTest::newRow("the bottom button wrong: back to the top, not to Quitter")
        << false << QList<int>{5} << QList<int>{1};
    QTest::newRow("down to the next button") << false << QList<int>{2, 3, 4} << QList<int>{3, 4, 5};
    QTest::newRow("buttons already off are skipped")
        << true << QList<int>{4, 1, 2, 3} << QList<int>{5, 2, 3, 5};
}

void TstPartie::focusApresUneReponseFausse()
{
    // Guards the keyboard after a wrong answer: it goes to the next answer still on offer, going
    // round from the bottom to the top, before the wrong button is switched off, so a child's
    // next Space never reaches "&Quitter". Each wrong answer is told as "Faux".
    QFETCH(bool, justeEnBas);
    QFETCH(QList<int>, faux);
    QFETCH(QList<int>, focus);
    Jeu jeu;
    jeu.montrer(jeu.partie.DemarrageJeu());
    jeu.montrer(jeu.partie.ChoisirTable(6));
    // A = 1, then the candidates in order (product on button 1) or reversed (on button 5).
    const double rang = justeEnBas ? 0.99 : 0.0;
    jeu.hasard->ajouter({0.0, rang, rang, rang, rang, 0.0});
    jeu.rejouer();
    QCOMPARE(boutonJuste(jeu.etat()), justeEnBas ? 5 : 1);

    EcranPartie &ecran = jeu.ecran;
    for (qsizetype i = 0; i < faux.size(); ++i) {
        Changements changements = jeu.partie.ClicNombre(faux[i]);
        for (int t = 0; t < 4; ++t) {
            const Changements tic = jeu.partie.TopRayon();
            changements.insert(changements.end(), tic.begin(), tic.end());
        }
        const auto place = [&changements](Action a, int N) {
            return std::find(changements.begin(), changements.end(),
                             ChangementAffichage{Controle::cmdNombre, a, N, 0, {}, {}})
                 - changements.begin();
        };
        QVERIFY(place(Action::Focus, focus[i]) < place(Action::Desactiver, faux[i]));
        jeu.montrer(changements);
        QCOMPARE(ecran.focus, std::pair(Controle::cmdNombre, focus[i]));
        QCOMPARE(ecran.annonces.last(), QStringLiteral("Faux"));
    }
    // A right answer brings the next question, told after the verdict.
    jeu.repondre(boutonJuste(jeu.etat()));
    QCOMPARE(ecran.annonces.last(), QStringLiteral("Juste ! ") + ecran.texte(Controle::Question));
}

void TstPartie::reponseAvantLaVingtieme_data()
{
    QTest::addColumn<bool>("juste");
    QTest::addColumn<bool>("sons");
    QTest::newRow("right, sounds off: silent") << true << false;
    QTest::newRow("right, sounds on: clip") << true << true;
    QTest::newRow("wrong, sounds off: beep") << false << false;
    QTest::newRow("wrong, sounds on: silent") << false << true;
}

void TstPartie::reponseAvantLaVingtieme()
{
    // Guards one judged answer mid-game: counters, sound by the setting, and the screen after it:
    // a right answer brings a fresh question with every line shown, a wrong one switches off its
    // button and hides its line.
    QFETCH(bool, juste);
    QFETCH(bool, sons);
    Jeu jeu;
    jeu.commencer();
    jeu.partie.setSons(sons);
    const EtatPartie &e = jeu.etat();
    const int N = juste ? boutonJuste(e) : boutonsFaux(e).front();
    const QStringList avant = choix(e);
    const int tiragesAvant = jeu.hasard->tirages;

    jeu.repondre(N);

    QCOMPARE(e.NbJustes, juste ? 1 : 0);
    QCOMPARE(e.NbFaux, juste ? 0 : 1);
    QCOMPARE(e.NbReponses, 1);
    QCOMPARE(jeu.hasard->tirages, tiragesAvant + (juste ? 6 : 0));
    const EcranPartie &ecran = jeu.ecran;
    QCOMPARE(ecran.texte(Controle::RepJ), juste ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(ecran.valeur(Controle::ProgressBar1), juste ? 1 : 0);
    QCOMPARE(ecran.texte(Controle::TotalRep), QStringLiteral("1"));
    QCOMPARE(ecran.valeur(Controle::ProgressBar2), 1);
    QVERIFY(ecran.inactif(Controle::ListeTables));
    QVERIFY(ecran.inactif(Controle::Rayon));
    QVERIFY(juste ? ecran.cache(Controle::lblResultFaux) : ecran.montre(Controle::lblResultFaux));
    QCOMPARE(ecran.couleur(Controle::Line, N), couleurRepos);
    if (juste) {
        verifierQuestion(jeu);
        for (int L = 1; L <= 5; ++L)
            QVERIFY(ecran.montre(Controle::Line, L));
    } else {
        QCOMPARE(ecran.boutons(), avant);
        for (int B = 1; B <= 5; ++B) {
            QCOMPARE(ecran.inactif(Controle::cmdNombre, B), B == N);
            QCOMPARE(ecran.cache(Controle::Line, B), B == N);
        }
    }
    std::vector<Action> entendu;
    if (juste && sons)
        entendu.push_back(Action::JouerClip);
    if (!juste && !sons)
        entendu.push_back(Action::Bip);
    QCOMPARE(ecran.sons, entendu);
    // Read aloud: the clip says "juste" to the ear, so the voice goes
    // straight to the next question; without it, the voice says "juste".
    const QString question = ecran.texte(Controle::Question);
    QCOMPARE(ecran.paroles.last(),
             juste ? (sons ? question : QStringLiteral("Juste ! ") + question) : QStringLiteral("Faux"));
    QVERIFY(ecran.resultats.empty());
    QVERIFY(ecran.faits.empty());
}

void TstPartie::partieComplete_data()
{
    QTest::addColumn<QString>("motif");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("sons");
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("bilan");
    QTest::addColumn<int>("jauge");
    QTest::addColumn<bool>("bravo");

    QTest::newRow("20 right in 45 s: 100, reward") << fois(20, 'J') << 45 << false << 20 << 100 << 100 << true;
    QTest::newRow("18 right, 20th right, 61 s: 90, reward")
        << "F" + fois(8, 'J') + "F" + fois(10, 'J') << 61 << true << 18 << 90 << 90 << true;
    QTest::newRow("18 right, 20th wrong, 80 s: 89, end")
        << fois(17, 'J') + "FJF" << 80 << false << 18 << 89 << 89 << false;
    QTest::newRow("four wrong on one question, 120 s: 75")
        << "FFFFJ" + fois(15, 'J') << 120 << true << 16 << 75 << 75 << false;
    QTest::newRow("four wrong on every question: 4 right, 200 s: 7")
        << "FFFFJFFFFJFFFFJFFFFJ" << 200 << false << 4 << 7 << 7 << false;
    QTest::newRow("20 right in 1080 s: -1, empty gauge, end")
        << fois(20, 'J') << 1080 << false << 20 << -1 << 0 << false;
}

void TstPartie::partieComplete()
{
    // Guards a whole game through the rules: the counters on screen after every answer, the end
    // of the game on the 20th whatever it is, the finished game's screen with its score, the
    // window chosen, the sounds heard and the one record stored.
    QFETCH(QString, motif);
    QFETCH(int, secondes);
    QFETCH(bool, sons);
    QFETCH(int, justes);
    QFETCH(int, bilan);
    QFETCH(int, jauge);
    QFETCH(bool, bravo);

    Jeu jeu;
    jeu.commencer();
    jeu.partie.setSons(sons);
    jeu.secondes(secondes);

    const EtatPartie &e = jeu.etat();
    const EcranPartie &ecran = jeu.ecran;
    std::size_t fauxSurLaQuestion = 0;
    int justesVues = 0;
    int fauxVus = 0;
    for (int i = 0; i < motif.size(); ++i) {
        const bool juste = motif[i] == QLatin1Char('J');
        const int N = juste ? boutonJuste(e) : boutonsFaux(e).at(fauxSurLaQuestion++);
        if (juste) {
            fauxSurLaQuestion = 0;
            ++justesVues;
        } else {
            ++fauxVus;
        }
        jeu.repondre(N);

        QCOMPARE(e.NbJustes, justesVues);
        QCOMPARE(e.NbFaux, fauxVus);
        QCOMPARE(e.NbReponses, i + 1);
        QCOMPARE(ecran.texte(Controle::RepJ), QString::number(justesVues));
        QCOMPARE(ecran.valeur(Controle::ProgressBar1), justesVues);
        QCOMPARE(ecran.texte(Controle::TotalRep), QString::number(i + 1));
        QCOMPARE(ecran.valeur(Controle::ProgressBar2), i + 1);
        QCOMPARE(jeu.partie.partieEnCours(), i + 1 < 20);
        if (i + 1 < 20) {
            QVERIFY(ecran.inactif(Controle::ListeTables));
            QVERIFY(juste ? ecran.cache(Controle::lblResultFaux) : ecran.montre(Controle::lblResultFaux));
            QVERIFY(ecran.inactif(Controle::Timer2) && ecran.inactif(Controle::Timer3));
        }
    }

    QCOMPARE(e.NbJustes, justes);
    QCOMPARE(e.NbReponses, 20);
    QCOMPARE(e.NbSecondes, secondes);
    QCOMPARE(e.Bilan, bilan);
    verifierFinDePartie(ecran, bilan, jauge);
    QCOMPARE(ecran.annonces.last(), QStringLiteral("%1 Bilan : %2 sur 100.")
                                        .arg(motif.endsWith(QLatin1Char('J')) ? "Juste !" : "Faux.")
                                        .arg(bilan));
    // Aloud, the last right answer's clip stands for its "juste".
    QCOMPARE(ecran.paroles.last(), sons && motif.endsWith(QLatin1Char('J'))
                                       ? QStringLiteral("Bilan : %1 sur 100.").arg(bilan)
                                       : ecran.annonces.last());
    QCOMPARE(ecran.actif(Controle::Timer2), bravo);
    QCOMPARE(ecran.actif(Controle::Timer3), !bravo);
    const auto clips = std::count(ecran.sons.begin(), ecran.sons.end(), Action::JouerClip);
    const auto bips = std::count(ecran.sons.begin(), ecran.sons.end(), Action::Bip);
    QCOMPARE(int(clips), sons ? justes : 0);
    QCOMPARE(int(bips), sons ? 0 : 20 - justes);
    QCOMPARE(ecran.resultats.size(), std::size_t(1));
    QCOMPARE(ecran.resultats.front(), (ResultatPartie{"Zoé", 7, justes, bilan, secondes, Date{12, 11, 2007}}));
    // The answers go once, at the end, all twenty, dated like the record.
    QCOMPARE(ecran.faits.size(), std::size_t(1));
    QCOMPARE(ecran.faits.front().joueur, std::string("Zoé"));
    const std::vector<ReponseFait> &reponses = ecran.faits.front().reponses;
    QCOMPARE(int(reponses.size()), 20);
    QCOMPARE(int(std::count_if(reponses.begin(), reponses.end(), [](const ReponseFait &r) { return r.juste; })),
             justes);
    for (const ReponseFait &r : reponses) {
        QCOMPARE(r.fait.table, 7);
        QCOMPARE(r.date, (Date{12, 11, 2007}));
    }
}

void TstPartie::initPartieApresUnePartie()
{
    // Guards a new game after a finished one: counters and ticks zeroed, reward timers off and their
    // windows closed, displays reset, and the last game's answers count and score kept until the next answer.
    Jeu jeu;
    jeu.commencer();
    jouer(jeu, fois(20, 'J'), 50);
    jeu.montrer(jeu.partie.TopTimer2());
    QVERIFY(jeu.ecran.ouverte(Controle::frmBravo));
    jeu.partie.ClicNombre(2);

    jeu.montrer(jeu.partie.InitPartie());
    const EtatPartie &e = jeu.etat();
    QCOMPARE(e.NbJustes, 0);
    QCOMPARE(e.NbFaux, 0);
    QCOMPARE(e.NbSecondes, 0);
    QCOMPARE(e.TopsBravo, 0);
    QCOMPARE(e.TopsFin, 0);
    QCOMPARE(e.TopsRayon, 0);
    QCOMPARE(e.NbReponses, 20);
    QCOMPARE(e.Bilan, 100);
    QCOMPARE(e.BoutonChoisi, 2);
    QCOMPARE(e.NombreB, 7);
    QCOMPARE(e.NomJoueur, std::string("Zoé"));

    const EcranPartie &ecran = jeu.ecran;
    QVERIFY(ecran.inactif(Controle::Timer2) && ecran.inactif(Controle::Timer3));
    QVERIFY(ecran.ferme(Controle::frmBravo) && ecran.ferme(Controle::frmFin));
    verifierFiguresAZero(ecran);

    // The first answer of the new game recounts from zero.
    jeu.montrer(jeu.partie.NouvelleQuestion());
    jeu.repondre(boutonsFaux(e).front());
    QCOMPARE(e.NbReponses, 1);
    QCOMPARE(ecran.texte(Controle::TotalRep), QStringLiteral("1"));
}

void TstPartie::entreesHorsLimitesIgnorees()
{
    // Guards against out-of-range buttons and tables: nothing changes and nothing is shown.
    Jeu jeu;
    jeu.commencer();
    const EtatPartie avant = jeu.etat();
    for (int N : {0, 6, -1}) {
        QVERIFY(jeu.partie.JugerReponse(N).empty());
        QVERIFY(jeu.partie.ClicNombre(N).empty());
    }
    for (int B : {0, 1, 10})
        QVERIFY(jeu.partie.ChoisirTable(B).empty());
    const EtatPartie &apres = jeu.etat();
    QCOMPARE(apres.NombreB, avant.NombreB);
    QCOMPARE(apres.BoutonChoisi, avant.BoutonChoisi);
    QCOMPARE(apres.NbReponses, avant.NbReponses);
    QCOMPARE(apres.TopsRayon, avant.TopsRayon);
}

void TstPartie::sourcesDuSysteme()
{
    // Guards the real sources: draws stay in [0, 1) and spread out, and today's date is a real date.
    auto hasard = hasardHorloge();
    hasard->semer();
    double somme = 0;
    double minimum = 1;
    double maximum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double r = hasard->tirer();
        QVERIFY(r >= 0.0 && r < 1.0);
        somme += r;
        minimum = std::min(minimum, r);
        maximum = std::max(maximum, r);
    }
    QVERIFY(std::abs(somme / n - 0.5) < 0.02);
    QVERIFY(minimum < 0.01 && maximum > 0.99);

    // The answers' clock never goes back.
    auto temps = horlogeMonotone();
    std::int64_t avant = temps->millisecondes();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t maintenant = temps->millisecondes();
        QVERIFY(maintenant >= avant);
        avant = maintenant;
    }

    const Date d = dateSysteme()->aujourdhui();
    QVERIFY(d.jour >= 1 && d.jour <= 31);
    QVERIFY(d.mois >= 1 && d.mois <= 12);
    QVERIFY(d.annee >= 2024);
}

QTEST_APPLESS_MAIN(TstPartie)
#include "tst_partie.moc"
