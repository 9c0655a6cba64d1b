#!/usr/bin/python3
"""Guards a child's very first use: the built program, started in an empty
working directory under Xvfb, is driven with real key presses and mouse
clicks through the class dialog (CM1) and the student dialog (two names typed
with accents, the second added by its access key Alt+A, the first one in the
sorted list chosen), then table 2 and a
whole game. "CLASSES.txt", "ELEVESCM1.txt" and the chosen student's results
file must then hold exactly what the program promises, byte for byte.

Usage: registres.py <tabulo binary> <folder for the screenshots>
"""

import os
import sys
import time

from seance import attendre, lancer, px

TITRE_CLASSES = "Entrée et choix de la classe"
TITRE_ELEVES = "Entrée et choix des élèves     CM1"


def premier_usage(seance, dossier):
    principale, resume = inscrire_et_jouer(seance, dossier)
    seance.quitter_par_echap(principale)
    return resume


def inscrire_et_jouer(seance, dossier):
    """CM1, two students and a game from an empty folder, each file checked;
    the main window and what to print."""
    xdotool, fenetre = seance.xdotool, seance.fenetre

    def aucune_erreur():
        if fenetre("Erreur"):
            seance.capture(fenetre("Erreur"), "e2e-registres-erreur.png")
            raise SystemExit("ÉCHEC : une boîte « Erreur » est apparue")

    def cliquer(wid, x, y):
        seance.cliquer(wid, x, y)
        time.sleep(0.2)

    def dans(wid, gauche, haut, largeur, hauteur):
        """Clicks the middle of a control placed in twips."""
        cliquer(wid, px(gauche) + px(largeur) // 2, px(haut) + px(hauteur) // 2)

    principale, menu = seance.fenetre_principale()
    time.sleep(0.5)

    def entree_eleves(rang):
        """The rang-th entry of the "&Elèves" menu, by the keyboard."""
        xdotool("windowfocus", "--sync", principale)
        xdotool("key", "alt+e")
        time.sleep(0.3)
        for _ in range(rang):
            xdotool("key", "Down")
        xdotool("key", "Return")

    # The class dialog: type CM1, Ajouter, click it in the list, OK.
    entree_eleves(0)
    classes = attendre(lambda: fenetre(TITRE_CLASSES), 10, "le dialogue des classes ne s'ouvre pas")
    time.sleep(0.3)
    xdotool("type", "--delay", "50", "CM1")
    dans(classes, 4080, 2160, 1455, 495)  # cmdAjouter
    aucune_erreur()
    cliquer(classes, px(2280) + 20, px(1320) + 40)  # the first item of Combo1's list
    seance.capture(classes, "e2e-registres-classes.png")
    dans(classes, 4080, 3000, 1455, 495)  # cmdOK
    aucune_erreur()
    attendre(lambda: not fenetre(TITRE_CLASSES), 5, "le dialogue des classes ne se ferme pas")
    lire_et_comparer(dossier, "CLASSES.txt", b"CM1\r\n")

    # The student dialog: two names typed with accents; the list puts
    # Adèle before Zoé; the first item is chosen.
    entree_eleves(1)
    eleves = attendre(lambda: fenetre(TITRE_ELEVES), 10, "le dialogue des élèves ne s'ouvre pas")
    time.sleep(0.3)
    xdotool("type", "--delay", "50", "Zoé Dupré")
    dans(eleves, 4560, 2160, 1455, 495)  # cmdAjouter
    aucune_erreur()
    cliquer(eleves, px(1800) + 60, px(1320) + 10)  # back into the edit box
    xdotool("type", "--delay", "50", "Adèle Martin")
    xdotool("key", "alt+a")  # the access key of "&Ajouter"
    time.sleep(0.3)
    aucune_erreur()
    cliquer(eleves, px(1800) + 60, px(1320) + 40)
    seance.capture(eleves, "e2e-registres-eleves.png")
    dans(eleves, 4560, 3000, 1455, 495)  # cmdOK
    aucune_erreur()
    attendre(lambda: not fenetre(TITRE_ELEVES), 5, "le dialogue des élèves ne se ferme pas")
    lire_et_comparer(dossier, "ELEVESCM1.txt", "Adèle Martin\r\nZoé Dupré\r\n".encode("cp1252"))

    # Table 2, Jouer, and a whole game.
    contenu, clics, _ = seance.jouer_table_2(principale, menu, os.path.join(dossier, "Adèle Martin.txt"),
                                             pause_clic=0.2, capture_apres="e2e-registres-apres-partie.png")
    if sorted(os.listdir(dossier)) != ["Adèle Martin.faits.txt", "Adèle Martin.txt", "CLASSES.txt", "ELEVESCM1.txt"]:
        raise SystemExit(f"ÉCHEC : fichiers inattendus : {sorted(os.listdir(dossier))}")

    return principale, f"classe, élèves et partie en {clics} clics : {contenu!r}"


def lire_et_comparer(dossier, nom, attendu):
    chemin = os.path.join(dossier, nom)
    if not os.path.exists(chemin):
        raise SystemExit(f"ÉCHEC : {nom} n'existe pas")
    with open(chemin, "rb") as f:
        contenu = f.read()
    if contenu != attendu:
        raise SystemExit(f"ÉCHEC : {nom} contient {contenu!r} au lieu de {attendu!r}")


if __name__ == "__main__":
    sys.exit(lancer("tabulo-e2e-registres-", premier_usage))
