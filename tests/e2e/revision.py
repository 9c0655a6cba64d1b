#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards the facts a child misses, end to end: the built program, started
under Xvfb with a default student, plays two games of table 2 with real
clicks (cycling the answer buttons, so with mistakes); after each, once the
"Fin" or "Bravo !" window has closed, the list of the facts to revise is on
screen. "&Réviser mes erreurs", by its access keys, then plays a practice
game that asks the facts of table 2, the missed ones among them (how much
more often is the rules' tests' to measure, with fixed random numbers: a
handful of questions played at random cannot show it), stores its answers
and no result line. The child's map in the progress window shows an
earlier history of table 9 (one fact at each level, the others never asked)
at its levels after the two games, and marks exactly the facts asked. The facts file, the results file and the screenshots are checked.

Usage: revision.py <tabulo binary> <folder for the screenshots>
"""

import os
import sys

from seance import attendre, exiger, lancer, px

ENTETE = "Date;Table;Nombre;Réponse;Juste;Premier clic;Temps (ms)"
# Earlier answers of table 9, one fact at each level: 9 × 1 right and quick
# three times, su; 9 × 2 right quick then slow (75 %), presque su; 9 × 3
# right but slow (50 %), en cours; 9 × 4 missed at the first click, then
# right, à travailler. Facts 9 × 5 to 9 × 9 were never asked. The practice
# game then draws from tables 2 and 9, those of the history.
HISTORIQUE = ["02/03/2026;9;1;9;oui;oui;1500"] * 3 + [
    "02/03/2026;9;2;18;oui;oui;1500", "02/03/2026;9;2;18;oui;oui;7000",
    "02/03/2026;9;3;27;oui;oui;7000",
    "02/03/2026;9;4;35;non;oui;3000", "02/03/2026;9;4;36;oui;non;4000",
]
NIVEAUX_HISTORIQUE = ["su", "presque su", "en cours", "à travailler"] + ["jamais demandé"] * 5
FICHIERS = {
    "CLASSES.txt": b"CM1\r\n",
    "ELEVESCM1.txt": b"Zo\xe9\r\n",
    "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
    "Zoé.faits.txt": "\r\n".join([ENTETE] + HISTORIQUE + [""]).encode("cp1252"),
}
TITRE_PROGRESSION = "Progression de Zoé     CM1"
# lblARevoir's top left corner and the list's colour, beside the window's own.
A_REVOIR = (px(8520), px(1080))
FOND_LISTE, FOND_FENETRE = "#FFFFC0", "#80FFFF"
# The child's map in the progress window, in pixels.
CARTE = (px(6000), px(4575), px(7200), px(2880))


def reponses(dossier):
    """The answers of the facts file, each as (table, nombre, juste, premier, ms)."""
    chemin = os.path.join(dossier, "Zoé.faits.txt")
    if not os.path.exists(chemin):
        return []
    with open(chemin, "rb") as f:
        lignes = f.read().decode("cp1252").split("\r\n")
    if lignes[0] != ENTETE or lignes[-1] != "":
        raise SystemExit(f"ÉCHEC : en-tête ou fin du fichier des réponses : {lignes[:1]!r} {lignes[-1:]!r}")
    lues = []
    for ligne in lignes[1:-1]:
        date, table, nombre, reponse, juste, premier, temps = ligne.split(";")
        if juste not in ("oui", "non") or premier not in ("oui", "non") or int(temps) < 0:
            raise SystemExit(f"ÉCHEC : ligne mal formée : {ligne!r}")
        if (int(table) * int(nombre) == int(reponse)) != (juste == "oui"):
            raise SystemExit(f"ÉCHEC : « juste » ne dit pas vrai : {ligne!r}")
        lues.append((int(table), int(nombre), juste == "oui", premier == "oui", int(temps)))
    return lues


# The map's colours, from the darkest; a fact never asked is white, hatched
# with grey; the lines between the cells.
COULEURS = {"440154": "à travailler", "31688E": "en cours", "35B779": "presque su", "FDE725": "su",
            "FFFFFF": "jamais demandé"}
TRAIT = "909090"


def ligne_de_la_carte(octets, largeur, hauteur, table):
    """The level of table × 1 to table × 9 read off the map's pixels (RGB
    of the whole map): the rows of tables 2 to 9 lie between the grid's long
    lines, the cells between the vertical lines across the row's middle;
    each cell is named by the colour most of its pixels there have."""
    couleur = lambda x, y: octets[3 * (y * largeur + x):3 * (y * largeur + x) + 3].hex().upper()
    lignes = [y for y in range(hauteur) if sum(couleur(x, y) == TRAIT for x in range(largeur)) > largeur // 2]
    exiger(len(lignes) == 9, f"{len(lignes)} lignes sur la grille de la carte au lieu de 9")
    milieu = (lignes[table - 2] + lignes[table - 1]) // 2
    rangee = [couleur(x, milieu) for x in range(largeur)]
    traits = [x for x, c in enumerate(rangee) if c == TRAIT]
    cases = [rangee[a + 1:b] for a, b in zip(traits, traits[1:]) if b > a + 1]
    exiger(len(cases) == 9, f"{len(cases)} cases sur la ligne de la table {table}")
    return [COULEURS.get(max(set(c), key=c.count), max(set(c), key=c.count)) for c in cases]


def revision(seance, dossier):
    principale, menu = seance.fenetre_principale()
    xdotool = seance.xdotool
    deja = len(HISTORIQUE)

    def cliquer(x_twips, y_twips, dx=0, dy=0):
        seance.cliquer(principale, px(x_twips) + dx, menu + px(y_twips) + dy)

    def jouer_jusqua(nombre, capture=None):
        """Answer buttons 1 to 5 in turn, each click judged before the next,
        20 answers: a wrong answer disables its button, a right one brings
        the next question, so no click is lost. The facts file then holds
        `nombre` answers."""
        for clic in range(20):
            seance.repondre(principale, menu, clic % 5)
            if clic == 2 and capture:
                seance.capture(principale, capture)
        attendre(lambda: len(reponses(dossier)) >= nombre, 5,
                 f"{len(reponses(dossier))} réponses dans le fichier au lieu de {nombre}")
        if len(reponses(dossier)) != nombre:
            raise SystemExit(f"ÉCHEC : {len(reponses(dossier))} réponses au lieu de {nombre}")

    def liste_montree():
        couleur = seance.pixels(principale, (A_REVOIR[0] + 60, menu + A_REVOIR[1] + 1, 1, 1)).hex().upper()
        return "#" + couleur == FOND_LISTE

    def apres_la_partie(nom):
        """The list waits for the "Fin" or "Bravo !" window, which opens a
        second after the game's end, to close."""
        if liste_montree():
            raise SystemExit("ÉCHEC : la liste « À revoir » est là avant la fenêtre de fin de partie")
        attendre(lambda: seance.fenetre("Fin") or seance.fenetre("Bravo !"), 5,
                 "ni « Fin » ni « Bravo ! » après la partie")
        attendre(lambda: not seance.fenetre("Fin") and not seance.fenetre("Bravo !"), 6,
                 "la fenêtre de fin de partie ne se ferme pas")
        attendre(liste_montree, 3, "pas de liste « À revoir » après une partie avec des erreurs")
        seance.capture(principale, nom)

    def marques_justes(niveaux):
        """The map follows the file: a colour on every fact asked, none
        elsewhere."""
        demandes = {(t, n) for t, n, juste, premier, ms in reponses(dossier) if premier}
        for t in (2, 9):
            faux = [n for n in range(1, 10) if (niveaux[t][n - 1] != "jamais demandé") != ((t, n) in demandes)]
            exiger(not faux, f"la carte {niveaux[t]} ne marque pas les faits demandés {sorted(demandes)} : "
                             f"{t} × {faux}")

    def carte(nom):
        """The levels of tables 2 and 9 on the child's map, its picture kept."""
        seance.menu(principale, "e", "p")  # "&Elèves" > "&Progression de l'élève choisi"
        fenetre = attendre(lambda: seance.fenetre(TITRE_PROGRESSION), 10, "la progression ne s'ouvre pas")
        seance.affichage_stable(fenetre)
        seance.capture(fenetre, nom)
        pixels = seance.pixels(fenetre, CARTE)
        niveaux = {t: ligne_de_la_carte(pixels, CARTE[2], CARTE[3], t) for t in (2, 9)}
        seance.touches(fenetre, "Escape")
        attendre(lambda: not seance.fenetre(TITRE_PROGRESSION), 5, "la progression ne se ferme pas")
        return niveaux

    # Two games of table 2, with mistakes.
    cliquer(2280, 2040, 40, 8)  # the first item of ListeTables: table 2
    attendre(lambda: xdotool("getwindowname", principale).endswith("Table de multiplication de 2"), 5,
             "le choix de la table 2 ne change pas le titre")
    for partie in (1, 2):
        # cmdJouer shows the first question.
        seance.changement(principale, (px(2280), menu + px(3840), px(645), px(525)),
                          lambda: cliquer(480 + 1455 // 2, 3840 + 495 // 2), "Jouer ne pose pas de question")
        jouer_jusqua(deja + 20 * partie)
        apres_la_partie(f"e2e-a-revoir-{partie}.png")
    parties = reponses(dossier)[deja:]
    rates = {(t, n) for t, n, juste, premier, ms in parties if not juste}
    if not rates:
        raise SystemExit("ÉCHEC : deux parties sans erreur")
    with open(os.path.join(dossier, "Zoé.txt"), "rb") as f:
        resultats = f.read()
    if resultats.count(b"\r\n\r\n") != 2:
        raise SystemExit(f"ÉCHEC : il faut deux lignes de résultat : {resultats!r}")
    # Table 9 at the levels of its history, which the games left alone.
    avant = carte("e2e-carte-avant.png")
    exiger(avant[9] == NIVEAUX_HISTORIQUE, f"la carte montre {avant[9]} pour la table 9 au lieu de {NIVEAUX_HISTORIQUE}")
    marques_justes(avant)

    # The practice game, by the keyboard: "&Options" > "&Réviser mes erreurs".
    seance.menu(principale, "o", "r")
    attendre(lambda: xdotool("getwindowname", principale).endswith("Révision"), 5,
             "« Réviser mes erreurs » ne commence pas de révision")
    jouer_jusqua(deja + 60, capture="e2e-revision.png")
    apres_la_partie("e2e-a-revoir-revision.png")
    attendre(lambda: xdotool("getwindowname", principale).endswith("Table de multiplication de 2"), 5,
             "la fenêtre ne revient pas à la table 2 après la révision")
    with open(os.path.join(dossier, "Zoé.txt"), "rb") as f:
        if f.read() != resultats:
            raise SystemExit("ÉCHEC : la révision a écrit dans le fichier des résultats")

    questions = [(t, n) for t, n, juste, premier, ms in reponses(dossier)[deja + 40:] if premier]
    if any(t not in (2, 9) for t, n in questions):
        raise SystemExit(f"ÉCHEC : la révision sort des tables de l'historique : {questions}")
    deja_rates = sum(1 for q in questions if q in rates)
    if deja_rates == 0:
        raise SystemExit(f"ÉCHEC : aucune des questions {questions} ne porte sur les faits ratés {rates}")

    apres = carte("e2e-carte-apres.png")
    marques_justes(apres)
    seance.quitter_par_echap(principale)
    return (f"{len(rates)} faits ratés en deux parties ; révision de {len(questions)} questions "
            f"dont {deja_rates} sur ces faits ; carte avant : {avant} ; après : {apres}")


if __name__ == "__main__":
    sys.exit(lancer("tabulo-e2e-revision-", revision, FICHIERS))
