// SPDX-License-Identifier: GPL-3.0-or-later
#include "Revision.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace tabulo {

namespace {

// Counts the tables from premiereTable to derniereTable inclusive, and sizes the per-table flags
// the constructor fills from the history.
constexpr int nombreTables = derniereTable - premiereTable + 1;
constexpr int nombreChoix = 5;
constexpr int valeurMax = 99; // two digits on the buttons, as in the game
// choixRevision builds this many sets of five numbers and keeps the best of them.
constexpr int essaisChoix = 6;

// k in 0..n − 1, kept there even if a source hands out r outside [0, 1).
int tirerIndice(SourceHasard &hasard, int n)
{
    // With r in [0, 1), floor(n × r) already lies in 0..n − 1; the clamp covers an r of 1 or below
    // 0. For example, n = 5 and r = 0.99 give floor(4.95) = 4.
    const int k = static_cast<int>(std::floor(n * hasard.tirer()));
    return std::clamp(k, 0, n - 1);
}

// A fact in box nombreBoites weighs 1, and each box below it doubles the weight, so the facts in
// box 1 are drawn most often.
int poids(int boite) { return 1 << (TirageRevision::nombreBoites - boite); }

// A wrong answer sends the fact back to box 1. A right answer quicker than delaiRapideMs moves it
// up one box, no higher than nombreBoites. A slower right answer moves it down one box, no lower
// than 1.
int boiteApres(int boite, const ReponseFait &reponse)
{
    if (!reponse.juste)
        return 1;
    if (reponse.millisecondes < delaiRapideMs)
        return std::min(boite + 1, TirageRevision::nombreBoites);
    return std::max(boite - 1, 1);
}

// The four kinds of wrong numbers.
enum Famille { MemeChiffre, MemeTable, TableVoisine, Sosie, nombreFamilles };

// The families of the four wrong numbers, and how often this set is drawn. The weights add up to
// 10, so the first set comes 5 times in 10.
struct Composition
{
    std::array<Famille, 4> familles;
    int poids;
};

// Two ending like the product in nine sets out of ten: a child can check the
// last digit without knowing the fact, and with only one number ending like
// the product that cue would find it every other time.
constexpr std::array<Composition, 4> compositions = {{
    {{MemeChiffre, MemeChiffre, MemeTable, MemeTable}, 5},
    {{MemeChiffre, MemeChiffre, MemeTable, TableVoisine}, 2},
    {{MemeChiffre, MemeChiffre, MemeTable, Sosie}, 2},
    {{MemeChiffre, MemeTable, MemeTable, Sosie}, 1},
}};

using Valeurs = std::vector<int>;

bool contient(const Valeurs &valeurs, int v) { return std::find(valeurs.begin(), valeurs.end(), v) != valeurs.end(); }

// Swaps the two digits of a two-digit number; callers check aUnInverse first.
int chiffresInverses(int n) { return (n % 10) * 10 + n / 10; }

// 56 → 65; none for one digit, a round ten or a repeated digit.
bool aUnInverse(int n) { return n >= 10 && n <= 99 && n % 10 != 0 && n % 10 != n / 10; }

struct Candidats
{
    std::array<Valeurs, nombreFamilles> familles;
    Valeurs tous;
};

Candidats candidats(int B, int A)
{
    const int P = B * A;
    Candidats c;
    auto ajouter = [&](Famille famille, int v) {
        if (v < 0 || v > valeurMax || v == P)
            return;
        if (!contient(c.familles[famille], v))
            c.familles[famille].push_back(v);
        if (!contient(c.tous, v))
            c.tous.push_back(v);
    };
    // The product ± 10, 20 and 30, which all end with its digit.
    for (int k = 1; k <= 3; ++k) {
        ajouter(MemeChiffre, P + 10 * k);
        ajouter(MemeChiffre, P - 10 * k);
    }
    // Adds any product of the tables within 40 of P that ends with the same digit, so a child
    // checking only the last digit finds several matches.
    for (int b = premiereTable; b <= derniereTable; ++b) {
        for (int a = 1; a <= dernierNombre; ++a) {
            if ((b * a) % 10 == P % 10 && std::abs(b * a - P) <= 40)
                ajouter(MemeChiffre, b * a);
        }
    }
    // Neighbours in the same table, B × (A ± 1..3). A + k = 0 still adds 0, which ajouter accepts.
    for (int k : {-3, -2, -1, 1, 2, 3}) {
        if (A + k >= 0)
            ajouter(MemeTable, B * (A + k));
    }
    // The same multiplier in the tables one or two away, keeping the table at 1 or more.
    for (int k : {-2, -1, 1, 2}) {
        if (B + k >= 1)
            ajouter(TableVoisine, (B + k) * A);
    }
    // Near misses: one off, and the product with its digits swapped, so 56 gives 55, 57 and 65.
    ajouter(Sosie, P - 1);
    ajouter(Sosie, P + 1);
    if (aUnInverse(P))
        ajouter(Sosie, chiffresInverses(P));
    return c;
}

// The cues a child who does not know the product may follow, each as the
// set of buttons (bits 0..4) it designates.
using Masque = unsigned;
using Choix = std::array<int, nombreChoix>;

bool montre(const Choix &s, int v) { return std::find(s.begin(), s.end(), v) != s.end(); }

// Sets bit i when the number on button i meets p.
template<typename Predicat>
Masque masque(const Choix &s, Predicat p)
{
    Masque m = 0;
    for (int i = 0; i < nombreChoix; ++i) {
        if (p(s[static_cast<std::size_t>(i)]))
            m |= 1u << i;
    }
    return m;
}

// Two numbers look alike when they differ by 1, 10 or the table B, or when one is the other with
// its digits swapped.
bool ressemble(int x, int y, int B)
{
    const int d = std::abs(x - y);
    return d == 1 || d == 10 || d == B || (aUnInverse(x) && chiffresInverses(x) == y);
}

// The buttons with the highest mark (ties: all of them).
Masque lesMieuxNotes(const std::array<int, nombreChoix> &notes)
{
    // On a tie every top button is set: a mask of all five gives the product a 1/5 chance.
    const int plus = *std::max_element(notes.begin(), notes.end());
    Masque m = 0;
    for (int i = 0; i < nombreChoix; ++i) {
        if (notes[static_cast<std::size_t>(i)] == plus)
            m |= 1u << i;
    }
    return m;
}

// For each button, counts the other buttons whose number looks like its own; the most linked
// buttons form the cue.
Masque plusRessemblant(const Choix &s, int B)
{
    std::array<int, nombreChoix> liens{};
    for (std::size_t i = 0; i < s.size(); ++i) {
        for (std::size_t j = 0; j < s.size(); ++j) {
            if (i != j && ressemble(s[i], s[j], B))
                ++liens[i];
        }
    }
    return lesMieuxNotes(liens);
}

// 5x − sum is five times x minus the average, so whole numbers avoid the fraction.
Masque plusProcheDeLaMoyenne(const Choix &s)
{
    int somme = 0;
    for (int v : s)
        somme += v;
    // Minus the distance to the average, times five to stay in whole numbers.
    std::array<int, nombreChoix> proximites{};
    for (std::size_t i = 0; i < s.size(); ++i)
        proximites[i] = -std::abs(nombreChoix * s[i] - somme);
    return lesMieuxNotes(proximites);
}

// How strongly the cues point at the product, held in s[0]: for each cue,
// the chance that a child following it (and guessing among what it
// designates) picks the product.
double partDesIndices(const Choix &s, int B)
{
    // choixRevision puts the product in s[0] before its final shuffle, so bit 0 stands for the
    // product in every mask.
    const int P = s[0];
    const std::array<Masque, 12> indices = {
        masque(s, [&](int x) { return montre(s, x + 1); }),
        masque(s, [&](int x) { return montre(s, x - 1); }),
        masque(s, [&](int x) { return montre(s, x + 10); }),
        masque(s, [&](int x) { return montre(s, x - 10); }),
        masque(s, [&](int x) { return montre(s, x + B); }),
        masque(s, [&](int x) { return montre(s, x - B); }),
        masque(s, [&](int x) { return aUnInverse(x) && montre(s, chiffresInverses(x)); }),
        masque(s, [&](int x) { return x % 10 == P % 10; }),
        masque(s, [&](int x) { return x % B == 0; }),
        masque(s, [&](int x) { return x % 2 == P % 2; }),
        plusRessemblant(s, B),
        plusProcheDeLaMoyenne(s),
    };
    // Each cue that designates the product adds 1 over the number of buttons it designates. A cue
    // marking the product and one other adds 0.5, so the total runs from 0 to 12, and lower means
    // the product is harder to guess.
    double total = 0;
    for (Masque m : indices) {
        if (m & 1u)
            total += 1.0 / std::popcount(m);
    }
    return total;
}

} // namespace

// Only the tables that appear in the history with a valid fact are drilled; with none, every table
// is. Each fact of those tables, A from 1 to dernierNombreJoue, starts in boiteNouveau. The
// history is then replayed in order through noter, so later answers decide the box.
TirageRevision::TirageRevision(const std::vector<ReponseFait> &historique)
{
    std::array<bool, nombreTables> tables{};
    bool aucune = true;
    for (const ReponseFait &reponse : historique) {
        const Fait &f = reponse.fait;
        if (f.table >= premiereTable && f.table <= derniereTable && f.nombre >= 1 && f.nombre <= dernierNombre) {
            tables[static_cast<std::size_t>(f.table - premiereTable)] = true;
            aucune = false;
        }
    }
    // A -1 marks the facts of tables left out, so position reports them as absent.
    m_positions.fill(-1);
    for (int B = premiereTable; B <= derniereTable; ++B) {
        if (!aucune && !tables[static_cast<std::size_t>(B - premiereTable)])
            continue;
        for (int A = 1; A <= dernierNombreJoue; ++A) {
            m_positions[static_cast<std::size_t>((B - premiereTable) * dernierNombreJoue + A - 1)] =
                static_cast<int>(m_faits.size());
            m_faits.push_back(Fait{B, A});
            m_boites.push_back(boiteNouveau);
        }
    }
    for (const ReponseFait &reponse : historique)
        noter(reponse);
}

// m_positions is laid out table by table, dernierNombreJoue slots per table, and maps each slot to
// its index in m_faits. Out-of-range facts and tables left out give -1.
int TirageRevision::position(Fait fait) const
{
    if (fait.table < premiereTable || fait.table > derniereTable || fait.nombre < 1 || fait.nombre > dernierNombreJoue)
        return -1;
    return m_positions[static_cast<std::size_t>((fait.table - premiereTable) * dernierNombreJoue + fait.nombre - 1)];
}

// Answers whose premiere is false, and facts not in the draw, leave every box as it is.
void TirageRevision::noter(const ReponseFait &reponse)
{
    if (!reponse.premiere)
        return;
    const int i = position(reponse.fait);
    if (i < 0)
        return;
    int &boite = m_boites[static_cast<std::size_t>(i)];
    boite = boiteApres(boite, reponse);
}

// 0 stands for a fact that is not in the draw.
int TirageRevision::boite(Fait fait) const
{
    const int i = position(fait);
    return i < 0 ? 0 : m_boites[static_cast<std::size_t>(i)];
}

// A weighted draw that skips the fact drawn last time, so the same fact does not come twice in a
// row.
Fait TirageRevision::tirer(SourceHasard &hasard)
{
    int total = 0;
    for (std::size_t i = 0; i < m_faits.size(); ++i) {
        if (static_cast<int>(i) != m_precedent)
            total += poids(m_boites[i]);
    }
    // One draw over the weights; the last fact takes what rounding leaves.
    double reste = std::clamp(hasard.tirer(), 0.0, 1.0) * total;
    int choisi = -1;
    for (std::size_t i = 0; i < m_faits.size(); ++i) {
        if (static_cast<int>(i) == m_precedent)
            continue;
        choisi = static_cast<int>(i);
        reste -= poids(m_boites[i]);
        if (reste < 0)
            break;
    }
    // Remembered so that the next draw leaves it out.
    m_precedent = choisi;
    return m_faits[static_cast<std::size_t>(choisi)];
}

std::array<int, 5> choixRevision(Fait fait, SourceHasard &hasard)
{
    const int B = std::clamp(fait.table, premiereTable, derniereTable);
    const int A = std::clamp(fait.nombre, 1, dernierNombre);
    const int P = B * A;
    const Candidats c = candidats(B, A);

    // cible, the number of wrong numbers placed below the product, is drawn from what both sides
    // can supply: at least 4 minus the candidates above, at most the candidates below.
    const int dessousPossibles = static_cast<int>(std::count_if(c.tous.begin(), c.tous.end(), [&](int v) { return v < P; }));
    const int dessusPossibles = static_cast<int>(c.tous.size()) - dessousPossibles;
    const int bas = std::max(0, 4 - dessusPossibles);
    const int haut = std::min(4, dessousPossibles);
    const int cible = bas + tirerIndice(hasard, haut - bas + 1);

    int poidsTotal = 0;
    for (const Composition &composition : compositions)
        poidsTotal += composition.poids;

    Choix meilleur{};
    int meilleurEcart = 0;
    double meilleurePart = 0;
    for (int essai = 0; essai < essaisChoix; ++essai) {
        // A weighted choice of composition: k runs over 0..9. For example, k = 6 passes the first
        // weight of 5, and the remaining 1 is below 2, so the second set is chosen.
        int k = tirerIndice(hasard, poidsTotal);
        std::size_t n = 0;
        while (k >= compositions[n].poids) {
            k -= compositions[n].poids;
            ++n;
        }
        const Composition &composition = compositions[n];

        // Which of the four wrong numbers go below the product.
        std::array<bool, 4> dessous{};
        // The first cible slots are marked "below", then a Fisher–Yates shuffle places them at
        // random among the four.
        for (int i = 0; i < cible; ++i)
            dessous[static_cast<std::size_t>(i)] = true;
        for (int i = 3; i > 0; --i)
            std::swap(dessous[static_cast<std::size_t>(i)], dessous[static_cast<std::size_t>(tirerIndice(hasard, i + 1))]);

        // -1 marks an empty slot, and it can never equal a candidate, which is always 0 or more.
        Choix s{P, -1, -1, -1, -1};
        for (std::size_t j = 0; j < 4; ++j) {
            const Valeurs &famille = c.familles[composition.familles[j]];
            Valeurs libres;
            for (int v : famille) {
                if (!montre(s, v) && (v < P) == dessous[j])
                    libres.push_back(v);
            }
            // A family with nothing left on that side gives from the other,
            // then any kind does: the five numbers stay different.
            if (libres.empty()) {
                for (int v : famille) {
                    if (!montre(s, v))
                        libres.push_back(v);
                }
            }
            if (libres.empty()) {
                for (int v : c.tous) {
                    if (!montre(s, v))
                        libres.push_back(v);
                }
            }
            // One of the free values, drawn at random, fills slot j + 1.
            s[j + 1] = libres[static_cast<std::size_t>(tirerIndice(hasard, static_cast<int>(libres.size())))];
        }

        // s[0] is P, which is not below P, so only the wrong numbers are counted.
        const int dessousObtenus = static_cast<int>(std::count_if(s.begin(), s.end(), [&](int v) { return v < P; }));
        const int ecart = std::abs(dessousObtenus - cible);
        const double p = partDesIndices(s, B);
        // The first try is always kept. Later tries replace it when they come closer to cible, or
        // equally close with cues that point less at the product.
        if (essai == 0 || ecart < meilleurEcart || (ecart == meilleurEcart && p < meilleurePart)) {
            meilleur = s;
            meilleurEcart = ecart;
            meilleurePart = p;
        }
    }

    // A Fisher–Yates shuffle, so the product can land on any of the five buttons.
    for (int i = nombreChoix - 1; i > 0; --i)
        std::swap(meilleur[static_cast<std::size_t>(i)], meilleur[static_cast<std::size_t>(tirerIndice(hasard, i + 1))]);
    return meilleur;
}

} // namespace tabulo
