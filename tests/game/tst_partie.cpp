// The game rules without any window: the question draw, the judgement, the end of a game with
// its score and result record, and the ray, clock and reward-window ticks, each checked through
// the ordered display changes the main window will apply.

#include "Partie.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tabulo;

namespace {

// Hands out the given numbers, then a spread of values so that later questions vary.
class HasardSuite final : public SourceHasard
{
public:
    void semer() override { ++semis; }
    double tirer() override
    {
        ++tirages;
        if (m_suivant < m_valeurs.size())
            return m_valeurs[m_suivant++];
        m_x = std::fmod(m_x + 0.6180339887, 1.0);
        return m_x;
    }
    void ajouter(std::initializer_list<double> valeurs) { m_valeurs.insert(m_valeurs.end(), valeurs); }

    int tirages = 0;
    int semis = 0;

private:
    std::vector<double> m_valeurs;
    std::size_t m_suivant = 0;
    double m_x = 0.0;
};

class DateFixe final : public SourceDate
{
public:
    Date aujourdhui() override { return date; }
    Date date{12, 11, 2007};
};

struct Banc
{
    Banc() : Banc(std::make_unique<HasardSuite>(), std::make_unique<DateFixe>()) {}

    HasardSuite *hasard;
    DateFixe *date;
    Partie partie;

private:
    Banc(std::unique_ptr<HasardSuite> h, std::unique_ptr<DateFixe> d)
        : hasard(h.get()), date(d.get()), partie(std::move(h), std::move(d))
    {
    }
};

const char *const nomsControles[] = {
    "Tabulo4",       "lblNombreA",     "lblNombreB",      "cmdNombre",
    "Line",          "RepJ",           "TotalRep",        "ProgressBar1",
    "ProgressBar2",  "ProgressBar3",   "ProgressBar4",    "lblBilan",
    "lblBil",        "lblsur100",      "lblResultFaux",   "lblChoixResultat",
    "lblChoixTable", "lblChangElev",   "lblNbMin",        "lblNbS",
    "ListeTables",   "cmdJouer",       "Rayon",           "Timer1",
    "Timer2",        "Timer3",         "mnuTable",        "mnuEntChoixNomElev",
    "mnuLectResultElevChoisi", "mnuEleveDefaut", "mnuEnleverEleveDefaut", "frmBravo",
    "frmFin",        "Son",            "FichierResultats",
};
const char *const nomsActions[] = {"Texte",  "Activer",   "Désactiver", "Montrer", "Cacher", "Valeur",
                                   "TaillePolice", "Couleur", "JouerClip", "Bip", "Ajouter", "Fermer"};

// One readable line per change, so that a failed comparison shows where the lists part.
QStringList decrire(const Changements &changements)
{
    QStringList lignes;
    for (const auto &c : changements) {
        QString ligne = QString::fromUtf8(nomsControles[static_cast<int>(c.controle)]);
        if (c.indice != 0)
            ligne += QStringLiteral("[%1]").arg(c.indice);
        ligne += QLatin1Char(' ') + QString::fromUtf8(nomsActions[static_cast<int>(c.action)]);
        if (c.valeur != 0)
            ligne += QStringLiteral(" %1").arg(c.valeur);
        if (c.action == Action::Texte)
            ligne += QStringLiteral(" \"%1\"").arg(QString::fromStdString(c.texte));
        const ResultatPartie &r = c.resultat;
        if (c.action == Action::Ajouter)
            ligne += QStringLiteral(" {%1 table %2 justes %3 bilan %4 secondes %5 le %6/%7/%8}")
                         .arg(QString::fromStdString(r.joueur))
                         .arg(r.table)
                         .arg(r.justes)
                         .arg(r.bilan)
                         .arg(r.secondes)
                         .arg(r.date.jour)
                         .arg(r.date.mois)
                         .arg(r.date.annee);
        lignes << ligne;
    }
    return lignes;
}

ChangementAffichage texte(Controle c, std::string t, int indice = 0)
{
    return {c, Action::Texte, indice, 0, std::move(t), {}};
}

ChangementAffichage act(Controle c, Action a, int indice = 0, int valeur = 0)
{
    return {c, a, indice, valeur, {}, {}};
}

ChangementAffichage valeur(Controle c, int v) { return act(c, Action::Valeur, 0, v); }

Changements operator+(Changements a, const Changements &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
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

// A click and the four ticks of the ray; the last tick judges.
Changements repondre(Partie &partie, int N)
{
    partie.ClicNombre(N);
    partie.TopRayon();
    partie.TopRayon();
    partie.TopRayon();
    return partie.TopRayon();
}

void commencer(Banc &banc, int table = 7)
{
    banc.partie.DemarrageJeu();
    banc.partie.ChoisirTable(table);
    banc.partie.setNomJoueur("Zoé");
    banc.partie.InitPartie();
    banc.partie.NouvelleQuestion();
}

// "&Rejouer": the same table again, without the window's start-up.
void rejouer(Banc &banc)
{
    banc.partie.InitPartie();
    banc.partie.NouvelleQuestion();
}

Changements attenduQuestion(const EtatPartie &e)
{
    Changements c{texte(Controle::lblNombreA, std::to_string(e.NombreA))};
    for (int N = 1; N <= 5; ++N)
        c.push_back(texte(Controle::cmdNombre, std::to_string(e.Choix[N]), N));
    for (int N = 1; N <= 5; ++N)
        c.push_back(act(Controle::cmdNombre, Action::Activer, N));
    return c;
}

// The last step of the ray, which puts the chosen line back in its resting colour.
Changements attenduDerniereEtape(int N)
{
    return {act(Controle::Line, Action::Montrer, N), act(Controle::Line, Action::Couleur, N, couleurRepos)};
}

// The judgement of a right answer; é is the state after it, holding the fresh question.
Changements attenduJuste(const EtatPartie &e, bool sons)
{
    Changements c;
    for (int L = 1; L <= 5; ++L)
        c.push_back(act(Controle::Line, Action::Montrer, L));
    if (sons)
        c.push_back(act(Controle::Son, Action::JouerClip));
    c.push_back(texte(Controle::RepJ, std::to_string(e.NbJustes)));
    c.push_back(valeur(Controle::ProgressBar1, e.NbJustes));
    c = c + attenduQuestion(e);
    c.push_back(act(Controle::lblResultFaux, Action::Cacher));
    c.push_back(act(Controle::Rayon, Action::Desactiver));
    return c;
}

Changements attenduFaux(int N, bool sons)
{
    Changements c;
    if (!sons)
        c.push_back(act(Controle::Son, Action::Bip));
    c.push_back(act(Controle::cmdNombre, Action::Desactiver, N));
    c.push_back(act(Controle::Rayon, Action::Desactiver));
    c.push_back(act(Controle::Line, Action::Cacher, N));
    c.push_back(act(Controle::lblResultFaux, Action::Montrer));
    return c;
}

Changements attenduSuite(int reponses)
{
    return {texte(Controle::TotalRep, std::to_string(reponses)), act(Controle::ListeTables, Action::Desactiver),
            valeur(Controle::ProgressBar2, reponses)};
}

Changements attenduFin(const std::string &texteBilan, int jauge, Controle minuterie, ResultatPartie resultat)
{
    Changements c{act(Controle::ListeTables, Action::Activer), texte(Controle::lblNombreA, "")};
    for (int N = 1; N <= 5; ++N)
        c.push_back(texte(Controle::cmdNombre, "", N));
    for (int N = 1; N <= 5; ++N)
        c.push_back(act(Controle::cmdNombre, Action::Desactiver, N));
    c = c + Changements{act(Controle::cmdJouer, Action::TaillePolice, 0, 16),
                        texte(Controle::cmdJouer, "&Rejouer"),
                        act(Controle::cmdJouer, Action::Activer),
                        texte(Controle::TotalRep, "20"),
                        valeur(Controle::ProgressBar2, 20),
                        act(Controle::Timer1, Action::Desactiver),
                        act(Controle::ProgressBar4, Action::Montrer),
                        act(Controle::lblBilan, Action::Montrer),
                        act(Controle::lblBil, Action::Montrer),
                        act(Controle::lblsur100, Action::Montrer),
                        valeur(Controle::ProgressBar4, jauge),
                        texte(Controle::lblBil, texteBilan)};
    for (int table = 2; table <= 9; ++table)
        c.push_back(act(Controle::mnuTable, Action::Activer, table));
    c = c + Changements{act(Controle::lblChangElev, Action::Montrer),
                        act(Controle::mnuEntChoixNomElev, Action::Activer),
                        act(Controle::mnuLectResultElevChoisi, Action::Activer),
                        act(Controle::lblChoixResultat, Action::Cacher),
                        act(Controle::mnuEleveDefaut, Action::Desactiver),
                        act(Controle::mnuEnleverEleveDefaut, Action::Desactiver),
                        act(Controle::lblResultFaux, Action::Cacher),
                        act(Controle::lblChoixTable, Action::Montrer),
                        act(Controle::ListeTables, Action::Activer),
                        act(minuterie, Action::Activer)};
    ChangementAffichage ajout = act(Controle::FichierResultats, Action::Ajouter);
    ajout.resultat = std::move(resultat);
    c.push_back(ajout);
    return c;
}

// Plays a whole game from the motif, 'J' a right answer and 'F' a wrong one (the next wrong
// button of the question), with the clock ticked `secondes` times first. Returns the changes
// of the last answer.
Changements jouer(Banc &banc, const QString &motif, int secondes, bool premierePartie = true)
{
    if (premierePartie)
        commencer(banc);
    else
        rejouer(banc);
    for (int s = 0; s < secondes; ++s)
        banc.partie.SecondeEcoulee();
    Changements dernieres;
    std::size_t fauxSurLaQuestion = 0;
    for (const QChar coup : motif) {
        const EtatPartie &e = banc.partie.etat();
        const int N = coup == QLatin1Char('J') ? boutonJuste(e) : boutonsFaux(e).at(fauxSurLaQuestion++);
        if (coup == QLatin1Char('J'))
            fauxSurLaQuestion = 0;
        dernieres = repondre(banc.partie, N);
    }
    return dernieres;
}

QString fois(int n, char coup) { return QString(n, QLatin1Char(coup)); }

} // namespace

class TstPartie : public QObject
{
    Q_OBJECT

private slots:
    void demarrageEtChoixDeTable();
    void nouvelleQuestion_data();
    void nouvelleQuestion();
    void casParticuliersDesBoutons();
    void melange_data();
    void melange();
    void melangeAtteintToutesLesPermutations();
    void bilan_data();
    void bilan();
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
    void sourcesDuSysteme();
};

void TstPartie::demarrageEtChoixDeTable()
{
    // Guards the start of the run and the table choice: seeding, zeroed counters, no display of their own.
    Banc banc;
    jouer(banc, fois(20, 'J'), 30);
    banc.partie.TopTimer2();
    QVERIFY(banc.partie.etat().TopsBravo > 0);

    const int semisAvant = banc.hasard->semis;
    QVERIFY(banc.partie.DemarrageJeu().empty());
    const EtatPartie &e = banc.partie.etat();
    QCOMPARE(banc.hasard->semis, semisAvant + 1);
    QCOMPARE(e.NombreB, 0);
    QCOMPARE(e.NbJustes, 0);
    QCOMPARE(e.NbFaux, 0);
    QCOMPARE(e.TopsBravo, 0);
    QCOMPARE(e.TopsFin, 0);
    QCOMPARE(e.TopsRayon, 0);
    QCOMPARE(e.NbSecondes, 30); // only a table choice or a new game zeroes the clock

    QVERIFY(banc.partie.ChoisirTable(9).empty());
    QCOMPARE(e.NombreB, 9);
    QCOMPARE(e.NbSecondes, 0);
    QCOMPARE(e.NbReponses, 20); // recomputed at the first answer of the next game
    QCOMPARE(e.Bilan, 100);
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
    // product, exactly six draws, and the captions then the enabled buttons.
    QFETCH(int, B);
    QFETCH(int, A);
    Banc banc;
    banc.partie.DemarrageJeu();
    banc.partie.ChoisirTable(B);
    banc.hasard->ajouter({(A - 0.5) / 9, 0.7, 0.1, 0.5, 0.9, 0.3});

    const Changements changements = banc.partie.NouvelleQuestion();
    const EtatPartie &e = banc.partie.etat();

    QCOMPARE(banc.hasard->tirages, 6);
    QCOMPARE(e.NombreA, A);
    std::multiset<int> valeurs(e.Choix.begin() + 1, e.Choix.end());
    QCOMPARE(valeurs, (std::multiset<int>{B * A, B * A + 1, B * A + 10, B * (A + 1), B * (A - 1)}));
    QCOMPARE(std::set<int>(valeurs.begin(), valeurs.end()).size(), std::size_t(5));
    QCOMPARE(std::count(e.Choix.begin() + 1, e.Choix.end(), B * A), 1);
    QCOMPARE(decrire(changements), decrire(attenduQuestion(e)));
}

void TstPartie::casParticuliersDesBoutons()
{
    // Guards the two ends of the value range: "0" when A is 1, and 81, 82, 91, 90, 72 for 9 x 9.
    Banc banc;
    banc.partie.ChoisirTable(2);
    banc.hasard->ajouter({0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    Changements changements = banc.partie.NouvelleQuestion();
    QCOMPARE(changements.at(5).texte, std::string("0"));
    QCOMPARE(changements.at(5).indice, 5);

    banc.partie.ChoisirTable(9);
    banc.hasard->ajouter({0.99, 0.0, 0.0, 0.0, 0.0, 0.0});
    changements = banc.partie.NouvelleQuestion();
    QStringList textes;
    for (int i = 1; i <= 5; ++i)
        textes << QString::fromStdString(changements.at(i).texte);
    QCOMPARE(textes, (QStringList{"81", "82", "91", "90", "72"}));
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
    Banc banc;
    banc.partie.ChoisirTable(7);
    banc.hasard->ajouter({3.5 / 9});
    for (int i = 1; i <= 5; ++i)
        banc.hasard->ajouter({(k[i - 1] - 0.5) / (6 - i)});
    banc.partie.NouvelleQuestion();
    const auto &c = banc.partie.etat().Choix;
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
                    Banc banc;
                    banc.partie.ChoisirTable(7);
                    banc.hasard->ajouter({3.5 / 9, (k1 - 0.5) / 5, (k2 - 0.5) / 4, (k3 - 0.5) / 3,
                                          (k4 - 0.5) / 2, 0.5});
                    banc.partie.NouvelleQuestion();
                    const auto &c = banc.partie.etat().Choix;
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
    // Guards one judged answer mid-game: counters, sound by the setting, the lines and buttons touched.
    QFETCH(bool, juste);
    QFETCH(bool, sons);
    Banc banc;
    commencer(banc);
    banc.partie.setSons(sons);
    const EtatPartie &e = banc.partie.etat();
    const int N = juste ? boutonJuste(e) : boutonsFaux(e).front();
    const int tiragesAvant = banc.hasard->tirages;

    const Changements changements = repondre(banc.partie, N);

    QCOMPARE(e.NbJustes, juste ? 1 : 0);
    QCOMPARE(e.NbFaux, juste ? 0 : 1);
    QCOMPARE(e.NbReponses, 1);
    QCOMPARE(banc.hasard->tirages, tiragesAvant + (juste ? 6 : 0));
    const Changements jugement = juste ? attenduJuste(e, sons) : attenduFaux(N, sons);
    QCOMPARE(decrire(changements), decrire(attenduDerniereEtape(N) + jugement + attenduSuite(1)));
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
    // Guards a whole game through the rules: counters and displays after every answer, the end of
    // the game on the 20th whatever it is, the score, the window chosen and the record stored.
    QFETCH(QString, motif);
    QFETCH(int, secondes);
    QFETCH(bool, sons);
    QFETCH(int, justes);
    QFETCH(int, bilan);
    QFETCH(int, jauge);
    QFETCH(bool, bravo);

    Banc banc;
    commencer(banc);
    banc.partie.setSons(sons);
    for (int s = 0; s < secondes; ++s)
        banc.partie.SecondeEcoulee();

    const EtatPartie &e = banc.partie.etat();
    std::size_t fauxSurLaQuestion = 0;
    int justesVues = 0;
    int fauxVus = 0;
    Changements dernieres;
    for (int i = 0; i < motif.size(); ++i) {
        const bool juste = motif[i] == QLatin1Char('J');
        const int N = juste ? boutonJuste(e) : boutonsFaux(e).at(fauxSurLaQuestion++);
        if (juste) {
            fauxSurLaQuestion = 0;
            ++justesVues;
        } else {
            ++fauxVus;
        }
        dernieres = repondre(banc.partie, N);

        QCOMPARE(e.NbJustes, justesVues);
        QCOMPARE(e.NbFaux, fauxVus);
        QCOMPARE(e.NbReponses, i + 1);
        const Changements jugement = attenduDerniereEtape(N) + (juste ? attenduJuste(e, sons) : attenduFaux(N, sons));
        if (i + 1 < 20)
            QCOMPARE(decrire(dernieres), decrire(jugement + attenduSuite(i + 1)));
        else
            QCOMPARE(decrire(Changements(dernieres.begin(), dernieres.begin() + jugement.size())),
                     decrire(jugement));
    }

    QCOMPARE(e.NbJustes, justes);
    QCOMPARE(e.NbReponses, 20);
    QCOMPARE(e.NbSecondes, secondes);
    QCOMPARE(e.Bilan, bilan);
    const bool derniereJuste = motif.back() == QLatin1Char('J');
    const std::size_t tailleJugement =
        attenduDerniereEtape(1).size() +
        (derniereJuste ? attenduJuste(e, sons).size() : attenduFaux(1, sons).size());
    const Changements fin(dernieres.begin() + static_cast<std::ptrdiff_t>(tailleJugement), dernieres.end());
    const ResultatPartie record{"Zoé", 7, justes, bilan, secondes, Date{12, 11, 2007}};
    QCOMPARE(decrire(fin),
             decrire(attenduFin(std::to_string(bilan), jauge, bravo ? Controle::Timer2 : Controle::Timer3, record)));
    QCOMPARE(dernieres.back().resultat.joueur, std::string("Zoé"));
}

void TstPartie::initPartieApresUnePartie()
{
    // Guards a new game after a finished one: counters and ticks zeroed, reward timers off and their
    // windows closed, displays reset, and the last game's answers count and score kept until the next answer.
    Banc banc;
    jouer(banc, fois(20, 'J'), 50);
    banc.partie.TopTimer2();
    banc.partie.ClicNombre(2);

    const Changements changements = banc.partie.InitPartie();
    const EtatPartie &e = banc.partie.etat();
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

    const Changements attendu{
        act(Controle::Timer2, Action::Desactiver),   act(Controle::Timer3, Action::Desactiver),
        act(Controle::frmBravo, Action::Fermer),     act(Controle::frmFin, Action::Fermer),
        texte(Controle::RepJ, "0"),                  texte(Controle::TotalRep, "0"),
        valeur(Controle::ProgressBar1, 0),           valeur(Controle::ProgressBar2, 0),
        valeur(Controle::ProgressBar3, 0),           act(Controle::ProgressBar4, Action::Cacher),
        act(Controle::lblBilan, Action::Cacher),     act(Controle::lblBil, Action::Cacher),
        act(Controle::lblsur100, Action::Cacher),    texte(Controle::lblNbMin, ""),
        texte(Controle::lblNbS, "0"),
    };
    QCOMPARE(decrire(changements), decrire(attendu));

    // The first answer of the new game recounts from zero.
    banc.partie.NouvelleQuestion();
    repondre(banc.partie, boutonsFaux(e).front());
    QCOMPARE(e.NbReponses, 1);
}

void TstPartie::rayonAvantLePremierClic()
{
    // Guards the ray timer running from the window's opening: before any click its ticks only count.
    Banc banc;
    banc.partie.DemarrageJeu();
    for (int i = 0; i < 6; ++i)
        QVERIFY(banc.partie.TopRayon().empty());
    QCOMPARE(banc.partie.etat().TopsRayon, 6);
    QCOMPARE(banc.partie.etat().NbReponses, 0);
}

void TstPartie::rayonQuatreEtapes()
{
    // Guards the blink of the chosen line: hidden, yellow, hidden, magenta and judged at the fourth tick.
    Banc banc;
    commencer(banc);
    const int N = boutonsFaux(banc.partie.etat()).front();
    const EtatPartie &e = banc.partie.etat();

    QCOMPARE(decrire(banc.partie.ClicNombre(N)), decrire({act(Controle::Rayon, Action::Activer)}));
    QCOMPARE(e.TopsRayon, 0);
    QCOMPARE(e.BoutonChoisi, N);
    QCOMPARE(decrire(banc.partie.TopRayon()), decrire({act(Controle::Line, Action::Cacher, N)}));
    QCOMPARE(decrire(banc.partie.TopRayon()),
             decrire({act(Controle::Line, Action::Montrer, N), act(Controle::Line, Action::Couleur, N, couleurEclair)}));
    QCOMPARE(decrire(banc.partie.TopRayon()), decrire({act(Controle::Line, Action::Cacher, N)}));
    QCOMPARE(e.NbReponses, 0);
    QCOMPARE(decrire(banc.partie.TopRayon()),
             decrire(attenduDerniereEtape(N) + attenduFaux(N, false) + attenduSuite(1)));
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
    // is never judged and only one answer counts.
    QFETCH(int, topsAvantSecondClic);
    QFETCH(bool, memeBouton);
    Banc banc;
    commencer(banc);
    const EtatPartie &e = banc.partie.etat();
    const int premier = boutonsFaux(e).front();
    const int second = memeBouton ? premier : boutonJuste(e);

    banc.partie.ClicNombre(premier);
    for (int t = 0; t < topsAvantSecondClic; ++t)
        banc.partie.TopRayon();
    banc.partie.ClicNombre(second);
    QCOMPARE(e.TopsRayon, 0);
    QCOMPARE(e.BoutonChoisi, second);

    QCOMPARE(decrire(banc.partie.TopRayon()), decrire({act(Controle::Line, Action::Cacher, second)}));
    banc.partie.TopRayon();
    banc.partie.TopRayon();
    QCOMPARE(e.NbReponses, 0);
    const Changements jugement = banc.partie.TopRayon();
    QCOMPARE(jugement.front(), act(Controle::Line, Action::Montrer, second));
    QCOMPARE(e.NbReponses, 1);
    QCOMPARE(e.NbJustes, memeBouton ? 0 : 1);
    QCOMPARE(e.NbFaux, memeBouton ? 1 : 0);
    // The interrupted line gets nothing from the judgement of the other button beyond the shared "show all".
    const bool lignePremierTouchee =
        std::any_of(jugement.begin(), jugement.end(), [&](const ChangementAffichage &c) {
            return c.controle == Controle::Line && c.indice == premier && c.action == Action::Couleur;
        });
    QCOMPARE(lignePremierTouchee, memeBouton);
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
    Banc banc;
    commencer(banc);
    Changements dernier;
    for (int s = 0; s < secondes; ++s)
        dernier = banc.partie.SecondeEcoulee();
    QCOMPARE(banc.partie.etat().NbSecondes, secondes);
    QCOMPARE(decrire(dernier), decrire({valeur(Controle::ProgressBar3, jauge),
                                        texte(Controle::lblNbMin, minutes.toStdString()),
                                        texte(Controle::lblNbS, resteSecondes.toStdString())}));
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
    Banc banc;
    const QString motif = fois(17, 'J') + "FJF";
    const Changements fin = jouer(banc, motif, secondes);
    const Controle minuterie = bravo ? Controle::Timer2 : Controle::Timer3;
    const Controle autre = bravo ? Controle::Timer3 : Controle::Timer2;
    const Controle fenetre = bravo ? Controle::frmBravo : Controle::frmFin;
    const auto demarre = [&](Controle t) {
        return int(std::count(fin.begin(), fin.end(), act(t, Action::Activer)));
    };
    QCOMPARE(demarre(minuterie), 1);
    QCOMPARE(demarre(autre), 0);

    const auto tick = [&] { return bravo ? banc.partie.TopTimer2() : banc.partie.TopTimer3(); };
    for (int partie = 0; partie < 2; ++partie) {
        for (const QChar t : ticks) {
            const Action attendue = t == QLatin1Char('M') ? Action::Montrer : Action::Fermer;
            QCOMPARE(decrire(tick()), decrire({act(fenetre, attendue)}));
        }
        jouer(banc, motif, secondes, false);
    }
}

void TstPartie::entreesHorsLimitesIgnorees()
{
    // Guards against out-of-range buttons and tables: nothing changes and nothing is shown.
    Banc banc;
    commencer(banc);
    const EtatPartie avant = banc.partie.etat();
    for (int N : {0, 6, -1}) {
        QVERIFY(banc.partie.JugerReponse(N).empty());
        QVERIFY(banc.partie.ClicNombre(N).empty());
    }
    for (int B : {0, 1, 10})
        QVERIFY(banc.partie.ChoisirTable(B).empty());
    const EtatPartie &apres = banc.partie.etat();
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

    const Date d = dateSysteme()->aujourdhui();
    QVERIFY(d.jour >= 1 && d.jour <= 31);
    QVERIFY(d.mois >= 1 && d.mois <= 12);
    QVERIFY(d.annee >= 2024);
}

QTEST_APPLESS_MAIN(TstPartie)
#include "tst_partie.moc"
