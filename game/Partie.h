// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules of one drill game, free of any window: every operation changes the
// game state and returns, in order, what the screen must do. Each event of the
// main window (its opening, a table chosen, "&Jouer", a click on an answer, a
// timer's tick) is one operation here; the window applies the changes it
// returns one after the other and adds no rule of its own.

#include "Date.h"
#include "Faits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tabulo {

class TirageRevision;

// Uniform numbers in [0, 1). The program's source is seeded from the clock;
// tests hand in a fixed sequence.
class SourceHasard
{
public:
    virtual ~SourceHasard() = default;
    virtual void semer() = 0;
    virtual double tirer() = 0;
};

class SourceDate
{
public:
    virtual ~SourceDate() = default;
    virtual Date aujourdhui() = 0;
};

// Milliseconds on a clock that never goes back, from any start: only the
// time between two readings counts (from a question shown to its click).
class SourceTemps
{
public:
    virtual ~SourceTemps() = default;
    virtual std::int64_t millisecondes() = 0;
};

std::unique_ptr<SourceHasard> hasardHorloge();
std::unique_ptr<SourceDate> dateSysteme();
std::unique_ptr<SourceTemps> horlogeMonotone();

struct EtatPartie
{
    int NombreA = 0;
    std::int16_t NombreB = 0;
    std::array<std::int16_t, 6> Candidats{}; // indices 1..5, 0 unused
    std::array<std::int16_t, 6> Choix{};     // indices 1..5, 0 unused
    std::int32_t NbJustes = 0;
    std::int32_t NbFaux = 0;
    std::int16_t NbReponses = 0;
    std::int32_t NbSecondes = 0;
    std::int32_t Bilan = 0;
    std::int16_t BoutonChoisi = 0;
    std::int32_t TopsRayon = 0;
    std::int32_t TopsBravo = 0;
    std::int32_t TopsFin = 0;
    bool Sons = false;
    std::string NomJoueur; // UTF-8
};

// What a finished game hands to the file layer.
struct ResultatPartie
{
    std::string joueur; // UTF-8, the results file is joueur + ".txt"
    int table = 0;
    std::int32_t justes = 0;
    std::int32_t bilan = 0;
    std::int32_t secondes = 0;
    Date date;

    bool operator==(const ResultatPartie &) const = default;
};

// Names follow the main window's controls, every one of them, so that the
// window keeps its controls in arrays indexed by this enumeration; the rules
// change only some. Arrays (cmdNombre, Line, mnuTable, Table) carry their
// index in ChangementAffichage::indice.
enum class Controle {
    Tabulo4, // the window itself: its caption
    lblNomEleve,
    lblChangElev,
    lblChoixTable,
    lblClasse,
    ListeTables,
    cmdJouer,
    lblNombreA,
    lblSigne,
    lblNombreB,
    lblEgal,
    cmdNombre, // 1..5
    Line,      // 1..5
    lblChoixResultat,
    lblResultFaux,
    NbRepJustes,
    ProgressBar1,
    RepJ,
    Label1,
    ProgressBar2,
    TotalRep,
    ProgressBar3,
    lblNbMin,
    lblmin,
    lblNbS,
    lbls,
    lblBilan,
    ProgressBar4,
    lblBil,
    lblsur100,
    cmdQuitter,
    lblARevoir, // the facts missed in the last game, once its window has closed
    Rayon,
    Timer1,
    Timer2,
    Timer3,
    mnuTable, // 2..9
    mnuEntChoixNomElev,
    // The eight teacher entries, in the order of their lock letters
    // L, IE, R, IT, SE, ST, D, ND.
    mnuLectResultElevChoisi,
    mnuImpResultElevChoisi,
    mnuResultatsEleves,
    mnuImpResultatsEleves,
    mnuSupResultElevChoisi,
    mnuSuppResultatsEleves,
    mnuEleveDefaut,
    mnuEnleverEleveDefaut,
    // The reference windows Table2 .. Table9. Montrer and Cacher are their
    // own show and hide: hiding a closed one opens it hidden.
    Table,
    frmBravo,
    frmFin,
    // What a screen reader finds and hears: the question as one text ("7 fois
    // 8", empty between games), and what it is told as it happens ("Juste !",
    // "Faux", the next question). Both through Action::Texte.
    Question,
    Annonce,
    // What "Lire à voix haute" says, through Action::Texte: the question
    // first, alone after a right answer whose clip is heard, since the clip
    // already says "juste" and the question must come at once.
    Voix,
    Son,              // Action::JouerClip (the right-answer clip) or Action::Bip
    FichierResultats, // Action::Ajouter with ChangementAffichage::resultat
    // Action::Ajouter with the player in ChangementAffichage::texte and the
    // game's answers in ChangementAffichage::reponses; stays last.
    FichierFaits,
};

inline constexpr std::size_t nombreControles = static_cast<std::size_t>(Controle::FichierFaits) + 1;

enum class Action {
    Texte,        // texte
    Activer,
    Desactiver,
    Montrer,
    Cacher,
    Valeur,       // valeur (gauges)
    TaillePolice, // valeur in points
    Couleur,      // valeur as 0xRRGGBB
    JouerClip,
    Bip,
    Ajouter,      // append to the results file or the facts file
    Fermer,       // close a window (frmBravo, frmFin)
    Focus,        // the keyboard goes to the control
};

struct ChangementAffichage
{
    Controle controle;
    Action action;
    int indice = 0;
    int valeur = 0;
    std::string texte; // UTF-8
    ResultatPartie resultat{};
    std::vector<ReponseFait> reponses{};

    bool operator==(const ChangementAffichage &) const = default;
};

using Changements = std::vector<ChangementAffichage>;

// A finished game scored this or more opens the reward window "Bravo !",
// below it the end window "Fin".
inline constexpr std::int32_t seuilBravo = 90;

// Ray colours.
inline constexpr int couleurRepos = 0xFF00FF;
inline constexpr int couleurEclair = 0xFFFF00;

// The caption of Tabulo4, and that of ListeTables' item for table N ("Table
// de multiplication de 7"), which a table choice adds to the window's; a
// practice game adds "Révision" instead.
inline constexpr const char *legendeTabulo4 = "Tabulo - Tables de multiplication";
std::string legendeTable(int N);
inline constexpr const char *legendeRevision = "Révision";

// Every game, practice or not, is this many judged answers.
inline constexpr int reponsesParPartie = 20;

class Partie
{
public:
    Partie(std::unique_ptr<SourceHasard> hasard, std::unique_ptr<SourceDate> date,
           std::unique_ptr<SourceTemps> temps = horlogeMonotone());
    ~Partie();

    const EtatPartie &etat() const { return m_etat; }
    // The day the games are dated by: the teacher's files go by it too.
    Date aujourdhui() { return m_date->aujourdhui(); }

    // The main window's load step, but for the default student, which the
    // window loads last: seeds the generator, zeroes the counters and puts
    // every control in its start state.
    Changements DemarrageJeu();
    // A choice in ListeTables, table B in 2..9.
    Changements ChoisirTable(int B);
    // The click on cmdJouer: the game is stored under nomEleve, the student
    // dialog's NomEleve; InitPartie, NouvelleQuestion, then the controls of a
    // running game.
    Changements Jouer(std::string nomEleve);
    // "&Réviser mes erreurs": a practice game for nomEleve, played and shown
    // like any other, whose questions are drawn from historique, the
    // student's answers so far, the facts missed and slow most often. It
    // appends no result record: its answers alone are stored. Once over, the
    // window goes back to the table chosen before, if any.
    Changements Reviser(std::string nomEleve, const std::vector<ReponseFait> &historique);
    Changements InitPartie();
    Changements NouvelleQuestion();
    Changements JugerReponse(int N);

    // Handlers of the main window's answer buttons and timers that only move
    // the game state: the click on cmdNombreN, a tick of Rayon, of Timer1
    // (SecondeEcoulee), of Timer2 and of Timer3.
    Changements ClicNombre(int N);
    Changements TopRayon();
    Changements SecondeEcoulee();
    Changements TopTimer2();
    Changements TopTimer3();

    // Display changes that the student dialog asks of the main window; the
    // game state is left as it is. Its opening empties the last game's
    // figures; its OK turns cmdJouer back to "&Jouer", enabled or not.
    static Changements EffacerAffichagePartie();
    static Changements RemettreJouer();

    void setSons(bool sons) { m_etat.Sons = sons; }
    // Whether the facts missed in a game are listed once its "Bravo !" or
    // "Fin" window has closed; switched off, a list on screen goes.
    Changements setMontrerErreurs(bool montrer);

    // The answers judged in the current game, or in the last one once over.
    const std::vector<ReponseFait> &reponses() const { return m_reponses; }
    bool enRevision() const { return m_revision != nullptr; }

    // From "&Jouer" to the 20th answer: quitting then loses the game.
    bool partieEnCours() const { return m_enCours; }

    // Bilan = 5 × justes − (secondes − 70) \ 10, capped at 100.
    static std::int32_t calculerBilan(std::int32_t justes, std::int32_t secondes);

private:
    // What "&Jouer" and "&Réviser mes erreurs" share: the player, InitPartie,
    // the first question and the controls of a running game.
    Changements commencer(std::string nomEleve);
    // A question of the chosen table: A and the shuffled candidates.
    void tirerQuestion();
    Changements FinPartie();
    // "À revoir : 8 × 7 = 56, …" at the tick that closes frmBravo or frmFin.
    Changements montrerARevoir() const;
    static void EffacerQuestion(Changements &changements);
    static void DesactiverBoutons(Changements &changements);
    static void cacherBilan(Changements &changements);
    // RepJ and TotalRep from the counters; the gauges and the clock back to
    // the counters' zero.
    void afficherReponses(Changements &changements) const;
    void remettreJaugesEtHorloge(Changements &changements) const;
    std::string texteQuestion() const;

    EtatPartie m_etat;
    bool m_enCours = false;
    // The answer buttons a wrong answer has not switched off since the
    // question was drawn; indices 1..5.
    std::array<bool, 6> m_boutonsActifs{};
    std::unique_ptr<SourceHasard> m_hasard;
    std::unique_ptr<SourceDate> m_date;
    std::unique_ptr<SourceTemps> m_temps;

    // The table chosen in ListeTables, which a practice game leaves in
    // NombreB's place while it asks every table.
    std::int16_t m_tableChoisie = 0;
    // Set for the length of a practice game.
    std::unique_ptr<TirageRevision> m_revision;

    std::vector<ReponseFait> m_reponses;
    std::int64_t m_instantQuestion = 0;
    std::int64_t m_instantClic = 0;
    int m_fauxSurLaQuestion = 0;
    std::string m_aRevoir; // UTF-8, empty when the last game had no mistake
    bool m_montrerErreurs = true;
};

} // namespace tabulo
