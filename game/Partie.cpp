#include "Partie.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <string>
#include <utility>

namespace tabulo {

namespace {

class HasardHorloge final : public SourceHasard
{
public:
    void semer() override
    {
        const auto maintenant = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        m_générateur.seed(static_cast<std::uint64_t>(maintenant));
    }

    // The top 53 bits make an exact double strictly below 1;
    // std::uniform_real_distribution may round up to 1.0 on some libraries.
    double tirer() override { return static_cast<double>(m_générateur() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_générateur{};
};

class DateSystème final : public SourceDate
{
public:
    Date aujourdhui() override
    {
        const std::time_t maintenant = std::time(nullptr);
        // One thread only: std::localtime's shared buffer is safe here.
        const std::tm *local = std::localtime(&maintenant);
        if (local == nullptr)
            return Date{};
        return Date{local->tm_mday, local->tm_mon + 1, local->tm_year + 1900};
    }
};

constexpr int nombreBoutons = 5;
constexpr int réponsesParPartie = 20;

bool boutonValide(int N) { return N >= 1 && N <= nombreBoutons; }

ChangementAffichage texte(Contrôle c, std::string t, int indice = 0)
{
    return ChangementAffichage{c, Action::Texte, indice, 0, std::move(t), {}};
}

ChangementAffichage action(Contrôle c, Action a, int indice = 0, int valeur = 0)
{
    return ChangementAffichage{c, a, indice, valeur, {}, {}};
}

ChangementAffichage valeur(Contrôle c, int v) { return action(c, Action::Valeur, 0, v); }

// k = ⌊n × r⌋ + 1, kept within 1..n even if a source hands out r outside [0, 1).
int tirerIndice(SourceHasard &hasard, int n)
{
    const int k = static_cast<int>(n * hasard.tirer()) + 1;
    return std::clamp(k, 1, n);
}

} // namespace

std::unique_ptr<SourceHasard> hasardHorloge() { return std::make_unique<HasardHorloge>(); }

std::unique_ptr<SourceDate> dateSystème() { return std::make_unique<DateSystème>(); }

Partie::Partie(std::unique_ptr<SourceHasard> hasard, std::unique_ptr<SourceDate> date)
    : m_hasard(std::move(hasard)), m_date(std::move(date))
{
}

std::int32_t Partie::calculerBilan(std::int32_t justes, std::int32_t secondes)
{
    // C++ division truncates toward zero, as the score rule requires: 61 to 79 s count 0.
    const std::int32_t bilan = 5 * justes - (secondes - 70) / 10;
    return std::min<std::int32_t>(bilan, 100);
}

Changements Partie::DémarrageJeu()
{
    m_hasard->semer();
    m_état.NbJustes = 0;
    m_état.NbFaux = 0;
    m_état.NombreB = 0;
    m_état.TopsBravo = 0;
    m_état.TopsFin = 0;
    m_état.TopsRayon = 0;
    return {};
}

Changements Partie::ChoisirTable(int B)
{
    // The list holds only tables 2 to 9; anything else would draw questions
    // with equal answers, so it leaves the game as it was.
    if (B < 2 || B > 9)
        return {};
    m_état.NombreB = static_cast<std::int16_t>(B);
    m_état.NbJustes = 0;
    m_état.NbFaux = 0;
    m_état.NbSecondes = 0;
    return {};
}

Changements Partie::InitPartie()
{
    m_état.NbJustes = 0;
    m_état.NbFaux = 0;
    m_état.NbSecondes = 0;
    m_état.TopsBravo = 0;
    m_état.TopsFin = 0;
    m_état.TopsRayon = 0;

    return {
        action(Contrôle::Timer2, Action::Désactiver),
        action(Contrôle::Timer3, Action::Désactiver),
        // With their timers off nothing else would ever close these windows.
        action(Contrôle::frmBravo, Action::Fermer),
        action(Contrôle::frmFin, Action::Fermer),
        texte(Contrôle::RépJ, std::to_string(m_état.NbJustes)),
        texte(Contrôle::TotalRép, std::to_string(m_état.NbFaux + m_état.NbJustes)),
        valeur(Contrôle::ProgressBar1, 0),
        valeur(Contrôle::ProgressBar2, 0),
        valeur(Contrôle::ProgressBar3, m_état.NbSecondes),
        action(Contrôle::ProgressBar4, Action::Cacher),
        action(Contrôle::lblBilan, Action::Cacher),
        action(Contrôle::lblBil, Action::Cacher),
        action(Contrôle::lblsur100, Action::Cacher),
        texte(Contrôle::lblNbMin, ""),
        texte(Contrôle::lblNbS, "0"),
    };
}

Changements Partie::NouvelleQuestion()
{
    const int A = tirerIndice(*m_hasard, 9);
    const int B = m_état.NombreB;
    m_état.NombreA = A;

    auto &candidats = m_état.Candidats;
    candidats[1] = static_cast<std::int16_t>(B * A);
    candidats[2] = static_cast<std::int16_t>(B * A + 1);
    candidats[3] = static_cast<std::int16_t>(B * A + 10);
    candidats[4] = static_cast<std::int16_t>(B * (A + 1));
    candidats[5] = static_cast<std::int16_t>(B * (A - 1));

    // Shuffle by removal: the last step always takes k = 1 but still draws,
    // so every question uses exactly six numbers of the source.
    for (int i = 1; i <= nombreBoutons; ++i) {
        const int k = tirerIndice(*m_hasard, 6 - i);
        m_état.Choix[i] = candidats[k];
        for (int j = k; j <= 5 - i; ++j)
            candidats[j] = candidats[j + 1];
    }

    Changements changements;
    changements.push_back(texte(Contrôle::lblNombreA, std::to_string(A)));
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(texte(Contrôle::cmdNombre, std::to_string(m_état.Choix[N]), N));
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(action(Contrôle::cmdNombre, Action::Activer, N));
    return changements;
}

Changements Partie::JugerRéponse(int N)
{
    if (!boutonValide(N))
        return {};

    Changements changements;
    const bool juste = m_état.Choix[N] == m_état.NombreB * m_état.NombreA;
    if (juste) {
        for (int L = 1; L <= nombreBoutons; ++L)
            changements.push_back(action(Contrôle::Line, Action::Montrer, L));
        if (m_état.Sons)
            changements.push_back(action(Contrôle::Son, Action::JouerClip));
        ++m_état.NbJustes;
        changements.push_back(texte(Contrôle::RépJ, std::to_string(m_état.NbJustes)));
        changements.push_back(valeur(Contrôle::ProgressBar1, m_état.NbJustes));
        const Changements question = NouvelleQuestion();
        changements.insert(changements.end(), question.begin(), question.end());
        changements.push_back(action(Contrôle::lblRésultFaux, Action::Cacher));
        changements.push_back(action(Contrôle::Rayon, Action::Désactiver));
    } else {
        ++m_état.NbFaux;
        if (!m_état.Sons)
            changements.push_back(action(Contrôle::Son, Action::Bip));
        changements.push_back(action(Contrôle::cmdNombre, Action::Désactiver, N));
        changements.push_back(action(Contrôle::Rayon, Action::Désactiver));
        changements.push_back(action(Contrôle::Line, Action::Cacher, N));
        changements.push_back(action(Contrôle::lblRésultFaux, Action::Montrer));
    }

    m_état.NbRéponses = static_cast<std::int16_t>(m_état.NbJustes + m_état.NbFaux);
    if (m_état.NbRéponses >= réponsesParPartie) {
        const Changements fin = FinPartie();
        changements.insert(changements.end(), fin.begin(), fin.end());
        return changements;
    }

    changements.push_back(texte(Contrôle::TotalRép, std::to_string(m_état.NbRéponses)));
    changements.push_back(action(Contrôle::ListeTables, Action::Désactiver));
    changements.push_back(valeur(Contrôle::ProgressBar2, m_état.NbRéponses));
    return changements;
}

Changements Partie::FinPartie()
{
    Changements changements;
    changements.push_back(action(Contrôle::ListeTables, Action::Activer));

    changements.push_back(texte(Contrôle::lblNombreA, ""));
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(texte(Contrôle::cmdNombre, "", N));
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(action(Contrôle::cmdNombre, Action::Désactiver, N));

    changements.push_back(action(Contrôle::cmdJouer, Action::TaillePolice, 0, 16));
    changements.push_back(texte(Contrôle::cmdJouer, "&Rejouer"));
    changements.push_back(action(Contrôle::cmdJouer, Action::Activer));

    m_état.NbRéponses = réponsesParPartie;
    changements.push_back(texte(Contrôle::TotalRép, std::to_string(réponsesParPartie)));
    changements.push_back(valeur(Contrôle::ProgressBar2, réponsesParPartie));

    changements.push_back(action(Contrôle::Timer1, Action::Désactiver));

    changements.push_back(action(Contrôle::ProgressBar4, Action::Montrer));
    changements.push_back(action(Contrôle::lblBilan, Action::Montrer));
    changements.push_back(action(Contrôle::lblBil, Action::Montrer));
    changements.push_back(action(Contrôle::lblsur100, Action::Montrer));

    m_état.Bilan = calculerBilan(m_état.NbJustes, m_état.NbSecondes);
    // The gauge runs from 0 to 100: a negative score shows it empty, the label keeps the sign.
    changements.push_back(valeur(Contrôle::ProgressBar4, std::max<std::int32_t>(m_état.Bilan, 0)));
    changements.push_back(texte(Contrôle::lblBil, std::to_string(m_état.Bilan)));

    for (int table = 2; table <= 9; ++table)
        changements.push_back(action(Contrôle::mnuTable, Action::Activer, table));

    changements.push_back(action(Contrôle::lblChangElev, Action::Montrer));
    changements.push_back(action(Contrôle::mnuEntChoixNomElev, Action::Activer));
    changements.push_back(action(Contrôle::mnuLectRésultElèvChoisi, Action::Activer));

    changements.push_back(action(Contrôle::lblChoixRésultat, Action::Cacher));
    changements.push_back(action(Contrôle::mnuEleveDefaut, Action::Désactiver));
    changements.push_back(action(Contrôle::mnuEnleverEleveDefaut, Action::Désactiver));
    changements.push_back(action(Contrôle::lblRésultFaux, Action::Cacher));
    changements.push_back(action(Contrôle::lblChoixTable, Action::Montrer));
    changements.push_back(action(Contrôle::ListeTables, Action::Activer));

    changements.push_back(action(m_état.Bilan > 89 ? Contrôle::Timer2 : Contrôle::Timer3, Action::Activer));

    ChangementAffichage ajout = action(Contrôle::FichierRésultats, Action::Ajouter);
    ajout.résultat = RésultatPartie{m_état.NomJoueur, m_état.NombreB, m_état.NbJustes,
                                    m_état.Bilan, m_état.NbSecondes, m_date->aujourdhui()};
    changements.push_back(std::move(ajout));
    return changements;
}

Changements Partie::ClicNombre(int N)
{
    if (!boutonValide(N))
        return {};
    m_état.TopsRayon = 0;
    m_état.BoutonChoisi = static_cast<std::int16_t>(N);
    return {action(Contrôle::Rayon, Action::Activer)};
}

Changements Partie::TopRayon()
{
    ++m_état.TopsRayon;
    const int N = m_état.BoutonChoisi;
    if (!boutonValide(N))
        return {};

    switch (m_état.TopsRayon) {
    case 1:
        return {action(Contrôle::Line, Action::Cacher, N)};
    case 2:
        return {action(Contrôle::Line, Action::Montrer, N),
                action(Contrôle::Line, Action::Couleur, N, couleurÉclair)};
    case 3:
        return {action(Contrôle::Line, Action::Cacher, N)};
    default: {
        Changements changements{action(Contrôle::Line, Action::Montrer, N),
                                action(Contrôle::Line, Action::Couleur, N, couleurRepos)};
        const Changements jugement = JugerRéponse(N);
        changements.insert(changements.end(), jugement.begin(), jugement.end());
        return changements;
    }
    }
}

Changements Partie::SecondeÉcoulée()
{
    ++m_état.NbSecondes;
    const std::int32_t minutes = m_état.NbSecondes / 60;
    return {
        valeur(Contrôle::ProgressBar3, std::min<std::int32_t>(m_état.NbSecondes, 150)),
        texte(Contrôle::lblNbMin, minutes == 0 ? std::string{} : std::to_string(minutes)),
        texte(Contrôle::lblNbS, std::to_string(m_état.NbSecondes % 60)),
    };
}

Changements Partie::TopTimer2()
{
    ++m_état.TopsBravo;
    return {action(Contrôle::frmBravo, m_état.TopsBravo < 4 ? Action::Montrer : Action::Fermer)};
}

Changements Partie::TopTimer3()
{
    ++m_état.TopsFin;
    return {action(Contrôle::frmFin, m_état.TopsFin < 3 ? Action::Montrer : Action::Fermer)};
}

} // namespace tabulo
