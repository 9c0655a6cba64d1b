// SPDX-License-Identifier: GPL-3.0-or-later
#include "Partie.h"

#include "Revision.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace tabulo {

namespace {

// The random source used by real games. Until semer is called, the value-initialised generator
// uses its fixed default seed, so it draws the same sequence on every run.
class HasardHorloge final : public SourceHasard
{
public:
    void semer() override
    {
        // The raw tick count of the clock is the seed, so two games started at different instants
        // draw different questions.
        const auto maintenant = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        m_generateur.seed(static_cast<std::uint64_t>(maintenant));
    }

    // The top 53 bits make an exact double strictly below 1;
    // std::uniform_real_distribution may round up to 1.0 on some libraries.
    double tirer() override { return static_cast<double>(m_generateur() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_generateur{};
};

class DateSysteme final : public SourceDate
{
public:
    Date aujourdhui() override
    {
        // If std::localtime returns null, the result is the default Date, 1/1/2000.
        const std::time_t maintenant = std::time(nullptr);
        // One thread only: std::localtime's shared buffer is safe here.
        const std::tm *local = std::localtime(&maintenant);
        if (local == nullptr)
            return Date{};
        // tm_mon counts months from 0 and tm_year counts years from 1900, hence the +1 and the
        // +1900.
        return Date{local->tm_mday, local->tm_mon + 1, local->tm_year + 1900};
    }
};

class HorlogeMonotone final : public SourceTemps
{
public:
    std::int64_t millisecondes() override
    {
        // The steady clock does not follow changes to the wall clock. Only differences between two
        // readings mean anything, such as the time from question to click.
        const auto depuis = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(depuis).count();
    }
};

constexpr int nombreBoutons = 5;

// Buttons are numbered 1 to 5. Choix, Candidats and m_boutonsActifs are indexed from 1 to match,
// so their slot 0 is not used by this file.
bool boutonValide(int N) { return N >= 1 && N <= nombreBoutons; }

// indice picks which one of a repeated control (button, line, table window, menu entry) the change
// applies to. It is 0 for single controls.
ChangementAffichage texte(Controle c, std::string t, int indice = 0)
{
    return ChangementAffichage{c, Action::Texte, indice, 0, std::move(t), {}};
}

ChangementAffichage action(Controle c, Action a, int indice = 0, int valeur = 0)
{
    return ChangementAffichage{c, a, indice, valeur, {}, {}};
}

ChangementAffichage valeur(Controle c, int v) { return action(c, Action::Valeur, 0, v); }

// k = ⌊n × r⌋ + 1, kept within 1..n even if a source hands out r outside [0, 1).
int tirerIndice(SourceHasard &hasard, int n)
{
    // Example: with n = 9, r = 0.999 gives 8 + 1 = 9 and r = 0 gives 1. A faulty r of 1.0 would
    // give 10, which the clamp brings back to 9.
    const int k = static_cast<int>(n * hasard.tirer()) + 1;
    return std::clamp(k, 1, n);
}

} // namespace

std::string legendeTable(int N) { return "Table de multiplication de " + std::to_string(N); }

std::unique_ptr<SourceHasard> hasardHorloge() { return std::make_unique<HasardHorloge>(); }

std::unique_ptr<SourceDate> dateSysteme() { return std::make_unique<DateSysteme>(); }

std::unique_ptr<SourceTemps> horlogeMonotone() { return std::make_unique<HorlogeMonotone>(); }

// The three sources are owned from here on, so tests can pass fixed ones. Nothing is drawn before
// DemarrageJeu seeds the random source.
Partie::Partie(std::unique_ptr<SourceHasard> hasard, std::unique_ptr<SourceDate> date,
               std::unique_ptr<SourceTemps> temps)
    : m_hasard(std::move(hasard)), m_date(std::move(date)), m_temps(std::move(temps))
{
}

Partie::~Partie() = default;

namespace {

std::string legendeAvecTable(int B)
{
    // B is 0 when no table has been chosen, for instance after a practice game started straight
    // from DemarrageJeu. In that case only the base caption is shown.
    const std::string legende = legendeTabulo4;
    return B >= 2 && B <= 9 ? legende + "     " + legendeTable(B) : legende;
}

// "8 × 7 = 56": A × B, as the question showed it. No-break spaces hold each
// fact, and "À revoir :", on one line when the list wraps.
constexpr const char *insecable = "\u00A0";

std::string ecrireFait(const Fait &fait)
{
    // The number comes first, as the question reads it: nombre 8 and table 7 give "8 × 7 = 56".
    const std::string espace = insecable;
    return std::to_string(fait.nombre) + espace + "×" + espace + std::to_string(fait.table) + espace + "=" + espace
         + std::to_string(fait.produit());
}

} // namespace

// Example: 18 right answers in 95 s give 90 − 25 / 10 = 90 − 2 = 88. 15 right answers in 50 s give
// 75 − (−20 / 10) = 77. 20 right answers in 40 s give 103, which is capped at 100.
std::int32_t Partie::calculerBilan(std::int32_t justes, std::int32_t secondes)
{
    // C++ division truncates toward zero, as the score rule requires: 61 to 79 s count 0.
    const std::int32_t bilan = 5 * justes - (secondes - 70) / 10;
    return std::min<std::int32_t>(bilan, 100);
}

std::string Partie::texteQuestion() const
{
    // Reads "A fois B", for example "7 fois 8". The same text goes to the question label, the
    // announcement and the voice.
    return std::to_string(m_etat.NombreA) + " fois " + std::to_string(m_etat.NombreB);
}

void Partie::EffacerQuestion(Changements &changements)
{
    changements.push_back(texte(Controle::lblNombreA, ""));
    changements.push_back(texte(Controle::Question, ""));
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(texte(Controle::cmdNombre, "", N));
}

void Partie::DesactiverBoutons(Changements &changements)
{
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(action(Controle::cmdNombre, Action::Desactiver, N));
}

void Partie::cacherBilan(Changements &changements)
{
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100})
        changements.push_back(action(c, Action::Cacher));
}

void Partie::afficherReponses(Changements &changements) const
{
    changements.push_back(texte(Controle::RepJ, std::to_string(m_etat.NbJustes)));
    changements.push_back(texte(Controle::TotalRep, std::to_string(m_etat.NbFaux + m_etat.NbJustes)));
}

// ProgressBar3 takes NbSecondes rather than 0. Both callers have just set NbSecondes to 0, so the
// time gauge starts empty.
void Partie::remettreJaugesEtHorloge(Changements &changements) const
{
    changements.push_back(valeur(Controle::ProgressBar1, 0));
    changements.push_back(valeur(Controle::ProgressBar2, 0));
    changements.push_back(valeur(Controle::ProgressBar3, m_etat.NbSecondes));
    cacherBilan(changements);
    changements.push_back(texte(Controle::lblNbMin, ""));
    changements.push_back(texte(Controle::lblNbS, "0"));
}

// Seeds the random source, then clears the counters and the chosen table. The answer buttons,
// cmdJouer and the table list stay disabled until a student and a table are chosen.
Changements Partie::DemarrageJeu()
{
    m_hasard->semer();
    m_etat.NbJustes = 0;
    m_etat.NbFaux = 0;
    m_etat.NombreB = 0;
    m_etat.TopsBravo = 0;
    m_etat.TopsFin = 0;
    m_etat.TopsRayon = 0;
    m_enCours = false;
    m_tableChoisie = 0;

    Changements changements;
    for (int L = 1; L <= nombreBoutons; ++L) {
        changements.push_back(action(Controle::Line, Action::Couleur, L, couleurRepos));
        changements.push_back(action(Controle::Line, Action::Montrer, L));
    }
    for (Controle c : {Controle::Timer2, Controle::Timer3, Controle::cmdJouer, Controle::Timer1})
        changements.push_back(action(c, Action::Desactiver));
    cacherBilan(changements);
    changements.push_back(action(Controle::lblChangElev, Action::Montrer));
    changements.push_back(action(Controle::mnuEntChoixNomElev, Action::Activer));
    changements.push_back(action(Controle::ListeTables, Action::Desactiver));
    for (Controle c : {Controle::lblChoixTable, Controle::lblChoixResultat, Controle::lblResultFaux,
                       Controle::lblARevoir})
        changements.push_back(action(c, Action::Cacher));
    for (Controle c : {Controle::mnuLectResultElevChoisi, Controle::mnuImpResultElevChoisi,
                       Controle::mnuResultatsEleves, Controle::mnuImpResultatsEleves,
                       Controle::mnuSupResultElevChoisi, Controle::mnuSuppResultatsEleves,
                       Controle::mnuEleveDefaut, Controle::mnuEnleverEleveDefaut})
        changements.push_back(action(c, Action::Desactiver));
    DesactiverBoutons(changements);
    return changements;
}

Changements Partie::ChoisirTable(int B)
{
    // The list holds only tables 2 to 9; anything else would draw questions
    // with equal answers, so it leaves the game as it was.
    if (B < 2 || B > 9)
        return {};
    Changements changements{texte(Controle::Tabulo4, legendeAvecTable(B))};
    // The table is also kept in m_tableChoisie. A practice game changes NombreB on each question,
    // and FinPartie restores it from this copy.
    m_etat.NombreB = static_cast<std::int16_t>(B);
    m_tableChoisie = m_etat.NombreB;
    m_etat.NbJustes = 0;
    m_etat.NbFaux = 0;
    m_etat.NbSecondes = 0;

    // The reference of the table being drilled goes out of the way, and
    // cannot be opened from the menu.
    changements.push_back(action(Controle::Table, Action::Cacher, B));
    for (int table = 2; table <= 9; ++table)
        changements.push_back(action(Controle::mnuTable, table == B ? Action::Desactiver : Action::Activer, table));
    changements.push_back(texte(Controle::lblNombreB, std::to_string(B)));
    EffacerQuestion(changements);
    afficherReponses(changements);
    // Puts back the "&Jouer" caption and its font size, in case the previous game ended with the
    // smaller "&Rejouer".
    const Changements jouer = RemettreJouer();
    changements.insert(changements.end(), jouer.begin(), jouer.end());
    changements.push_back(action(Controle::cmdJouer, Action::Activer));
    remettreJaugesEtHorloge(changements);
    changements.push_back(action(Controle::lblARevoir, Action::Cacher));
    return changements;
}

Changements Partie::Jouer(std::string nomEleve)
{
    // With no revision, NouvelleQuestion draws from the chosen table through tirerQuestion.
    // Without this reset, a game started after a practice game could keep drawing practice
    // questions.
    m_revision.reset();
    Changements changements = commencer(std::move(nomEleve));
    // The end of a game lets every reference be opened: "&Rejouer" takes the
    // drilled table's out of the way again, as the choice of the table did.
    if (m_etat.NombreB >= 2 && m_etat.NombreB <= 9) {
        changements.push_back(action(Controle::Table, Action::Cacher, m_etat.NombreB));
        changements.push_back(action(Controle::mnuTable, Action::Desactiver, m_etat.NombreB));
    }
    return changements;
}

Changements Partie::Reviser(std::string nomEleve, const std::vector<ReponseFait> &historique)
{
    // While m_revision is set, NouvelleQuestion takes its facts from it and JugerReponse reports
    // every answer to it. FinPartie clears it again.
    m_revision = std::make_unique<TirageRevision>(historique);
    Changements changements{texte(Controle::Tabulo4, std::string(legendeTabulo4) + "     " + legendeRevision)};
    // Any table may be asked: no reference window may stay open or be opened
    // while the game runs.
    for (int table = 2; table <= 9; ++table) {
        changements.push_back(action(Controle::Table, Action::Fermer, table));
        changements.push_back(action(Controle::mnuTable, Action::Desactiver, table));
    }
    const Changements partie = commencer(std::move(nomEleve));
    changements.insert(changements.end(), partie.begin(), partie.end());
    return changements;
}

Changements Partie::commencer(std::string nomEleve)
{
    m_etat.NomJoueur = std::move(nomEleve);
    // InitPartie must come first: it clears the answers and the counters, and NouvelleQuestion
    // then draws the first question and starts its timing.
    Changements changements = InitPartie();
    const Changements question = NouvelleQuestion();
    changements.insert(changements.end(), question.begin(), question.end());

    changements.push_back(action(Controle::cmdJouer, Action::Desactiver));
    changements.push_back(action(Controle::Timer1, Action::Activer));
    changements.push_back(action(Controle::lblChangElev, Action::Cacher));
    for (Controle c : {Controle::mnuEntChoixNomElev, Controle::mnuLectResultElevChoisi,
                       Controle::mnuImpResultElevChoisi, Controle::mnuSupResultElevChoisi,
                       Controle::mnuSuppResultatsEleves, Controle::mnuResultatsEleves})
        changements.push_back(action(c, Action::Desactiver));
    changements.push_back(action(Controle::lblChoixTable, Action::Cacher));
    changements.push_back(action(Controle::lblChoixResultat, Action::Montrer));
    changements.push_back(action(Controle::mnuEleveDefaut, Action::Desactiver));
    changements.push_back(action(Controle::mnuEnleverEleveDefaut, Action::Desactiver));
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(action(Controle::cmdNombre, Action::Activer, N));
    for (int L = 1; L <= nombreBoutons; ++L)
        changements.push_back(action(Controle::Line, Action::Montrer, L));
    changements.push_back(action(Controle::ListeTables, Action::Desactiver));
    changements.push_back(action(Controle::lblResultFaux, Action::Cacher));
    // The keys go to the answers, whichever control started the game.
    changements.push_back(action(Controle::cmdNombre, Action::Focus, 1));
    changements.push_back(texte(Controle::Annonce, texteQuestion()));
    changements.push_back(texte(Controle::Voix, texteQuestion()));
    // From here on a game is running; FinPartie clears this flag.
    m_enCours = true;
    return changements;
}

Changements Partie::InitPartie()
{
    m_etat.NbJustes = 0;
    m_etat.NbFaux = 0;
    m_etat.NbSecondes = 0;
    m_etat.TopsBravo = 0;
    m_etat.TopsFin = 0;
    m_etat.TopsRayon = 0;
    m_reponses.clear();
    m_aRevoir.clear();

    Changements changements{
        action(Controle::Timer2, Action::Desactiver),
        action(Controle::Timer3, Action::Desactiver),
        // With their timers off nothing else would ever close these windows.
        action(Controle::frmBravo, Action::Fermer),
        action(Controle::frmFin, Action::Fermer),
    };
    afficherReponses(changements);
    remettreJaugesEtHorloge(changements);
    changements.push_back(action(Controle::lblARevoir, Action::Cacher));
    return changements;
}

Changements Partie::EffacerAffichagePartie()
{
    Changements changements;
    for (Controle c : {Controle::ProgressBar1, Controle::ProgressBar2, Controle::ProgressBar3})
        changements.push_back(valeur(c, 0));
    for (Controle c : {Controle::RepJ, Controle::TotalRep, Controle::lblNbMin, Controle::lblNbS})
        changements.push_back(texte(c, ""));
    cacherBilan(changements);
    changements.push_back(action(Controle::lblARevoir, Action::Cacher));
    return changements;
}

Changements Partie::RemettreJouer()
{
    return {action(Controle::cmdJouer, Action::TaillePolice, 0, 20), texte(Controle::cmdJouer, "&Jouer")};
}

Changements Partie::NouvelleQuestion()
{
    // No wrong click yet on this question, so the next answer is recorded as its first answer.
    m_fauxSurLaQuestion = 0;
    Changements changements;
    if (m_revision) {
        const Fait fait = m_revision->tirer(*m_hasard);
        const std::array<int, 5> valeurs = choixRevision(fait, *m_hasard);
        m_etat.NombreA = fait.nombre;
        m_etat.NombreB = static_cast<std::int16_t>(fait.table);
        for (int N = 1; N <= nombreBoutons; ++N) {
            // Candidats gets the same five values as Choix. In a practice game the five choices
            // come already mixed from choixRevision.
            m_etat.Choix[N] = static_cast<std::int16_t>(valeurs[static_cast<std::size_t>(N - 1)]);
            m_etat.Candidats[N] = m_etat.Choix[N];
        }
        // Each question has its own table.
        changements.push_back(texte(Controle::lblNombreB, std::to_string(fait.table)));
    } else {
        tirerQuestion();
    }

    // Every button is on again for the new question. JugerReponse reads these flags to move the
    // keyboard focus past buttons switched off by wrong answers.
    m_boutonsActifs.fill(true);
    changements.push_back(texte(Controle::lblNombreA, std::to_string(m_etat.NombreA)));
    changements.push_back(texte(Controle::Question, texteQuestion()));
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(texte(Controle::cmdNombre, std::to_string(m_etat.Choix[N]), N));
    for (int N = 1; N <= nombreBoutons; ++N)
        changements.push_back(action(Controle::cmdNombre, Action::Activer, N));
    // The start of the answer time, taken once the question's changes are built. JugerReponse
    // measures from here to the click recorded by ClicNombre.
    m_instantQuestion = m_temps->millisecondes();
    return changements;
}

void Partie::tirerQuestion()
{
    // A is drawn from 1 to 9 only; the tenth line of each table is never asked in a game.
    const int A = tirerIndice(*m_hasard, 9);
    const int B = m_etat.NombreB;
    m_etat.NombreA = A;

    auto &candidats = m_etat.Candidats;
    // Example: B = 7 and A = 3 give 21, 22, 31, 28 and 14. For B from 2 to 9 the offsets 0, +1,
    // +10, +B and −B are all different, so the five buttons never show the same number twice. When
    // A = 1, the last candidate is 0.
    candidats[1] = static_cast<std::int16_t>(B * A);
    candidats[2] = static_cast<std::int16_t>(B * A + 1);
    candidats[3] = static_cast<std::int16_t>(B * A + 10);
    candidats[4] = static_cast<std::int16_t>(B * (A + 1));
    candidats[5] = static_cast<std::int16_t>(B * (A - 1));

    // Shuffle by removal: the last step always takes k = 1 but still draws,
    // so every question uses exactly six numbers of the source.
    for (int i = 1; i <= nombreBoutons; ++i) {
        // The draw ranges shrink from 1–5 down to 1–1. Example: k = 3 first puts candidates[3] on
        // button 1, and the shift below closes the gap so that slots 1 to 4 hold the values still
        // unused.
        const int k = tirerIndice(*m_hasard, 6 - i);
        m_etat.Choix[i] = candidats[k];
        for (int j = k; j <= 5 - i; ++j)
            candidats[j] = candidats[j + 1];
    }
}

Changements Partie::JugerReponse(int N)
{
    if (!boutonValide(N))
        return {};

    Changements changements;
    // The button's displayed value is compared with the product, so a correct value on any button
    // counts as right.
    const bool juste = m_etat.Choix[N] == m_etat.NombreB * m_etat.NombreA;
    // A negative difference, from a click timed before this question was shown, counts as 0 ms.
    // The upper bound keeps the value within std::int32_t.
    const std::int64_t duree = std::clamp<std::int64_t>(m_instantClic - m_instantQuestion, 0,
                                                        std::numeric_limits<std::int32_t>::max());
    // The date stays at its default here: FinPartie stamps every stored answer with the day the
    // game ends.
    const ReponseFait reponse{Date{}, Fait{m_etat.NombreB, m_etat.NombreA}, m_etat.Choix[N], juste,
                              m_fauxSurLaQuestion == 0, static_cast<std::int32_t>(duree)};
    m_reponses.push_back(reponse);
    if (m_revision)
        m_revision->noter(reponse);
    if (!juste)
        ++m_fauxSurLaQuestion;

    if (juste) {
        for (int L = 1; L <= nombreBoutons; ++L)
            changements.push_back(action(Controle::Line, Action::Montrer, L));
        if (m_etat.Sons)
            changements.push_back(action(Controle::Son, Action::JouerClip));
        ++m_etat.NbJustes;
        changements.push_back(texte(Controle::RepJ, std::to_string(m_etat.NbJustes)));
        changements.push_back(valeur(Controle::ProgressBar1, m_etat.NbJustes));
        // Only a right answer moves on to a new question. After a wrong one the same question
        // stays up, with that button switched off.
        const Changements question = NouvelleQuestion();
        changements.insert(changements.end(), question.begin(), question.end());
        changements.push_back(action(Controle::lblResultFaux, Action::Cacher));
        changements.push_back(action(Controle::Rayon, Action::Desactiver));
    } else {
        ++m_etat.NbFaux;
        if (!m_etat.Sons)
            changements.push_back(action(Controle::Son, Action::Bip));
        // The keys move on to the next answer still on offer before this one
        // is switched off, which would hand them to the next control in the
        // tab order, "&Quitter" after the bottom button. The right answer is
        // never switched off, so there is always one.
        m_boutonsActifs[N] = false;
        for (int pas = 1; pas < nombreBoutons; ++pas) {
            // The search wraps around: with N = 5, the first step gives (5 − 1 + 1) % 5 + 1 = 1,
            // so focus tries button 1, then 2, and so on.
            const int suivant = (N - 1 + pas) % nombreBoutons + 1;
            if (m_boutonsActifs[suivant]) {
                changements.push_back(action(Controle::cmdNombre, Action::Focus, suivant));
                break;
            }
        }
        changements.push_back(action(Controle::cmdNombre, Action::Desactiver, N));
        changements.push_back(action(Controle::Rayon, Action::Desactiver));
        changements.push_back(action(Controle::Line, Action::Cacher, N));
        changements.push_back(action(Controle::lblResultFaux, Action::Montrer));
    }

    // Every click counts, right or wrong, so a game ends after reponsesParPartie clicks, whatever
    // their verdicts.
    m_etat.NbReponses = static_cast<std::int16_t>(m_etat.NbJustes + m_etat.NbFaux);
    const std::string verdict = juste ? "Juste !" : "Faux";
    // The right-answer clip is the verdict to the ear: the voice says no
    // "juste" over it, and goes straight to what follows.
    const bool clipEntendu = juste && m_etat.Sons;
    if (m_etat.NbReponses >= reponsesParPartie) {
        const Changements fin = FinPartie();
        changements.insert(changements.end(), fin.begin(), fin.end());
        // A screen reader reads the verdict and the score as one sentence:
        // "Faux" needs its full stop, "Juste !" already ends one.
        const std::string bilan = "Bilan : " + std::to_string(m_etat.Bilan) + " sur 100.";
        // Example of the resulting sentence: "Faux. Bilan : 40 sur 100."
        const std::string phrase = (juste ? verdict : verdict + ".") + " " + bilan;
        changements.push_back(texte(Controle::Annonce, phrase));
        changements.push_back(texte(Controle::Voix, clipEntendu ? bilan : phrase));
        return changements;
    }
    // A right answer announces the next question with its verdict, as in "Juste ! 7 fois 8". A
    // wrong one says only "Faux", because the question has not changed.
    const std::string phrase = juste ? verdict + " " + texteQuestion() : verdict;
    changements.push_back(texte(Controle::Annonce, phrase));
    changements.push_back(texte(Controle::Voix, clipEntendu ? texteQuestion() : phrase));

    changements.push_back(texte(Controle::TotalRep, std::to_string(m_etat.NbReponses)));
    changements.push_back(action(Controle::ListeTables, Action::Desactiver));
    changements.push_back(valeur(Controle::ProgressBar2, m_etat.NbReponses));
    return changements;
}

Changements Partie::FinPartie()
{
    m_enCours = false;
    Changements changements;
    changements.push_back(action(Controle::ListeTables, Action::Activer));
    EffacerQuestion(changements);
    DesactiverBoutons(changements);

    // Read before the end of this method, which resets m_revision.
    const bool revision = m_revision != nullptr;
    if (revision) {
        // Back to the table chosen before the practice game: cmdJouer plays
        // it, when there is one.
        m_etat.NombreB = m_tableChoisie;
        changements.push_back(texte(Controle::Tabulo4, legendeAvecTable(m_tableChoisie)));
        changements.push_back(texte(Controle::lblNombreB, m_tableChoisie == 0 ? std::string{}
                                                                              : std::to_string(m_tableChoisie)));
        const Changements jouer = RemettreJouer();
        changements.insert(changements.end(), jouer.begin(), jouer.end());
        changements.push_back(action(Controle::cmdJouer, m_tableChoisie == 0 ? Action::Desactiver : Action::Activer));
    } else {
        changements.push_back(action(Controle::cmdJouer, Action::TaillePolice, 0, 16));
        changements.push_back(texte(Controle::cmdJouer, "&Rejouer"));
        changements.push_back(action(Controle::cmdJouer, Action::Activer));
    }

    // The count and the gauges are set to the full length of a game, whatever the click that ended
    // it.
    m_etat.NbReponses = reponsesParPartie;
    changements.push_back(texte(Controle::TotalRep, std::to_string(reponsesParPartie)));
    changements.push_back(valeur(Controle::ProgressBar2, reponsesParPartie));

    changements.push_back(action(Controle::Timer1, Action::Desactiver));

    changements.push_back(action(Controle::ProgressBar4, Action::Montrer));
    changements.push_back(action(Controle::lblBilan, Action::Montrer));
    changements.push_back(action(Controle::lblBil, Action::Montrer));
    changements.push_back(action(Controle::lblsur100, Action::Montrer));

    // NbSecondes is the number of SecondeEcoulee ticks received while the game ran.
    m_etat.Bilan = calculerBilan(m_etat.NbJustes, m_etat.NbSecondes);
    // The gauge runs from 0 to 100: a negative score shows it empty, the label keeps the sign.
    changements.push_back(valeur(Controle::ProgressBar4, std::max<std::int32_t>(m_etat.Bilan, 0)));
    changements.push_back(texte(Controle::lblBil, std::to_string(m_etat.Bilan)));

    for (int table = 2; table <= 9; ++table)
        changements.push_back(action(Controle::mnuTable, Action::Activer, table));

    changements.push_back(action(Controle::lblChangElev, Action::Montrer));
    changements.push_back(action(Controle::mnuEntChoixNomElev, Action::Activer));
    changements.push_back(action(Controle::mnuLectResultElevChoisi, Action::Activer));

    changements.push_back(action(Controle::lblChoixResultat, Action::Cacher));
    changements.push_back(action(Controle::mnuEleveDefaut, Action::Desactiver));
    changements.push_back(action(Controle::mnuEnleverEleveDefaut, Action::Desactiver));
    changements.push_back(action(Controle::lblResultFaux, Action::Cacher));
    changements.push_back(action(Controle::lblChoixTable, Action::Montrer));
    changements.push_back(action(Controle::ListeTables, Action::Activer));

    // A score at or above seuilBravo starts the praise timer (Timer2, see TopTimer2); a lower
    // score starts Timer3 (see TopTimer3).
    changements.push_back(action(m_etat.Bilan >= seuilBravo ? Controle::Timer2 : Controle::Timer3, Action::Activer));

    // Read once, so the results record and every stored answer carry the same day.
    const Date aujourdhui = m_date->aujourdhui();
    // A results record holds one table: a practice game, which asks them
    // all, stores its answers alone.
    if (!revision) {
        ChangementAffichage ajout = action(Controle::FichierResultats, Action::Ajouter);
        ajout.resultat = ResultatPartie{m_etat.NomJoueur, m_etat.NombreB, m_etat.NbJustes,
                                        m_etat.Bilan, m_etat.NbSecondes, aujourdhui};
        changements.push_back(std::move(ajout));
    }
    for (ReponseFait &reponse : m_reponses)
        reponse.date = aujourdhui;
    // The student's name goes in the text field, and the answers travel with the change in
    // reponses.
    ChangementAffichage faits = texte(Controle::FichierFaits, m_etat.NomJoueur);
    faits.action = Action::Ajouter;
    faits.reponses = m_reponses;
    changements.push_back(std::move(faits));

    // The facts missed, each once, in the order they were first missed.
    std::vector<Fait> rates;
    for (const ReponseFait &reponse : m_reponses) {
        // Each fact is listed once, however many times it was missed in the game.
        if (!reponse.juste && std::find(rates.begin(), rates.end(), reponse.fait) == rates.end())
            rates.push_back(reponse.fait);
    }
    m_aRevoir.clear();
    for (const Fait &fait : rates) {
        // Example: "À revoir : 8 × 7 = 56, 3 × 4 = 12", with a no-break space before the colon.
        m_aRevoir += m_aRevoir.empty() ? std::string("À revoir") + insecable + ": " : std::string(", ");
        m_aRevoir += ecrireFait(fait);
    }

    m_revision.reset();
    return changements;
}

Changements Partie::ClicNombre(int N)
{
    if (!boutonValide(N))
        return {};
    // Restarts the sequence of TopRayon ticks for the button just clicked.
    m_etat.TopsRayon = 0;
    m_etat.BoutonChoisi = static_cast<std::int16_t>(N);
    // The answer is timed to the click, not to its judgement 400 ms later.
    m_instantClic = m_temps->millisecondes();
    return {action(Controle::Rayon, Action::Activer)};
}

Changements Partie::TopRayon()
{
    ++m_etat.TopsRayon;
    const int N = m_etat.BoutonChoisi;
    if (!boutonValide(N))
        return {};

    // Four ticks make the flash: hide the line, show it in the flash colour, hide it again, then
    // show it at rest and judge the answer. Any tick after the third reaches the default branch.
    switch (m_etat.TopsRayon) {
    case 1:
        return {action(Controle::Line, Action::Cacher, N)};
    case 2:
        return {action(Controle::Line, Action::Montrer, N),
                action(Controle::Line, Action::Couleur, N, couleurEclair)};
    case 3:
        return {action(Controle::Line, Action::Cacher, N)};
    default: {
        Changements changements{action(Controle::Line, Action::Montrer, N),
                                action(Controle::Line, Action::Couleur, N, couleurRepos)};
        const Changements jugement = JugerReponse(N);
        changements.insert(changements.end(), jugement.begin(), jugement.end());
        return changements;
    }
    }
}

Changements Partie::SecondeEcoulee()
{
    ++m_etat.NbSecondes;
    // Example: 125 s shows "2" minutes and "5" seconds. Under 60 s, the minutes label stays empty.
    const std::int32_t minutes = m_etat.NbSecondes / 60;
    // The time gauge stops at 150 s, while the count itself keeps going.
    return {
        valeur(Controle::ProgressBar3, std::min<std::int32_t>(m_etat.NbSecondes, 150)),
        texte(Controle::lblNbMin, minutes == 0 ? std::string{} : std::to_string(minutes)),
        texte(Controle::lblNbS, std::to_string(m_etat.NbSecondes % 60)),
    };
}

Changements Partie::TopTimer2()
{
    ++m_etat.TopsBravo;
    // The praise window shows on ticks 1 to 3 and closes on tick 4. The list of facts to review
    // appears on tick 4 only, so it is shown once; any later tick only sends another close.
    Changements changements{action(Controle::frmBravo, m_etat.TopsBravo < 4 ? Action::Montrer : Action::Fermer)};
    if (m_etat.TopsBravo == 4) {
        const Changements liste = montrerARevoir();
        changements.insert(changements.end(), liste.begin(), liste.end());
    }
    return changements;
}

Changements Partie::TopTimer3()
{
    ++m_etat.TopsFin;
    // The end window works the same way, but closes on its third tick, when the list of facts to
    // review is shown.
    Changements changements{action(Controle::frmFin, m_etat.TopsFin < 3 ? Action::Montrer : Action::Fermer)};
    if (m_etat.TopsFin == 3) {
        const Changements liste = montrerARevoir();
        changements.insert(changements.end(), liste.begin(), liste.end());
    }
    return changements;
}

Changements Partie::montrerARevoir() const
{
    // Nothing is shown when the teacher has turned the list off, or when no fact was missed.
    if (!m_montrerErreurs || m_aRevoir.empty())
        return {};
    return {texte(Controle::lblARevoir, m_aRevoir), action(Controle::lblARevoir, Action::Montrer)};
}

// Turning the list off hides it at once. Turning it on shows nothing now; the list appears at the
// end of the next game.
Changements Partie::setMontrerErreurs(bool montrer)
{
    m_montrerErreurs = montrer;
    if (montrer)
        return {};
    return {action(Controle::lblARevoir, Action::Cacher)};
}

} // namespace tabulo
