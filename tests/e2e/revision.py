#!/usr/bin/python3
"""Guards the facts a child misses, end to end: the built program, started
under Xvfb with a default student, plays two games of table 2 with real
clicks (cycling the answer buttons, so with mistakes); after each, once the
"Fin" or "Bravo !" window has closed, the list of the facts to revise is on
screen. "&Réviser mes erreurs", by its access keys, then plays a practice
game that asks the facts of table 2, the missed ones among them (how much
more often is the rules' tests' to measure, with fixed random numbers: a
handful of questions played at random cannot show it), stores its answers
and no result line; the child's map in the progress window changes
exactly when the levels the facts file gives change. The facts file, the
results file and the screenshots are checked.

Usage: revision.py <tabulo binary> <folder for the screenshots>
"""

import os
import subprocess
import sys
import time

from seance import attendre, lancer, px

FICHIERS = {
    "CLASSES.txt": b"CM1\r\n",
    "ELEVESCM1.txt": b"Zo\xe9\r\n",
    "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
}
ENTETE = "Date;Table;Nombre;Réponse;Juste;Premier clic;Temps (ms)"
TITRE_PROGRESSION = "Progression de Zoé     CM1"
# lblARevoir's top left corner and the list's colour, beside the window's own.
A_REVOIR = (px(8520), px(1080))
FOND_LISTE, FOND_FENETRE = "#FFFFC0", "#80FFFF"
# The child's map in the progress window, in pixels.
CARTE = (px(6000), px(6015), px(7200), px(3180))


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


def niveaux(lues):
    """Each fact's level as the map draws it: its last five first answers,
    2 points when right under 5 s, 1 when right, 0 when wrong; "Su" from 90 %
    over three answers at least, "Presque su" from 70 %, "En cours" from 40 %."""
    dernieres = {}
    for table, nombre, juste, premier, ms in lues:
        if premier:
            points = 0 if not juste else (2 if ms < 5000 else 1)
            dernieres[(table, nombre)] = (dernieres.get((table, nombre), []) + [points])[-5:]
    resultat = {}
    for fait, points in dernieres.items():
        part = sum(points) / (2 * len(points))
        resultat[fait] = ("su" if len(points) >= 3 and part >= 0.9 else "presque su" if part >= 0.7
                          else "en cours" if part >= 0.4 else "à travailler")
    return resultat


def pixel(seance, wid, x, y):
    """The colour of one pixel of a window, as #RRGGBB."""
    image = os.path.join(seance.dossier, ".pixel.png")
    subprocess.run(["import", "-window", wid, image], env=seance.env, capture_output=True, timeout=20)
    sortie = subprocess.run(["convert", image, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                            capture_output=True, text=True, timeout=20).stdout
    os.remove(image)
    return sortie.split()[-2] if "#" in sortie else ""


def region(seance, wid, nom, x, y, largeur, hauteur):
    """A screenshot of the window, kept, and the raw bytes of a part of it."""
    seance.capture(wid, nom)
    return subprocess.run(["convert", os.path.join(seance.sorties, nom), "-crop",
                           f"{largeur}x{hauteur}+{x}+{y}", "-depth", "8", "rgb:-"],
                          capture_output=True, timeout=20).stdout


def revision(seance, dossier):
    principale, menu = seance.fenetre_principale()
    xdotool = seance.xdotool
    time.sleep(0.5)

    def cliquer(x_twips, y_twips, dx=0, dy=0):
        seance.cliquer(principale, px(x_twips) + dx, menu + px(y_twips) + dy)

    def jouer_jusqua(nombre, capture=None):
        """Answer buttons 1 to 5 in turn until the facts file holds `nombre`
        answers: a wrong answer disables its button, a right one brings the
        next question, so no click is lost and each game ends."""
        clics = 0
        while len(reponses(dossier)) < nombre:
            if clics >= 60:
                raise SystemExit(f"ÉCHEC : {len(reponses(dossier))} réponses après 60 clics")
            cliquer(6960 + 1335 // 2, 1440 + 1200 * (clics % 5) + 495 // 2)
            clics += 1
            if clics == 3 and capture:
                seance.capture(principale, capture)
            time.sleep(0.7)
        if len(reponses(dossier)) != nombre:
            raise SystemExit(f"ÉCHEC : {len(reponses(dossier))} réponses au lieu de {nombre}")

    def liste_montree():
        return pixel(seance, principale, A_REVOIR[0] + 60, menu + A_REVOIR[1] + 1) == FOND_LISTE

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

    def menu_clavier(menu_lettre, entree_lettre):
        xdotool("windowfocus", "--sync", principale)
        xdotool("key", "alt+" + menu_lettre)
        time.sleep(0.4)
        xdotool("key", entree_lettre)

    def carte(nom):
        menu_clavier("e", "p")  # "&Elèves" > "&Progression de l'élève choisi"
        fenetre = attendre(lambda: seance.fenetre(TITRE_PROGRESSION), 10, "la progression ne s'ouvre pas")
        time.sleep(0.8)
        octets = region(seance, fenetre, nom, *CARTE)
        xdotool("windowfocus", "--sync", fenetre)
        xdotool("key", "Escape")
        attendre(lambda: not seance.fenetre(TITRE_PROGRESSION), 5, "la progression ne se ferme pas")
        return octets

    # Two games of table 2, with mistakes.
    cliquer(2280, 2040, 40, 8)  # the first item of ListeTables: table 2
    attendre(lambda: xdotool("getwindowname", principale).endswith("Table de multiplication de 2"), 5,
             "le choix de la table 2 ne change pas le titre")
    for partie in (1, 2):
        cliquer(480 + 1455 // 2, 3840 + 495 // 2)  # cmdJouer
        jouer_jusqua(20 * partie)
        apres_la_partie(f"e2e-a-revoir-{partie}.png")
    parties = reponses(dossier)
    rates = {(t, n) for t, n, juste, premier, ms in parties if not juste}
    if not rates:
        raise SystemExit("ÉCHEC : deux parties sans erreur")
    with open(os.path.join(dossier, "Zoé.txt"), "rb") as f:
        resultats = f.read()
    if resultats.count(b"\r\n\r\n") != 2:
        raise SystemExit(f"ÉCHEC : il faut deux lignes de résultat : {resultats!r}")
    avant = carte("e2e-carte-avant.png")

    # The practice game, by the keyboard: "&Options" > "&Réviser mes erreurs".
    menu_clavier("o", "r")
    attendre(lambda: xdotool("getwindowname", principale).endswith("Révision"), 5,
             "« Réviser mes erreurs » ne commence pas de révision")
    jouer_jusqua(60, capture="e2e-revision.png")
    apres_la_partie("e2e-a-revoir-revision.png")
    attendre(lambda: xdotool("getwindowname", principale).endswith("Table de multiplication de 2"), 5,
             "la fenêtre ne revient pas à la table 2 après la révision")
    with open(os.path.join(dossier, "Zoé.txt"), "rb") as f:
        if f.read() != resultats:
            raise SystemExit("ÉCHEC : la révision a écrit dans le fichier des résultats")

    questions = [(t, n) for t, n, juste, premier, ms in reponses(dossier)[40:] if premier]
    if any(t != 2 for t, n in questions):
        raise SystemExit(f"ÉCHEC : la révision sort de la table jouée : {questions}")
    deja_rates = sum(1 for q in questions if q in rates)
    if deja_rates == 0:
        raise SystemExit(f"ÉCHEC : aucune des questions {questions} ne porte sur les faits ratés {rates}")

    # The map follows the file: it changes exactly when a fact's level does.
    apres = carte("e2e-carte-apres.png")
    changes = {f: n for f, n in niveaux(reponses(dossier)).items() if niveaux(parties).get(f) != n}
    if not avant or (avant != apres) != bool(changes):
        raise SystemExit(f"ÉCHEC : la carte {'change' if avant != apres else 'ne change pas'} "
                         f"quand les niveaux changent ainsi : {changes}")
    seance.quitter_par_echap(principale)
    return (f"{len(rates)} faits ratés en deux parties ; révision de {len(questions)} questions "
            f"dont {deja_rates} sur ces faits ; niveaux changés sur la carte : {changes}")


if __name__ == "__main__":
    sys.exit(lancer("tabulo-e2e-revision-", revision, FICHIERS))
