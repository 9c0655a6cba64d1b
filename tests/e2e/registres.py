#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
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

    def milieu(gauche, haut, largeur, hauteur):
        """The middle of a control placed in twips, in pixels."""
        return px(gauche) + px(largeur) // 2, px(haut) + px(hauteur) // 2

    def liste(gauche, largeur):
        """The list of a register dialog's box (Combo1 at (gauche, 1320)),
        under the line where the name is typed."""
        return px(gauche), px(1320) + 30, px(largeur), px(2175) - 30

    def taper(wid, texte):
        """Typed into the dialog's box, once the dialog has the keyboard; the
        dialog has drawn it on return."""
        xdotool("windowfocus", "--sync", wid)
        xdotool("type", "--delay", "50", texte)
        seance.affichage_stable(wid)

    def dans_la_liste(wid, zone, action, nom):
        """`action` puts a name in the list, or fails with an "Erreur" box."""
        seance.changement(wid, zone, action, f"{nom} n'arrive pas dans la liste", ou_bien=lambda: fenetre("Erreur"))
        aucune_erreur()

    principale, menu = seance.fenetre_principale()

    def entree_eleves(rang):
        """The rang-th entry of the "&Elèves" menu, by the keyboard."""
        seance.menu(principale, "e", *["Down"] * rang, "Return")

    # The class dialog: type CM1, Ajouter, click it in the list, OK.
    entree_eleves(0)
    classes = attendre(lambda: fenetre(TITRE_CLASSES), 10, "le dialogue des classes ne s'ouvre pas")
    taper(classes, "CM1")
    zone = liste(2280, 1215)
    dans_la_liste(classes, zone, lambda: seance.cliquer(classes, *milieu(4080, 2160, 1455, 495)), "CM1")  # cmdAjouter
    # The first item of Combo1's list, chosen: it shows so.
    seance.changement(classes, zone, lambda: seance.cliquer(classes, px(2280) + 20, px(1320) + 40),
                      "le clic sur CM1 ne la choisit pas")
    seance.capture(classes, "e2e-registres-classes.png")
    seance.cliquer(classes, *milieu(4080, 3000, 1455, 495))  # cmdOK
    attendre(lambda: not fenetre(TITRE_CLASSES) or fenetre("Erreur"), 5, "le dialogue des classes ne se ferme pas")
    aucune_erreur()
    lire_et_comparer(dossier, "CLASSES.txt", b"CM1\r\n")

    # The student dialog: two names typed with accents; the list puts
    # Adèle before Zoé; the first item is chosen.
    entree_eleves(1)
    eleves = attendre(lambda: fenetre(TITRE_ELEVES), 10, "le dialogue des élèves ne s'ouvre pas")
    taper(eleves, "Zoé Dupré")
    zone = liste(1800, 2535)
    dans_la_liste(eleves, zone, lambda: seance.cliquer(eleves, *milieu(4560, 2160, 1455, 495)), "Zoé Dupré")
    seance.cliquer(eleves, px(1800) + 60, px(1320) + 10)  # back into the edit box
    taper(eleves, "Adèle Martin")
    # The access key of "&Ajouter".
    dans_la_liste(eleves, zone, lambda: xdotool("key", "alt+a"), "Adèle Martin")
    seance.changement(eleves, zone, lambda: seance.cliquer(eleves, px(1800) + 60, px(1320) + 40),
                      "le clic sur Adèle Martin ne la choisit pas")
    seance.capture(eleves, "e2e-registres-eleves.png")
    seance.cliquer(eleves, *milieu(4560, 3000, 1455, 495))  # cmdOK
    attendre(lambda: not fenetre(TITRE_ELEVES) or fenetre("Erreur"), 5, "le dialogue des élèves ne se ferme pas")
    aucune_erreur()
    lire_et_comparer(dossier, "ELEVESCM1.txt", "Adèle Martin\r\nZoé Dupré\r\n".encode("cp1252"))

    # Table 2, Jouer, and a whole game.
    contenu, clics, _ = seance.jouer_table_2(principale, menu, os.path.join(dossier, "Adèle Martin.txt"),
                                             capture_apres="e2e-registres-apres-partie.png")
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
