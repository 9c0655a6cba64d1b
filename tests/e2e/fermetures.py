#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards the close key under a real window manager: with openbox framing the
windows, Alt+F4 on the class dialog must act as its OK (an empty box brings
the "Erreur" box and the dialog stays; a chosen class is written to
"CLASSES.txt" and the main window takes the keyboard again), Alt+F4 and the
title bar's close box on the About window must give the main window back,
and Alt+F4 on the main window must end the program with exit code 0. A
dialog left open, a main window left disabled or a window left without the
keyboard after a box shows here as keys that reach nothing.

Usage: fermetures.py <tabulo binary> <folder for the screenshots>
"""

import os
import sys

from seance import attendre, attendre_sans_echec, lancer, px

TITRE_CLASSES = "Entrée et choix de la classe"
TITRE_APROPOS = "A propos "


def fermetures(seance, dossier):
    xdotool, fenetre = seance.xdotool, seance.fenetre
    classes_txt = os.path.join(dossier, "CLASSES.txt")

    def a_la_main(wid, nom):
        """Waits until the window manager gives `wid` the keyboard: keys typed
        next go to it and to nothing else."""
        if not attendre_sans_echec(lambda: seance.fenetre_active() == wid, 5):
            active = seance.fenetre_active()
            seance.capture("root", "e2e-fermetures-clavier.png")
            raise SystemExit(f"ÉCHEC : {nom} n'a pas le clavier, "
                             f"« {xdotool('getwindowname', active) if active else 'aucune fenêtre'} » l'a")

    def fermer_par_alt_f4(wid, nom):
        a_la_main(wid, nom)
        xdotool("key", "alt+F4")

    def ouvrir_apropos(quand):
        """The "?" menu, the last one, reached from "&Fichier" by Left: only
        an enabled main window answers these keys."""
        a_la_main(principale, "la fenêtre principale " + quand)
        seance.menu(principale, "f", "Left", "Return")
        return attendre(lambda: fenetre(TITRE_APROPOS), 5, "le menu « ? » n'ouvre pas A propos " + quand)

    principale, _ = seance.fenetre_principale()
    a_la_main(principale, "la fenêtre principale")

    # The class dialog from the "&Elèves" menu, by the keyboard.
    seance.menu(principale, "e", "Return")
    classes = attendre(lambda: fenetre(TITRE_CLASSES), 10, "le dialogue des classes ne s'ouvre pas")

    # Alt+F4 with an empty box is OK with nothing chosen: the error box, and
    # the dialog stays open once it is dismissed.
    fermer_par_alt_f4(classes, "le dialogue des classes")
    erreur = attendre(lambda: fenetre("Erreur"), 5, "Alt+F4 sur le dialogue vide n'affiche pas « Erreur »")
    seance.capture("root", "e2e-fermetures-erreur.png")
    a_la_main(erreur, "la boîte « Erreur »")
    xdotool("key", "Return")
    attendre(lambda: not fenetre("Erreur"), 5, "la boîte « Erreur » ne se ferme pas")
    if fenetre(TITRE_CLASSES) != classes:
        raise SystemExit("ÉCHEC : le dialogue des classes s'est fermé sans classe choisie")
    if os.path.exists(classes_txt):
        raise SystemExit("ÉCHEC : CLASSES.txt écrit sans classe choisie")

    # CM1 typed, added by Alt+A, clicked in the list; Alt+F4 is then a
    # successful OK.
    a_la_main(classes, "le dialogue des classes après l'erreur")
    xdotool("type", "--delay", "50", "CM1")
    seance.affichage_stable(classes)
    # The list of Combo1, under the line where the name is typed.
    liste = (px(2280), px(1320) + 30, px(1215), px(2175) - 30)
    seance.changement(classes, liste, lambda: xdotool("key", "alt+a"), "Alt+A ne met pas CM1 dans la liste",
                      ou_bien=lambda: fenetre("Erreur"))
    if fenetre("Erreur"):
        raise SystemExit("ÉCHEC : une boîte « Erreur » en ajoutant CM1")
    # The first item of the list, chosen: it shows so.
    seance.changement(classes, liste, lambda: seance.cliquer(classes, px(2280) + 20, px(1320) + 40),
                      "le clic sur CM1 ne la choisit pas")
    fermer_par_alt_f4(classes, "le dialogue des classes")
    attendre(lambda: not fenetre(TITRE_CLASSES), 5, "Alt+F4 ne ferme pas le dialogue des classes choisi")
    if fenetre("Erreur"):
        raise SystemExit("ÉCHEC : une boîte « Erreur » à Alt+F4 avec CM1 choisie")
    with open(classes_txt, "rb") as f:
        if (contenu := f.read()) != b"CM1\r\n":
            raise SystemExit(f"ÉCHEC : CLASSES.txt contient {contenu!r}")

    # The main window takes the keyboard again. The About window closed by
    # Alt+F4 gives it back, as its reopening by the keyboard shows; then a
    # click on its title bar's close box closes it too.
    apropos = ouvrir_apropos("après le dialogue des classes")
    seance.capture("root", "e2e-fermetures-apropos.png")
    fermer_par_alt_f4(apropos, "la fenêtre A propos")
    attendre(lambda: not fenetre(TITRE_APROPOS), 5, "Alt+F4 ne ferme pas la fenêtre A propos")
    apropos = ouvrir_apropos("après Alt+F4 sur A propos")
    a_la_main(apropos, "la fenêtre A propos")
    x, y = seance.case_de_fermeture(apropos)
    xdotool("mousemove", str(x), str(y), "click", "1")
    attendre(lambda: not fenetre(TITRE_APROPOS), 5, "la case de fermeture ne ferme pas la fenêtre A propos")

    # The main window's close ends the program like "&Quitter".
    fermer_par_alt_f4(principale, "la fenêtre principale après A propos")
    code = seance.fin_du_programme(10, "Alt+F4 sur la fenêtre principale ne termine pas le programme")
    if code != 0:
        raise SystemExit(f"ÉCHEC : le programme se termine avec le code {code}")
    return ("Alt+F4 : « Erreur » sur le dialogue vide, CM1 enregistrée ; A propos fermée par Alt+F4 "
            "et par sa case ; programme terminé (code 0)")


if __name__ == "__main__":
    sys.exit(lancer("tabulo-e2e-fermetures-", fermetures, openbox=True))
