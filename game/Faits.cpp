// SPDX-License-Identifier: GPL-3.0-or-later
#include "Faits.h"

namespace tabulo {

namespace {

// Numbers run to dernierNombre (10), not just the 9 that games ask, so the map also has cells for
// the tenth line of each reference table.
bool dansLaCarte(int table, int nombre)
{
    return table >= premiereTable && table <= derniereTable && nombre >= 1 && nombre <= dernierNombre;
}

// Row-major cell, meaningful only after dansLaCarte has accepted the fact: table 2 × 1 is cell 0,
// table 3 × 1 is cell 10, and table 9 × 10 is cell 79, the last of the 80.
std::size_t indice(int table, int nombre)
{
    return static_cast<std::size_t>((table - premiereTable) * dernierNombre + (nombre - 1));
}

int points(const ReponseFait &reponse)
{
    if (!reponse.juste)
        return 0;
    return reponse.millisecondes < delaiRapideMs ? 2 : 1;
}

// The last first answers of one fact, oldest overwritten first.
struct Fenetre
{
    std::array<int, fenetreNiveau> points{};
    int nombre = 0;
    int suivant = 0;

    // A ring of fenetreNiveau slots: the sixth answer overwrites slot 0, and nombre stops growing
    // at fenetreNiveau.
    void ajouter(int p)
    {
        points[static_cast<std::size_t>(suivant)] = p;
        suivant = (suivant + 1) % fenetreNiveau;
        if (nombre < fenetreNiveau)
            ++nombre;
    }

    NiveauFait niveau() const
    {
        if (nombre == 0)
            return NiveauFait::JamaisDemande;
        int total = 0;
        // Slots 0 to nombre − 1 are exactly the filled ones, because slots fill in order before
        // wrapping, and the order does not change a sum.
        for (int i = 0; i < nombre; ++i)
            total += points[static_cast<std::size_t>(i)];
        // Shares compared in whole numbers: total / (2 × nombre) ≥ s / 10.
        const int sur = 2 * nombre;
        // Example: points 2, 2, 2, 2, 1 give total 9 and sur 10, and 90 ≥ 90 makes the fact Su.
        // Two answers worth 2 each reach 100 % but fall through to PresqueSu.
        if (nombre >= 3 && 10 * total >= 9 * sur)
            return NiveauFait::Su;
        if (10 * total >= 7 * sur)
            return NiveauFait::PresqueSu;
        if (10 * total >= 4 * sur)
            return NiveauFait::EnCours;
        return NiveauFait::ATravailler;
    }
};

} // namespace

CarteFaits::CarteFaits(const std::vector<ReponseFait> &reponses)
{
    // One window per cell. Each is fed in the order the answers come, so each keeps the latest
    // first answers of its own fact.
    std::array<Fenetre, std::tuple_size_v<decltype(m_cases)>> fenetres{};
    for (const ReponseFait &reponse : reponses) {
        if (!reponse.premiere || !dansLaCarte(reponse.fait.table, reponse.fait.nombre))
            continue;
        const std::size_t i = indice(reponse.fait.table, reponse.fait.nombre);
        ++m_cases[i].demandes;
        if (!reponse.juste)
            ++m_cases[i].rates;
        fenetres[i].ajouter(points(reponse));
    }
    for (std::size_t i = 0; i < m_cases.size(); ++i)
        m_cases[i].niveau = fenetres[i].niveau();
}

// A static default cell keeps the returned reference valid for facts outside the map.
const CaseCarte &CarteFaits::at(int table, int nombre) const
{
    static const CaseCarte neutre{};
    return dansLaCarte(table, nombre) ? m_cases[indice(table, nombre)] : neutre;
}

} // namespace tabulo
