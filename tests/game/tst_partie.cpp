// The game rules without any window: the main window's opening, the table choice and the start
// of a game, the question draw, the judgement, the end of a game with its score, result record
// and answers, the ray, clock and reward-window ticks, the practice game and the list of the
// facts to revise. Each operation's
// display changes are applied to a stand-in for the main window's screen, and the tests check
// what the child would see there.

#include "DoublesJeu.h"
#include "EcranPartie.h"
#include "Partie.h"
#include "Revision.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tabulo;
using essais::EcranPartie;

namespace {

// The rules, their seams and the screen their changes reach. Later questions vary: after the
// numbers a test gives it, the random source spreads its values.
struct Jeu
{
    explicit Jeu(std::vector<double> tirages = {})
        : Jeu(std::make_unique<essais::HasardFixe>(std::move(tirages), true),
              std::make_unique<essais::DateFixe>(Date{12, 11, 2007}), std::make_unique<essais::TempsFixe>())
    {
    }

    essais::HasardFixe *hasard;
    essais::DateFixe *date;
    essais::TempsFixe *temps;
    Partie partie;
    EcranPartie ecran;

    const EtatPartie &etat() const { return partie.etat(); }
    Changements montrer(Changements changements)
    {
        ecran.appliquer(changements);
        return changements;
    }

    // The window's opening, a table choice, then "&Jouer" with its first question.
    void commencer(int table = 7)
    {
        montrer(partie.DemarrageJeu());
        montrer(partie.ChoisirTable(table));
        rejouer();
    }
    // "&Jouer", or "&Rejouer": the same table again.
    void rejouer() { montrer(partie.Jouer("Zoé")); }
    // A click and the four ticks of the ray, 100 ms apart; the last tick judges.
    void repondre(int N)
    {
        montrer(partie.ClicNombre(N));
        for (int t = 0; t < 4; ++t) {
            temps->ms += 100;
            montrer(partie.TopRayon());
        }
    }
    void secondes(int n)
    {
        for (int s = 0; s < n; ++s)
            montrer(partie.SecondeEcoulee());
    }

private:
    Jeu(std::unique_ptr<essais::HasardFixe> h, std::unique_ptr<essais::DateFixe> d,
        std::unique_ptr<essais::TempsFixe> t)
        : hasard(h.get()), date(d.get()), temps(t.get()), partie(std::move(h), std::move(d), std::move(t))
    {
    }
};

// The draws of one question of the table list, A first: the five candidates
// then stay in order, B × A, B × A + 1, B × A + 10, B × (A + 1), B × (A − 1).
std::vector<double> question(int A)
{
    return {(A - 0.5) / 9, 0, 0, 0, 0, 0};
}

std::vector<double> questions(std::initializer_list<int> nombres)
{
    std::vector<double> tirages;
    for (int A : nombres) {
        const std::vector<double> q = question(A);
        tirages.insert(tirages.end(), q.begin(), q.end());
    }
    return tirages;
}

// "8 × 7 = 56" as the list of facts to revise writes it.
QString fait(int A, int B)
{
    return QStringLiteral("%1\u00A0×\u00A0%2\u00A0=\u00A0%3").arg(A).arg(B).arg(A * B);
}

int boutonJuste(const EtatPartie &e)
{
    for (int N = 1; N <= 5; ++N)
        if (e.Choix[N] == e.NombreB * e.NombreA)
            return N;
    return 0;
}

// The wrong buttons of the current question, top to bottom.
std::vector<int> boutonsFaux(const EtatPartie &e)
{
    std::vector<int> faux;
    for (int N = 1; N <= 5; ++N)
        if (e.Choix[N] != e.NombreB * e.NombreA)
            faux.push_back(N);
    return faux;
}

QStringList choix(const EtatPartie &e)
{
    QStringList textes;
    for (int N = 1; N <= 5; ++N)
        textes << QString::number(e.Choix[N]);
    return textes;
}

// Plays the motif, 'J' a right answer and 'F' a wrong one (the next wrong button of the
// question), with the clock ticked `secondes` times first.
void jouer(Jeu &jeu, const QString &motif, int secondes)
{
    jeu.secondes(secondes);
    std::size_t fauxSurLaQuestion = 0;
    for (const QChar coup : motif) {
        const bool juste = coup == QLatin1Char('J');
        const int N = juste ? boutonJuste(jeu.etat()) : boutonsFaux(jeu.etat()).at(fauxSurLaQuestion++);
        if (juste)
            fauxSurLaQuestion = 0;
        jeu.repondre(N);
    }
}

QString fois(int n, char coup) { return QString(n, QLatin1Char(coup)); }

// The question on screen: A, the five values, every button usable, and the
// whole question as a screen reader reads it.
void verifierQuestion(const Jeu &jeu)
{
    const EcranPartie &e = jeu.ecran;
    QCOMPARE(e.texte(Controle::lblNombreA), QString::number(jeu.etat().NombreA));
    QCOMPARE(e.texte(Controle::Question), QStringLiteral("%1 fois %2").arg(jeu.etat().NombreA).arg(jeu.etat().NombreB));
    QCOMPARE(e.boutons(), choix(jeu.etat()));
    for (int N = 1; N <= 5; ++N)
        QVERIFY(e.actif(Controle::cmdNombre, N));
}

// The figures of a game about to start: counters "0", gauges empty, the
// score hidden, the clock at "0" s.
void verifierFiguresAZero(const EcranPartie &e)
{
    QCOMPARE(e.texte(Controle::RepJ), QStringLiteral("0"));
    QCOMPARE(e.texte(Controle::TotalRep), QStringLiteral("0"));
    for (Controle jauge : {Controle::ProgressBar1, Controle::ProgressBar2, Controle::ProgressBar3})
        QCOMPARE(e.valeur(jauge), 0);
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100})
        QVERIFY(e.cache(c));
    QCOMPARE(e.texte(Controle::lblNbMin), QString());
    QCOMPARE(e.texte(Controle::lblNbS), QStringLiteral("0"));
}

// The screen of a finished game, whatever its score.
void verifierFinDePartie(const EcranPartie &e, int bilan, int jauge)
{
    QCOMPARE(e.texte(Controle::lblNombreA), QString());
    QCOMPARE(e.texte(Controle::Question), QString());
    QCOMPARE(e.boutons(), QStringList(5, QString()));
    for (int N = 1; N <= 5; ++N)
        QVERIFY(e.inactif(Controle::cmdNombre, N));
    QCOMPARE(e.texte(Controle::cmdJouer), QStringLiteral("&Rejouer"));
    QCOMPARE(e.police(Controle::cmdJouer), 16);
    QVERIFY(e.actif(Controle::cmdJouer));
    QCOMPARE(e.texte(Controle::TotalRep), QStringLiteral("20"));
    QCOMPARE(e.valeur(Controle::ProgressBar2), 20);
    QVERIFY(e.inactif(Controle::Timer1));
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100,
                       Controle::lblChangElev, Controle::lblChoixTable})
        QVERIFY(e.montre(c));
    QCOMPARE(e.texte(Controle::lblBil), QString::number(bilan));
    QCOMPARE(e.valeur(Controle::ProgressBar4), jauge);
    QVERIFY(e.cache(Controle::lblChoixResultat));
    QVERIFY(e.cache(Controle::lblResultFaux));
    for (int table = 2; table <= 9; ++table)
        QVERIFY(e.actif(Controle::mnuTable, table));
    QVERIFY(e.actif(Controle::mnuEntChoixNomElev));
    QVERIFY(e.actif(Controle::mnuLectResultElevChoisi));
    QVERIFY(e.inactif(Controle::mnuEleveDefaut));
    QVERIFY(e.inactif(Controle::mnuEnleverEleveDefaut));
    QVERIFY(e.actif(Controle::ListeTables));
}

} // namespace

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
    void rayonAvantLePremierClic();
    void rayonQuatreEtapes();
    void clicPendantAnimation_data();
    void clicPendantAnimation();
    void horloge_data();
    void horloge();
    void fenetresBravoEtFin_data();
    void fenetresBravoEtFin();
    void entreesHorsLimitesIgnorees();
    void reponsesChronometrees();
    void partieDeRevision_data();
    void partieDeRevision();
    void listeARevoir_data();
    void listeARevoir();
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

void TstPartie::rayonAvantLePremierClic()
{
    // Guards the ray timer running from the window's opening: before any click its ticks only count.
    Jeu jeu;
    jeu.partie.DemarrageJeu();
    for (int i = 0; i < 6; ++i)
        QVERIFY(jeu.partie.TopRayon().empty());
    QCOMPARE(jeu.etat().TopsRayon, 6);
    QCOMPARE(jeu.etat().NbReponses, 0);
}

void TstPartie::rayonQuatreEtapes()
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

void TstPartie::clicPendantAnimation_data()
{
    QTest::addColumn<int>("topsAvantSecondClic");
    QTest::addColumn<bool>("memeBouton");
    QTest::newRow("other button before any tick") << 0 << false;
    QTest::newRow("other button after the yellow step") << 2 << false;
    QTest::newRow("other button after the third step") << 3 << false;
    QTest::newRow("same button after the third step restarts it") << 3 << true;
}

void TstPartie::clicPendantAnimation()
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

void TstPartie::horloge_data()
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

void TstPartie::horloge()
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

void TstPartie::fenetresBravoEtFin_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("bravo");
    QTest::addColumn<QString>("ticks");
    // 18 right answers: 90 at 61 s opens the reward window, 89 at 80 s the end window.
    QTest::newRow("score 90: Bravo shown three ticks, closed at the fourth") << 61 << true << "MMMFF";
    QTest::newRow("score 89: Fin shown two ticks, closed at the third") << 80 << false << "MMFF";
}

void TstPartie::fenetresBravoEtFin()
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

void TstPartie::reponsesChronometrees()
{
    // Guards what each judged answer records: its fact, the number clicked,
    // right or wrong, whether it was the first answer to the question, and
    // the time from the question shown to the click, not to the judgement.
    Jeu jeu(questions({8, 6}));
    jeu.temps->ms = 1000;
    jeu.commencer(); // 8 × 7 shown at 1000 ms: 56 57 66 63 49
    const auto cliquerApres = [&jeu](std::int64_t ms, int N) {
        jeu.temps->ms += ms;
        jeu.repondre(N);
    };
    cliquerApres(3120, 2); // 57, judged 400 ms later
    cliquerApres(1350, 3); // 66
    cliquerApres(900, 1);  // 56; 6 × 7 is shown at the judgement
    cliquerApres(2500, 1); // 42
    const std::vector<ReponseFait> attendues = {
        {Date{}, {7, 8}, 57, false, true, 3120},
        {Date{}, {7, 8}, 66, false, false, 3120 + 400 + 1350},
        {Date{}, {7, 8}, 56, true, false, 3120 + 400 + 1350 + 400 + 900},
        {Date{}, {7, 6}, 42, true, true, 2500},
    };
    QCOMPARE(jeu.partie.reponses(), attendues);

    // A click during the ray restarts it: only the last click is judged and timed.
    jeu.montrer(jeu.partie.ClicNombre(boutonsFaux(jeu.etat()).front()));
    jeu.temps->ms += 250;
    jeu.repondre(boutonJuste(jeu.etat()));
    QCOMPARE(jeu.partie.reponses().size(), std::size_t(5));
    QCOMPARE(jeu.partie.reponses().back().millisecondes, 250);
    QVERIFY(jeu.partie.reponses().back().juste);

    // The game's end stores them all, in order, dated; a new game starts a
    // new list.
    jouer(jeu, fois(15, 'J'), 30);
    QCOMPARE(jeu.ecran.faits.size(), std::size_t(1));
    const std::vector<ReponseFait> &stockees = jeu.ecran.faits.front().reponses;
    QCOMPARE(stockees.size(), std::size_t(20));
    QCOMPARE(stockees[3], (ReponseFait{Date{12, 11, 2007}, {7, 6}, 42, true, true, 2500}));
    jeu.rejouer();
    QVERIFY(jeu.partie.reponses().empty());
}

void TstPartie::partieDeRevision_data()
{
    QTest::addColumn<int>("tableAvant"); // chosen in the list before, 0 for none
    QTest::addColumn<QString>("motif");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<int>("bilan");

    QTest::newRow("after table 5, 20 right in 50 s: Bravo") << 5 << fois(20, 'J') << 50 << 100;
    QTest::newRow("no table chosen, 4 wrong, 100 s: Fin") << 0 << "FJFJFJFJ" + fois(12, 'J') << 100 << 77;
}

void TstPartie::partieDeRevision()
{
    // Guards the practice game through the rules: the caption says
    // "Révision", each question shows its own table, drawn from the child's
    // history with the practice choices; it plays and scores like a game of
    // the list, stores its answers and no result record, then gives back
    // the table chosen before.
    QFETCH(int, tableAvant);
    QFETCH(QString, motif);
    QFETCH(int, secondes);
    QFETCH(int, bilan);

    // Only table 7 was ever played: every question is of table 7.
    std::vector<ReponseFait> historique;
    for (int A = 1; A <= 9; ++A)
        historique.push_back(ReponseFait{{1, 3, 2008}, {7, A}, 7 * A + (A == 8), A != 8, true, 2000});

    Jeu jeu;
    jeu.montrer(jeu.partie.DemarrageJeu());
    if (tableAvant != 0)
        jeu.montrer(jeu.partie.ChoisirTable(tableAvant));
    jeu.montrer(jeu.partie.Reviser("Zoé", historique));
    const EcranPartie &ecran = jeu.ecran;
    QCOMPARE(ecran.texte(Controle::Tabulo4), QStringLiteral("Tabulo - Tables de multiplication     Révision"));
    for (int t = 2; t <= 9; ++t) {
        QVERIFY(ecran.inactif(Controle::mnuTable, t));
        QVERIFY(ecran.ferme(Controle::Table, t));
    }
    // Played like a game of the list.
    QVERIFY(ecran.inactif(Controle::cmdJouer));
    QVERIFY(ecran.inactif(Controle::ListeTables));
    QVERIFY(ecran.actif(Controle::Timer1));
    QVERIFY(ecran.montre(Controle::lblChoixResultat));
    QVERIFY(ecran.cache(Controle::lblChangElev));
    verifierFiguresAZero(ecran);

    jeu.secondes(secondes);
    std::size_t fauxSurLaQuestion = 0;
    const EtatPartie &e = jeu.etat();
    for (int i = 0; i < motif.size(); ++i) {
        if (fauxSurLaQuestion == 0)
            verifierQuestion(jeu);
        QCOMPARE(e.NombreB, 7);
        QCOMPARE(ecran.texte(Controle::lblNombreB), QStringLiteral("7"));
        QVERIFY(e.NombreA >= 1 && e.NombreA <= 9);
        std::array<int, 5> montres{};
        for (int N = 1; N <= 5; ++N)
            montres[std::size_t(N - 1)] = e.Choix[N];
        QCOMPARE(std::count(montres.begin(), montres.end(), 7 * e.NombreA), 1);
        QCOMPARE(std::set<int>(montres.begin(), montres.end()).size(), std::size_t(5));
        const bool juste = motif[i] == QLatin1Char('J');
        jeu.repondre(juste ? boutonJuste(e) : boutonsFaux(e).at(fauxSurLaQuestion++));
        if (juste)
            fauxSurLaQuestion = 0;
        if (i + 1 < motif.size())
            QCOMPARE(ecran.texte(Controle::TotalRep), QString::number(i + 1));
    }

    QCOMPARE(e.Bilan, bilan);
    QCOMPARE(ecran.texte(Controle::lblBil), QString::number(bilan));
    QCOMPARE(ecran.actif(Controle::Timer2), bilan >= seuilBravo);
    QCOMPARE(ecran.actif(Controle::Timer3), bilan < seuilBravo);
    QVERIFY(ecran.resultats.empty());
    QCOMPARE(ecran.faits.size(), std::size_t(1));
    QCOMPARE(ecran.faits.front().joueur, std::string("Zoé"));
    QCOMPARE(int(ecran.faits.front().reponses.size()), 20);
    for (const ReponseFait &r : ecran.faits.front().reponses)
        QCOMPARE(r.fait.table, 7);

    // Back to the table chosen before, which "&Jouer" plays; without one
    // there is nothing to play.
    QCOMPARE(int(e.NombreB), tableAvant);
    QCOMPARE(ecran.texte(Controle::Tabulo4),
             tableAvant ? QStringLiteral("Tabulo - Tables de multiplication     Table de multiplication de %1").arg(tableAvant)
                        : QStringLiteral("Tabulo - Tables de multiplication"));
    QCOMPARE(ecran.texte(Controle::lblNombreB), tableAvant ? QString::number(tableAvant) : QString());
    QCOMPARE(ecran.texte(Controle::cmdJouer), QStringLiteral("&Jouer"));
    QCOMPARE(ecran.police(Controle::cmdJouer), 20);
    QCOMPARE(ecran.actif(Controle::cmdJouer), tableAvant != 0);
    QVERIFY(ecran.actif(Controle::ListeTables));
    QVERIFY(ecran.montre(Controle::lblChoixTable));
    for (int t = 2; t <= 9; ++t)
        QVERIFY(ecran.actif(Controle::mnuTable, t));
    QVERIFY(!jeu.partie.enRevision());

    if (tableAvant != 0) {
        // The next game is one of the table list again.
        jeu.rejouer();
        QCOMPARE(e.NombreB, tableAvant);
        jouer(jeu, fois(20, 'J'), 40);
        QCOMPARE(ecran.resultats.size(), std::size_t(1));
        QCOMPARE(ecran.resultats.front().table, tableAvant);
    }
}

void TstPartie::listeARevoir_data()
{
    QTest::addColumn<QString>("motif");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("montrer"); // the option
    QTest::addColumn<QString>("liste"); // empty: no list

    const QString deux = QStringLiteral("À revoir\u00A0: ") + fait(8, 7) + QStringLiteral(", ") + fait(6, 7);
    // 8 × 7 missed twice, 6 × 7 once: 17 right in 60 s scores 86, Fin;
    // two misses in 40 s score 90+, Bravo.
    QTest::newRow("Fin, three misses on two facts") << "FFJFJ" + fois(15, 'J') << 60 << true << deux;
    QTest::newRow("Bravo, two misses on two facts") << "FJFJ" + fois(16, 'J') << 20 << true << deux;
    QTest::newRow("no mistake: no list") << fois(20, 'J') << 20 << true << QString();
    QTest::newRow("switched off: no list") << "FFJFJ" + fois(15, 'J') << 60 << false << QString();
}

void TstPartie::listeARevoir()
{
    // Guards the list of the facts missed: each once, as asked (A × B), shown
    // at the tick that closes the "Bravo !" or "Fin" window and not before,
    // only after mistakes and with the option on; the next game, a table
    // chosen or the option switched off take it away.
    QFETCH(QString, motif);
    QFETCH(int, secondes);
    QFETCH(bool, montrer);
    QFETCH(QString, liste);

    Jeu jeu(questions({8, 6}));
    QVERIFY(jeu.montrer(jeu.partie.setMontrerErreurs(montrer)).size() == (montrer ? 0u : 1u));
    jeu.commencer();
    jouer(jeu, motif, secondes);
    const EcranPartie &ecran = jeu.ecran;
    const bool bravo = jeu.etat().Bilan >= seuilBravo;
    const int fermeture = bravo ? 4 : 3;
    for (int tick = 1; tick <= fermeture + 2; ++tick) {
        jeu.montrer(bravo ? jeu.partie.TopTimer2() : jeu.partie.TopTimer3());
        QCOMPARE(ecran.montre(Controle::lblARevoir), tick >= fermeture && !liste.isEmpty());
    }
    if (liste.isEmpty())
        return;
    QCOMPARE(ecran.texte(Controle::lblARevoir), liste);

    jeu.montrer(jeu.partie.ChoisirTable(7));
    QVERIFY(ecran.cache(Controle::lblARevoir));
    jeu.montrer(jeu.partie.TopTimer3());
    QVERIFY(ecran.cache(Controle::lblARevoir));

    Jeu autre(questions({8, 6}));
    autre.commencer();
    jouer(autre, motif, secondes);
    for (int tick = 1; tick <= fermeture; ++tick)
        autre.montrer(bravo ? autre.partie.TopTimer2() : autre.partie.TopTimer3());
    QVERIFY(autre.ecran.montre(Controle::lblARevoir));
    autre.montrer(autre.partie.setMontrerErreurs(false));
    QVERIFY(autre.ecran.cache(Controle::lblARevoir));
    autre.montrer(autre.partie.setMontrerErreurs(true));
    QVERIFY(autre.ecran.cache(Controle::lblARevoir));
    autre.rejouer();
    autre.montrer(autre.partie.TopTimer3());
    QVERIFY(autre.ecran.cache(Controle::lblARevoir));

    // The student dialog's opening empties the last game's displays, the list included.
    Jeu troisieme(questions({8, 6}));
    troisieme.commencer();
    jouer(troisieme, motif, secondes);
    for (int tick = 1; tick <= fermeture; ++tick)
        troisieme.montrer(bravo ? troisieme.partie.TopTimer2() : troisieme.partie.TopTimer3());
    troisieme.montrer(Partie::EffacerAffichagePartie());
    QVERIFY(troisieme.ecran.cache(Controle::lblARevoir));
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
