#pragma once

// The rules of one drill game, free of any window: every operation changes the
// game state and returns, in order, what the screen must do. The main window
// applies these changes one after the other and adds no rule of its own.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tabulo {

struct Date
{
    int jour = 1;
    int mois = 1;
    int annee = 2000;

    bool operator==(const Date &) const = default;
};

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

std::unique_ptr<SourceHasard> hasardHorloge();
std::unique_ptr<SourceDate> dateSysteme();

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

// Names follow the main window's controls. Arrays (cmdNombre, Line, mnuTable)
// carry their index in ChangementAffichage::indice.
enum class Controle {
    Tabulo4,
    lblNombreA,
    lblNombreB,
    cmdNombre, // 1..5
    Line,      // 1..5
    RepJ,
    TotalRep,
    ProgressBar1,
    ProgressBar2,
    ProgressBar3,
    ProgressBar4,
    lblBilan,
    lblBil,
    lblsur100,
    lblResultFaux,
    lblChoixResultat,
    lblChoixTable,
    lblChangElev,
    lblNbMin,
    lblNbS,
    ListeTables,
    cmdJouer,
    Rayon,
    Timer1,
    Timer2,
    Timer3,
    mnuTable, // 2..9
    mnuEntChoixNomElev,
    mnuLectResultElevChoisi,
    mnuEleveDefaut,
    mnuEnleverEleveDefaut,
    frmBravo,
    frmFin,
    Son,              // Action::JouerClip (the right-answer clip) or Action::Bip
    FichierResultats, // Action::Ajouter with ChangementAffichage::résultat
};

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
    Ajouter,      // append résultat to the results file
    Fermer,       // close a window (frmBravo, frmFin)
};

struct ChangementAffichage
{
    Controle controle;
    Action action;
    int indice = 0;
    int valeur = 0;
    std::string texte; // UTF-8
    ResultatPartie resultat{};

    bool operator==(const ChangementAffichage &) const = default;
};

using Changements = std::vector<ChangementAffichage>;

// Ray colours.
inline constexpr int couleurRepos = 0xFF00FF;
inline constexpr int couleurEclair = 0xFFFF00;

class Partie
{
public:
    Partie(std::unique_ptr<SourceHasard> hasard, std::unique_ptr<SourceDate> date);

    const EtatPartie &etat() const { return m_etat; }

    Changements DemarrageJeu();
    Changements ChoisirTable(int B);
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

    void setSons(bool sons) { m_etat.Sons = sons; }
    void setNomJoueur(std::string nom) { m_etat.NomJoueur = std::move(nom); }

    // Bilan = 5 × justes − (secondes − 70) \ 10, capped at 100.
    static std::int32_t calculerBilan(std::int32_t justes, std::int32_t secondes);

private:
    Changements FinPartie();

    EtatPartie m_etat;
    std::unique_ptr<SourceHasard> m_hasard;
    std::unique_ptr<SourceDate> m_date;
};

} // namespace tabulo
