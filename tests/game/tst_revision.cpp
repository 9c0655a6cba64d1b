// SPDX-License-Identifier: GPL-3.0-or-later
// The facts a child knows and the practice game built on them, without any
// window: the map's counts and levels, the Leitner boxes and the weighted
// draw, and the five numbers offered for a fact.

#include "Faits.h"
#include "Revision.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>

using namespace tabulo;

Q_DECLARE_METATYPE(tabulo::NiveauFait)
Q_DECLARE_METATYPE(std::vector<tabulo::ReponseFait>)

namespace {

// Fixed random numbers: the same uniform sequence on every run.
class HasardGraine final : public SourceHasard
{
public:
    explicit HasardGraine(std::uint64_t graine) : m_generateur(graine) {}
    void semer() override {}
    double tirer() override { return static_cast<double>(m_generateur() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_generateur;
};

enum Sorte { Rapide, Lent, Rate, SecondClicJuste };

// One answer to B × A; a miss is the first click, the right second click
// that follows it is written as SecondClicJuste.
ReponseFait reponse(int B, int A, Sorte sorte, std::int32_t ms = -1)
{
    ReponseFait r;
    r.date = {5, 3, 2008};
    r.fait = {B, A};
    r.juste = sorte != Rate;
    r.premiere = sorte != SecondClicJuste;
    r.reponse = r.juste ? B * A : B * A + 1;
    r.millisecondes = ms >= 0 ? ms : (sorte == Lent ? 8000 : 2000);
    return r;
}

void repeter(std::vector<ReponseFait> &h, int fois, int B, int A, Sorte sorte, std::int32_t ms = -1)
{
    for (int i = 0; i < fois; ++i) {
        h.push_back(reponse(B, A, sorte, ms));
        if (sorte == Rate)
            h.push_back(reponse(B, A, SecondClicJuste));
    }
}

using Choix = std::array<int, 5>;

// A cue a guessing child may follow: the numbers it designates among the five.
struct Indice
{
    const char *nom;
    std::function<std::vector<int>(const Choix &, int B, int A)> designe;
};

bool montre(const Choix &s, int v) { return std::find(s.begin(), s.end(), v) != s.end(); }

std::vector<int> ceuxQui(const Choix &s, const std::function<bool(int)> &p)
{
    std::vector<int> v;
    std::copy_if(s.begin(), s.end(), std::back_inserter(v), p);
    return v;
}

Indice voisinMontre(const char *nom, std::function<int(int B, int A)> ecart)
{
    return {nom, [ecart](const Choix &s, int B, int A) {
                return ceuxQui(s, [&](int x) { return montre(s, x + ecart(B, A)); });
            }};
}

Indice deuxVoisinsMontres(const char *nom, std::function<int(int B, int A)> ecart)
{
    return {nom, [ecart](const Choix &s, int B, int A) {
                const int e = ecart(B, A);
                return ceuxQui(s, [&](int x) { return montre(s, x + e) && montre(s, x - e); });
            }};
}

Indice rang(const char *nom, int i)
{
    return {nom, [i](const Choix &s, int, int) {
                Choix trie = s;
                std::sort(trie.begin(), trie.end());
                return std::vector<int>{trie[static_cast<std::size_t>(i)]};
            }};
}

int inverse(int x) { return (x % 10) * 10 + x / 10; }

bool produitDesTables(int x)
{
    for (int b = 2; b <= 9; ++b) {
        if (x % b == 0 && x / b >= 1 && x / b <= 10)
            return true;
    }
    return false;
}

// The cues checked. Left out on purpose: "a multiple of A". Four wrong
// numbers cannot keep the last digit, the multiples of B and the multiples
// of A all under 40 %: each cue needs two wrong numbers sharing it on
// average, and apart from 0 and 2 × B × A few numbers share two of them.
// The multiples of B stay in, B being the table the child names.
const std::vector<Indice> &indices()
{
    static const std::vector<Indice> liste = {
        voisinMontre("son successeur est affiché", [](int, int) { return 1; }),
        voisinMontre("son prédécesseur est affiché", [](int, int) { return -1; }),
        deuxVoisinsMontres("ses deux voisins sont affichés", [](int, int) { return 1; }),
        voisinMontre("lui + 10 est affiché", [](int, int) { return 10; }),
        voisinMontre("lui − 10 est affiché", [](int, int) { return -10; }),
        deuxVoisinsMontres("lui ± 10 sont affichés", [](int, int) { return 10; }),
        voisinMontre("lui + B est affiché", [](int B, int) { return B; }),
        voisinMontre("lui − B est affiché", [](int B, int) { return -B; }),
        deuxVoisinsMontres("lui ± B sont affichés", [](int B, int) { return B; }),
        voisinMontre("lui + A est affiché", [](int, int A) { return A; }),
        voisinMontre("lui − A est affiché", [](int, int A) { return -A; }),
        {"ses chiffres inversés sont affichés",
         [](const Choix &s, int, int) {
             return ceuxQui(s, [&](int x) { return x >= 10 && inverse(x) != x && montre(s, inverse(x)); });
         }},
        rang("le plus petit", 0),
        rang("le deuxième", 1),
        rang("celui du milieu", 2),
        rang("le quatrième", 3),
        rang("le plus grand", 4),
        {"le plus proche de la moyenne",
         [](const Choix &s, int, int) {
             const int somme = std::accumulate(s.begin(), s.end(), 0);
             int plusPetit = 1000;
             for (int x : s)
                 plusPetit = std::min(plusPetit, std::abs(5 * x - somme));
             return ceuxQui(s, [&](int x) { return std::abs(5 * x - somme) == plusPetit; });
         }},
        {"il finit comme B × A",
         [](const Choix &s, int B, int A) { return ceuxQui(s, [&](int x) { return x % 10 == (B * A) % 10; }); }},
        {"il a la parité de B × A",
         [](const Choix &s, int B, int A) { return ceuxQui(s, [&](int x) { return x % 2 == (B * A) % 2; }); }},
        {"c'est un multiple de B", [](const Choix &s, int B, int) { return ceuxQui(s, [&](int x) { return x % B == 0; }); }},
        {"c'est un produit des tables", [](const Choix &s, int, int) { return ceuxQui(s, produitDesTables); }},
        {"il ressemble le plus aux autres (± 1, ± 10, chiffres inversés)",
         [](const Choix &s, int, int) {
             auto liens = [&](int x) {
                 return std::count_if(s.begin(), s.end(), [&](int y) {
                     return std::abs(x - y) == 1 || std::abs(x - y) == 10 || (x >= 10 && y == inverse(x) && y != x);
                 });
             };
             long plus = 0;
             for (int x : s)
                 plus = std::max(plus, liens(x));
             return ceuxQui(s, [&](int x) { return liens(x) == plus; });
         }},
    };
    return liste;
}

} // namespace

class TestRevision : public QObject
{
    Q_OBJECT

private slots:
    void carte_data();
    void carte();
    void boites_data();
    void boites();
    void faitRateRevientBienPlusSouventJamaisDeuxFoisDeSuite();
    void sansHistoriqueToutesLesTablesEgalement();
    void choixDeChaqueFait();
};

void TestRevision::carte_data()
{
    // Guards the map: counts of first answers only, the window of the last
    // five, the 5-second line, and the neutral cell.
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("A");
    QTest::addColumn<int>("demandes");
    QTest::addColumn<int>("rates");
    QTest::addColumn<NiveauFait>("niveau");

    QTest::newRow("jamais demandé") << 4 << 5 << 0 << 0 << NiveauFait::JamaisDemande;
    QTest::newRow("toujours raté") << 7 << 8 << 3 << 3 << NiveauFait::ATravailler;
    QTest::newRow("rapide cinq fois") << 2 << 3 << 5 << 0 << NiveauFait::Su;
    QTest::newRow("rapide trois fois suffit") << 3 << 3 << 3 << 0 << NiveauFait::Su;
    QTest::newRow("rapide deux fois: pas encore") << 6 << 9 << 2 << 0 << NiveauFait::PresqueSu;
    QTest::newRow("4999 ms est rapide") << 5 << 5 << 3 << 0 << NiveauFait::Su;
    QTest::newRow("5000 ms est lent") << 5 << 6 << 3 << 0 << NiveauFait::EnCours;
    QTest::newRow("vieilles erreurs hors de la fenêtre") << 9 << 9 << 8 << 3 << NiveauFait::Su;
    QTest::newRow("une erreur récente sur cinq") << 8 << 7 << 5 << 1 << NiveauFait::PresqueSu;
    QTest::newRow("deux erreurs sur cinq") << 4 << 4 << 5 << 2 << NiveauFait::EnCours;
    QTest::newRow("lent et raté") << 6 << 6 << 5 << 2 << NiveauFait::ATravailler;
    QTest::newRow("seconds clics seuls") << 2 << 2 << 0 << 0 << NiveauFait::JamaisDemande;
    QTest::newRow("A = 10 d'un fichier retouché") << 9 << 10 << 1 << 0 << NiveauFait::PresqueSu;
    QTest::newRow("hors de la carte") << 1 << 5 << 0 << 0 << NiveauFait::JamaisDemande;
}

void TestRevision::carte()
{
    std::vector<ReponseFait> h;
    repeter(h, 3, 7, 8, Rate);
    repeter(h, 5, 2, 3, Rapide);
    repeter(h, 3, 3, 3, Rapide);
    repeter(h, 2, 6, 9, Rapide);
    repeter(h, 3, 5, 5, Rapide, 4999);
    repeter(h, 3, 5, 6, Rapide, 5000);
    repeter(h, 3, 9, 9, Rate);
    repeter(h, 5, 9, 9, Rapide);
    repeter(h, 4, 8, 7, Rapide);
    repeter(h, 1, 8, 7, Rate);
    repeter(h, 1, 4, 4, Rate);
    repeter(h, 3, 4, 4, Rapide);
    repeter(h, 1, 4, 4, Rate);
    repeter(h, 2, 6, 6, Rate);
    repeter(h, 3, 6, 6, Lent);
    repeter(h, 2, 2, 2, SecondClicJuste);
    repeter(h, 1, 9, 10, Rapide);
    repeter(h, 4, 1, 5, Rapide);
    repeter(h, 4, 12, 5, Rate);

    QFETCH(int, B);
    QFETCH(int, A);
    const CarteFaits carte(h);
    const CaseCarte &c = carte.at(B, A);
    QTEST(c.demandes, "demandes");
    QTEST(c.rates, "rates");
    QTEST(c.niveau, "niveau");
}

void TestRevision::boites_data()
{
    // Guards the Leitner rule: quick up, slow down, wrong back to box 1,
    // only first answers, only the tables the child has played.
    QTest::addColumn<std::vector<ReponseFait>>("historique");
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("A");
    QTest::addColumn<int>("boite");

    const auto suite = [](std::initializer_list<Sorte> sortes) {
        std::vector<ReponseFait> h{reponse(7, 1, Rapide)};
        for (Sorte s : sortes)
            h.push_back(reponse(7, 8, s));
        return h;
    };
    QTest::newRow("jamais demandé") << suite({}) << 7 << 8 << 2;
    QTest::newRow("raté") << suite({Rate}) << 7 << 8 << 1;
    QTest::newRow("rapide") << suite({Rapide}) << 7 << 8 << 3;
    QTest::newRow("lent") << suite({Lent}) << 7 << 8 << 1;
    QTest::newRow("rapide cinq fois: 5 au plus") << suite({Rapide, Rapide, Rapide, Rapide, Rapide}) << 7 << 8 << 5;
    QTest::newRow("lent redescend d'une") << suite({Rapide, Rapide, Lent}) << 7 << 8 << 3;
    QTest::newRow("raté depuis la 5") << suite({Rapide, Rapide, Rapide, Rapide, Rate}) << 7 << 8 << 1;
    QTest::newRow("second clic sans effet") << suite({Rate, SecondClicJuste, SecondClicJuste}) << 7 << 8 << 1;
    QTest::newRow("table jamais jouée") << suite({Rate}) << 3 << 4 << 0;
    QTest::newRow("A = 10 jamais tiré") << suite({}) << 7 << 10 << 0;
    QTest::newRow("sans historique: toutes les tables") << std::vector<ReponseFait>{} << 3 << 4 << 2;
}

void TestRevision::boites()
{
    QFETCH(std::vector<ReponseFait>, historique);
    QFETCH(int, B);
    QFETCH(int, A);
    QTEST(TirageRevision(historique).boite({B, A}), "boite");
}

void TestRevision::faitRateRevientBienPlusSouventJamaisDeuxFoisDeSuite()
{
    // Guards the weighting: 7 × 8, always missed, against table 7's other
    // facts, always right and quick; and the rule against repeats.
    std::vector<ReponseFait> h;
    for (int partie = 0; partie < 5; ++partie) {
        for (int A = 1; A <= 9; ++A)
            repeter(h, 1, 7, A, A == 8 ? Rate : Rapide);
    }
    TirageRevision tirage(h);
    HasardGraine hasard(14);

    std::map<int, int> fois;
    Fait precedent{};
    for (int question = 0; question < 10000; ++question) {
        const Fait f = tirage.tirer(hasard);
        QVERIFY2(!(f == precedent), qPrintable(QStringLiteral("%1 × %2 twice in a row at question %3")
                                                   .arg(f.nombre).arg(f.table).arg(question)));
        QCOMPARE(f.table, 7);
        QVERIFY(f.nombre >= 1 && f.nombre <= 9);
        ++fois[f.nombre];
        precedent = f;
    }
    int plusFrequentConnu = 0;
    for (int A = 1; A <= 9; ++A) {
        if (A != 8)
            plusFrequentConnu = std::max(plusFrequentConnu, fois[A]);
    }
    QVERIFY2(fois[8] > 4 * plusFrequentConnu,
             qPrintable(QStringLiteral("7 × 8: %1, most frequent known fact: %2").arg(fois[8]).arg(plusFrequentConnu)));
    QVERIFY2(fois[3] > 0, "known facts still come back now and then");

    // An answer of the game under way moves its box at once.
    tirage.noter(reponse(7, 8, Rapide));
    QCOMPARE(tirage.boite({7, 8}), 2);
    tirage.noter(reponse(7, 3, Rate));
    QCOMPARE(tirage.boite({7, 3}), 1);
}

void TestRevision::sansHistoriqueToutesLesTablesEgalement()
{
    // Guards the first practice game: all 72 facts, each table an eighth.
    TirageRevision tirage({});
    QCOMPARE(tirage.faits().size(), std::size_t{72});
    HasardGraine hasard(2008);
    std::map<int, int> parTable;
    std::set<std::pair<int, int>> vus;
    const int questions = 72000;
    for (int i = 0; i < questions; ++i) {
        const Fait f = tirage.tirer(hasard);
        ++parTable[f.table];
        vus.insert({f.table, f.nombre});
    }
    QCOMPARE(vus.size(), std::size_t{72});
    for (int B = 2; B <= 9; ++B) {
        QVERIFY2(std::abs(parTable[B] - questions / 8) < questions / 8 / 20,
                 qPrintable(QStringLiteral("table %1: %2 questions").arg(B).arg(parTable[B])));
    }
}

void TestRevision::choixDeChaqueFait()
{
    // Guards the five numbers: valid for every fact, and no single cue a
    // guessing child may follow finds the product in more than 40 % of the
    // questions, over all tables or within one. A cue designating several
    // numbers counts as a guess among them.
    HasardGraine hasard(56);
    const std::vector<Indice> &liste = indices();
    const int parFait = 150;
    std::vector<std::array<double, 10>> parts(liste.size(), std::array<double, 10>{});

    for (int B = 2; B <= 9; ++B) {
        for (int A = 1; A <= 9; ++A) {
            const int P = B * A;
            for (int q = 0; q < parFait; ++q) {
                const Choix s = choixRevision({B, A}, hasard);
                const QString vu = QStringLiteral("%1 × %2: %3 %4 %5 %6 %7")
                                       .arg(A).arg(B).arg(s[0]).arg(s[1]).arg(s[2]).arg(s[3]).arg(s[4]);
                QVERIFY2(std::count(s.begin(), s.end(), P) == 1, qPrintable(vu));
                QVERIFY2(std::set<int>(s.begin(), s.end()).size() == 5, qPrintable(vu));
                QVERIFY2(*std::min_element(s.begin(), s.end()) >= 0, qPrintable(vu));
                QVERIFY2(*std::max_element(s.begin(), s.end()) <= 99, qPrintable(vu));
                for (std::size_t i = 0; i < liste.size(); ++i) {
                    const std::vector<int> designes = liste[i].designe(s, B, A);
                    if (std::find(designes.begin(), designes.end(), P) != designes.end())
                        parts[i][static_cast<std::size_t>(B)] += 1.0 / static_cast<double>(designes.size());
                }
            }
        }
    }

    for (std::size_t i = 0; i < liste.size(); ++i) {
        double total = 0;
        for (int B = 2; B <= 9; ++B) {
            const double part = parts[i][static_cast<std::size_t>(B)] / (9 * parFait);
            total += part / 8;
            QVERIFY2(part <= 0.40, qPrintable(QStringLiteral("table %1, « %2 »: %3 %")
                                                  .arg(B).arg(QString::fromUtf8(liste[i].nom)).arg(100 * part, 0, 'f', 1)));
        }
        QVERIFY2(total <= 0.40, qPrintable(QStringLiteral("« %1 »: %2 %")
                                               .arg(QString::fromUtf8(liste[i].nom)).arg(100 * total, 0, 'f', 1)));
    }
}

QTEST_APPLESS_MAIN(TestRevision)
#include "tst_revision.moc"
