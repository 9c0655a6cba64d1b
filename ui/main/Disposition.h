// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's layout, as data: every control with its place and size
// in twips, colours, font and caption, the tooltips, the rays' ends and the
// names a screen reader hears. Tabulo4 builds its widgets from these tables.

#include "Partie.h"

#include <QRgb>

namespace tabulo {

inline constexpr int systeme = -1; // the toolkit's own colour

enum class Sorte { Etiquette, Bouton, Liste, Jauge, JaugeVerticale };

// One control of the window as disposition[] lays it out. Positions and sizes
// in twips. The window keeps the control under its Controle (and, for the
// answer buttons, their index), which the rules' display changes name.
struct DescriptionControle
{
    const char *nom;
    Controle controle;
    int indice;
    Sorte sorte;
    int gauche, haut, largeur, hauteur;
    int fond, texte; // 0xRRGGBB or système
    const char *police;
    double points;
    bool gras, italique;
    const char *legende; // UTF-8
    bool encadree, centree;
    int maximum; // gauges
};

inline constexpr const char *TNR = "Times New Roman";
inline constexpr const char *MSS = "MS Sans Serif";
inline constexpr const char *ARIAL = "Arial";

// In creation order, which is also the drawing order: lblResultFaux comes
// after lblChoixResultat so that it covers it when both are shown.
inline constexpr DescriptionControle disposition[] = {
    {"lblNomEleve", Controle::lblNomEleve, 0, Sorte::Etiquette,
     480, 360, 5655, 495, 0xC0FFC0, 0xC00000, TNR, 20.25, true, false, "", true, false, 0},
    {"lblChangElev", Controle::lblChangElev, 0, Sorte::Etiquette,
     6600, 360, 4815, 540, 0xC0FFFF, 0x000000, TNR, 11.25, true, false,
     "Pour changer de classe ou de joueur, clique sur le menu Elèves et clique sur l'option choisie.", false, false, 0},
    {"lblChoixTable", Controle::lblChoixTable, 0, Sorte::Etiquette,
     1200, 1200, 4215, 495, 0xC0FFFF, 0x0000FF, MSS, 9.75, true, false,
     "Choisis la table de multiplication ci-dessous puis clique sur Jouer.", false, true, 0},
    {"lblClasse", Controle::lblClasse, 0, Sorte::Etiquette,
     480, 2280, 1455, 495, 0xFFE0C0, systeme, TNR, 18.75, true, false, "", true, true, 0},
    {"ListeTables", Controle::ListeTables, 0, Sorte::Liste,
     2280, 2040, 2895, 1260, systeme, systeme, MSS, 9.75, false, false, "", false, false, 0},
    {"cmdJouer", Controle::cmdJouer, 0, Sorte::Bouton,
     480, 3840, 1455, 495, systeme, systeme, TNR, 18, true, false, "&Jouer", false, false, 0},
    {"lblNombreA", Controle::lblNombreA, 0, Sorte::Etiquette,
     2280, 3840, 645, 525, 0x80FF80, 0x0000C0, TNR, 20.25, true, false, "", true, true, 0},
    {"lblSigne", Controle::lblSigne, 0, Sorte::Etiquette,
     3120, 3840, 645, 525, 0xFFE0C0, 0x000000, ARIAL, 20.25, true, false, "X", true, true, 0},
    {"lblNombreB", Controle::lblNombreB, 0, Sorte::Etiquette,
     3960, 3840, 645, 525, 0xFFFFC0, 0x0000C0, TNR, 20.25, true, false, "", true, true, 0},
    {"lblEgal", Controle::lblEgal, 0, Sorte::Etiquette,
     4800, 3840, 645, 525, 0xFFE0C0, 0x000000, TNR, 20.25, true, false, "=", true, true, 0},
    {"cmdNombre1", Controle::cmdNombre, 1, Sorte::Bouton,
     6960, 1440, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre2", Controle::cmdNombre, 2, Sorte::Bouton,
     6960, 2640, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre3", Controle::cmdNombre, 3, Sorte::Bouton,
     6960, 3840, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre4", Controle::cmdNombre, 4, Sorte::Bouton,
     6960, 5040, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre5", Controle::cmdNombre, 5, Sorte::Bouton,
     6960, 6240, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"lblChoixResultat", Controle::lblChoixResultat, 0, Sorte::Etiquette,
     8880, 3600, 1215, 975, 0xC0FFFF, 0x0000FF, MSS, 12, true, false,
     "Choisis ton résultat.", false, true, 0},
    {"lblResultFaux", Controle::lblResultFaux, 0, Sorte::Etiquette,
     8760, 3360, 1455, 1455, 0xC0FFFF, 0xC00000, MSS, 13.5, false, false,
     "FAUX ! Clique sur un autre nombre.", false, true, 0},
    {"NbRepJustes", Controle::NbRepJustes, 0, Sorte::Etiquette,
     480, 5040, 2895, 375, 0xFFE0C0, 0x008000, TNR, 12, true, false,
     "Nombre de réponses justes :", false, false, 0},
    {"ProgressBar1", Controle::ProgressBar1, 0, Sorte::Jauge,
     480, 5520, 2775, 255, systeme, systeme, nullptr, 0, false, false, "", false, false, 20},
    {"RepJ", Controle::RepJ, 0, Sorte::Etiquette,
     3600, 5280, 735, 495, 0xC0FFC0, 0x0000C0, TNR, 20.25, false, false, "", true, true, 0},
    {"Label1", Controle::Label1, 0, Sorte::Etiquette, 480, 6240, 2895, 375, 0xFFE0C0, 0xC000C0, TNR, 12, true, false,
     "Nombre total de réponses :", false, true, 0},
    {"ProgressBar2", Controle::ProgressBar2, 0, Sorte::Jauge,
     480, 6720, 2775, 255, systeme, systeme, nullptr, 0, false, false, "", false, false, 20},
    {"TotalRep", Controle::TotalRep, 0, Sorte::Etiquette,
     3600, 6480, 735, 495, 0xFFC0FF, 0x000000, TNR, 20.25, false, false, "", true, true, 0},
    {"ProgressBar3", Controle::ProgressBar3, 0, Sorte::JaugeVerticale,
     10680, 2400, 735, 3375, systeme, systeme, nullptr, 0, false, false, "", false, false, 150},
    {"lblNbMin", Controle::lblNbMin, 0, Sorte::Etiquette,
     8880, 6600, 375, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "", true, true, 0},
    {"lblmin", Controle::lblmin, 0, Sorte::Etiquette,
     9360, 6600, 615, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "min", false, true, 0},
    {"lblNbS", Controle::lblNbS, 0, Sorte::Etiquette,
     10320, 6600, 615, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "", true, true, 0},
    {"lbls", Controle::lbls, 0, Sorte::Etiquette,
     11040, 6600, 375, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "s", false, true, 0},
    {"lblBilan", Controle::lblBilan, 0, Sorte::Etiquette,
     480, 7500, 1095, 375, 0xC0C0C0, 0xC00000, TNR, 15.75, true, false, "Bilan :", false, true, 0},
    {"ProgressBar4", Controle::ProgressBar4, 0, Sorte::Jauge,
     2040, 7440, 4695, 495, systeme, systeme, nullptr, 0, false, false, "", false, false, 100},
    {"lblBil", Controle::lblBil, 0, Sorte::Etiquette,
     7200, 7440, 735, 495, 0xC0C0C0, 0xC00000, TNR, 20.25, true, false, "", true, true, 0},
    {"lblsur100", Controle::lblsur100, 0, Sorte::Etiquette,
     8280, 7500, 975, 375, 0xC0C0C0, systeme, TNR, 12, true, true, "sur 100", false, true, 0},
    {"lblARevoir", Controle::lblARevoir, 0, Sorte::Etiquette,
     8520, 1080, 2040, 2160, 0xFFFFC0, 0xC00000, MSS, 9.75, true, false, "", true, false, 0},
    {"cmdQuitter", Controle::cmdQuitter, 0, Sorte::Bouton,
     9720, 7440, 1695, 495, systeme, systeme, TNR, 18, true, false, "&Quitter", false, false, 0},
};

struct Infobulle
{
    Controle controle;
    int indice;
    const char *texte;
};

inline constexpr Infobulle infobulles[] = {
    {Controle::cmdJouer, 0, "Cliquer ici pour commencer le jeu"},
    {Controle::ListeTables, 0, "Clique sur la table que tu as choisie."},
    {Controle::cmdNombre, 1, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::cmdNombre, 2, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::cmdNombre, 3, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::cmdNombre, 4, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::cmdNombre, 5, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::lblNombreA, 0, "Clique ici pour changer de nombre."},
};

// The rays, from just right of the "=" box to just left of each button.
struct Segment
{
    int x1, y1, x2, y2;
};
inline constexpr Segment rayons[6] = {
    {}, {5520, 3840, 6840, 1680}, {5520, 3960, 6840, 2880}, {5520, 4080, 6840, 4080},
    {5520, 4200, 6840, 5280}, {5520, 4320, 6840, 6480},
};

// The table list's box on a classroom's big screen ("Grand écran"): the
// window grows as a whole, so the eight tables fit there only if the box
// grows too, into the free band between lblChoixTable and the question,
// its focus frame clear of both.
inline constexpr int listeGrandEcranHaut = 1785, listeGrandEcranHauteur = 3825 - 1785;

// The colour the rays are drawn in until the load step paints them.
inline constexpr QRgb couleurAvantChargement = 0xC000C0;

// The question's place: from lblNombreA to lblEgal.
inline constexpr int questionGauche = 2280, questionHaut = 3840, questionLargeur = 4800 + 645 - 2280, questionHauteur = 525;

constexpr bool dansLaQuestion(Controle c)
{
    return c == Controle::lblNombreA || c == Controle::lblSigne || c == Controle::lblNombreB || c == Controle::lblEgal;
}

// "X" and "=" never react and look greyed, in a grey that still reads on
// their peach: 5.5 to 1 on #FFE0C0.
inline constexpr QRgb grisDesactive = 0x5A5A5A;

// What a screen reader calls the controls whose caption alone says little.
struct NomAccessible
{
    Controle controle;
    const char *nom;
};
inline constexpr NomAccessible nomsAccessibles[] = {
    {Controle::ListeTables, "Tables de multiplication"},
    {Controle::lblSigne, "fois"},
    {Controle::lblEgal, "égale"},
    {Controle::ProgressBar1, "Nombre de réponses justes"},
    {Controle::ProgressBar2, "Nombre total de réponses"},
    {Controle::ProgressBar3, "Temps de jeu"},
    {Controle::ProgressBar4, "Bilan sur 100"},
};


} // namespace tabulo
