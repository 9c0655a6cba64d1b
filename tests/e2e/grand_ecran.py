#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The classroom's big screen: the program started with --grand-ecran under
Xvfb at 1920 x 1080, 2560 x 1440 and 3840 x 2160, with a window manager
(openbox, as in a classroom) and without one (a kiosk), must fill at least
85 % of the screen's height, wholly on it, frame and title bar included. At
1920 x 1080 under openbox a whole game is played by mouse with "&Sons" on,
the sound recorded from a PulseAudio null sink the test starts itself: every
right answer must be heard, also at a fast child's pace. Then every kind of
window is opened there (a reference table, the password dialog, an "Erreur"
box, the child's progress, both results windows, the class overview), each
captured and checked wholly on the screen, its frame included.

Usage: grand_ecran.py <tabulo binary> <folder for the screenshots>
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from seance import (SAUTE, Seance, attendre, exiger, outils_manquants, px, verifier_enregistrement, TITRE,
                    HAUTEUR, LARGEUR)
from son import ServeurSon

FICHIERS = {
    "CLASSES.txt": b"CM1\r\n",
    "ELEVESCM1.txt": b"Zo\xe9\r\n",
    "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
}
ECRANS = ((1920, 1080), (2560, 1440), (3840, 2160))
MOT_DE_PASSE = "TK58WHMD"
# The table list's box on the big screen, grown so that the eight tables
# show at once (ui/main/Disposition.h).
LISTE_HAUT = 1785


def geometrie(seance, wid):
    sortie = subprocess.run(["xwininfo", "-id", wid], env=seance.env, capture_output=True, text=True,
                            timeout=10).stdout
    return tuple(int(re.search(motif + r":\s+(-?\d+)", sortie).group(1))
                 for motif in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def sur_l_ecran(g, largeur, hauteur):
    x, y, l, h = g
    return x >= 0 and y >= 0 and x + l <= largeur and y + h <= hauteur


def cadre_sur_l_ecran(seance, wid, nom, largeur, hauteur):
    """The window with its frame and title bar, once the window manager has
    placed it, wholly on the screen."""
    cadre = attendre(lambda: seance.cadre(wid, avec_bords=seance.avec_openbox), 5,
                     f"{nom} : le gestionnaire de fenêtres ne donne pas de cadre")
    exiger(sur_l_ecran(cadre, largeur, hauteur), f"{nom} dépasse de l'écran {largeur} x {hauteur} : {cadre}")
    return cadre


def jouer(seance, wid, echelle, menu, son, resultats):
    """Table 2 and Jouer, then answer buttons 1 to 5 in turn, 0.7 s apart,
    until the results file appears. Returns the clicks' times from the
    start of the recording."""
    def cliquer(x_twips, y_twips, dx=0, dy=0):
        seance.cliquer(wid, round((px(x_twips) + dx) * echelle), round(menu + (px(y_twips) + dy) * echelle))

    cliquer(2280, LISTE_HAUT, 40, 10)
    attendre(lambda: seance.xdotool("getwindowname", wid).endswith("Table de multiplication de 2"), 5,
             "le choix de la table 2 ne change pas le titre")
    cliquer(480 + 1455 // 2, 3840 + 495 // 2)
    debut = time.monotonic()
    instants = []
    while not os.path.exists(resultats):
        exiger(len(instants) < 40, "pas de fichier de résultats après 40 clics")
        instants.append(time.monotonic() - son.debut)
        cliquer(6960 + 1335 // 2, 1440 + 1200 * ((len(instants) - 1) % 5) + 495 // 2)
        if len(instants) == 3:
            seance.capture(wid, "grand-ecran-partie.png")
        time.sleep(0.7)
    return instants, time.monotonic() - debut


def nouvelle_fenetre(seance, principale, nom, exclues=()):
    wid = attendre(lambda: (lambda w: w if w and w != principale and w not in exclues else None)(
        seance.fenetre_active()), 10, f"{nom} : aucune fenêtre ne s'ouvre")
    seance.affichage_stable(wid)
    return wid


def regarder(seance, wid, nom, largeur, hauteur):
    """A window captured and checked wholly on the screen; its size."""
    seance.capture(wid, f"grand-ecran-{nom}.png")
    cadre = cadre_sur_l_ecran(seance, wid, nom, largeur, hauteur)
    return f"{nom} {cadre[2]} x {cadre[3]} à ({cadre[0]}, {cadre[1]})"


def fermer(seance, principale, wid, nom, touche="Escape"):
    seance.touches(wid, touche)
    attendre(lambda: seance.fenetre_active() == principale or None, 10, f"{nom} ne se ferme pas par {touche}")


def mot_de_passe(seance, principale, tape):
    """The password dialog opened and `tape` typed and confirmed; the dialog."""
    seance.menu(principale, "m", "Return")
    dialogue = attendre(lambda: seance.fenetre("Mot de passe"), 10, "le mot de passe n'est pas demandé")
    seance.xdotool("windowfocus", "--sync", dialogue)
    seance.xdotool("type", "--delay", "50", tape)
    seance.affichage_stable(dialogue)
    return dialogue


def deverrouiller(seance, principale):
    dialogue = mot_de_passe(seance, principale, MOT_DE_PASSE)
    seance.touches(dialogue, "alt+o")
    attendre(lambda: not seance.fenetre("Mot de passe") or seance.fenetre("Erreur"), 5,
             "le mot de passe ne se ferme pas")
    exiger(not seance.fenetre("Erreur"), "le mot de passe est refusé")
    seance.garder_mot_de_passe_d_origine()


def fenetres(seance, wid, largeur, hauteur):
    """Each kind of window at the big screen's scale, captured and checked."""
    rapport = []
    seance.touches(wid, "alt+t", "Return")
    table = nouvelle_fenetre(seance, wid, "table-2")
    rapport.append(regarder(seance, table, "table-2", largeur, hauteur))
    fermer(seance, wid, table, "table-2")

    # A wrong password: the "Erreur" box over the dialog, which goes with it.
    dialogue = mot_de_passe(seance, wid, "FAUXMOTS")
    rapport.append(regarder(seance, dialogue, "mot-de-passe", largeur, hauteur))
    seance.touches(dialogue, "alt+o")
    erreur = attendre(lambda: seance.fenetre("Erreur"), 5, "un mauvais mot de passe n'ouvre pas d'erreur")
    seance.affichage_stable(erreur)
    rapport.append(regarder(seance, erreur, "erreur", largeur, hauteur))
    fermer(seance, wid, erreur, "erreur", "Return")

    for touches, nom, dedans in ((("p",), "progression", ()), (("l",), "resultats-eleve", ()),
                                 (("r", "2"), "resultats-table-2", ("alt+a",)), (("b",), "tableau-de-bord", ())):
        deverrouiller(seance, wid)
        seance.menu(wid, "e", *touches)
        fenetre = nouvelle_fenetre(seance, wid, nom)
        if dedans:
            seance.changement(fenetre, None, lambda: seance.touches(fenetre, *dedans),
                              f"{nom} : {' '.join(dedans)} ne change rien")
            seance.affichage_stable(fenetre)
        rapport.append(regarder(seance, fenetre, nom, largeur, hauteur))
        fermer(seance, wid, fenetre, nom)
    return rapport


def scenario(programme, sorties, son, environnement):
    rapport = []
    for (largeur, hauteur), openbox in ((e, o) for e in ECRANS for o in (True, False)):
        dossier = tempfile.mkdtemp(prefix="tabulo-e2e-grand-")
        try:
            for nom, octets in FICHIERS.items():
                with open(os.path.join(dossier, nom), "wb") as f:
                    f.write(octets)
            with Seance(programme, dossier, sorties, openbox=openbox, environnement=environnement,
                        arguments=["--grand-ecran"], ecran=f"{largeur}x{hauteur}") as seance:
                # The test's own settings: the one QT_SCALE_FACTOR=1 of the
                # session is what the program starts from.
                wid = attendre(lambda: seance.fenetre(TITRE), 30, "la fenêtre principale ne s'ouvre pas")
                # Each look at a 4K window reads 24 MB of pixels: on a loaded
                # machine two alike take their time.
                seance.affichage_stable(wid, 30)
                g = geometrie(seance, wid)
                ou = f"{largeur} x {hauteur} {'avec' if openbox else 'sans'} gestionnaire de fenêtres"
                cadre = cadre_sur_l_ecran(seance, wid, ou, largeur, hauteur)
                exiger(g[3] >= 0.85 * hauteur, f"{ou} : fenêtre de {g[2]} x {g[3]}")
                rapport.append(f"{ou} : fenêtre {g[2]} x {g[3]} ({100 * g[3] / hauteur:.0f} % de la hauteur), "
                               f"cadre compris {cadre[2]} x {cadre[3]}")
                seance.capture(wid, f"grand-ecran-{largeur}x{hauteur}{'' if openbox else '-sans-gestionnaire'}.png")
                if (largeur, hauteur) != ECRANS[0] or not openbox:
                    continue
                echelle = g[2] / LARGEUR
                menu = g[3] - HAUTEUR * echelle
                seance.touches(wid, "alt+f", "s")
                son.enregistrer()
                instants, duree = jouer(seance, wid, echelle, menu, son, os.path.join(dossier, "Zoé.txt"))
                fin = attendre(lambda: seance.fenetre("Bravo !") or seance.fenetre("Fin"), 5,
                               "ni « Bravo ! » ni « Fin » après la partie")
                seance.capture(fin, "grand-ecran-fin-de-partie.png")
                rapport.append(regarder(seance, fin, "fin-de-partie", largeur, hauteur))
                time.sleep(3)
                entendues = son.arreter_enregistrement()
                with open(os.path.join(dossier, "Zoé.txt"), "rb") as f:
                    contenu = f.read()
                verifier_enregistrement(contenu, duree, len(instants))
                justes = int(contenu.split()[1])
                # A wrong answer is silent with "&Sons" on, and the end
                # window's clip is the last one heard. A right last answer's
                # clip may run into it and be heard as one. The sound's lag
                # behind the clicks grows on a loaded machine, so the count
                # goes by order, never by the clicks' times.
                avant = entendues[:-1]
                exiger(justes - 1 <= len(avant) <= justes,
                       f"{len(avant)} sons entendus avant celui de la fin pour {justes} justes : {entendues}")
                rapport.append(f"partie : {justes} justes en {len(instants)} clics, {len(entendues)} sons entendus")
                attendre(lambda: not (seance.fenetre("Bravo !") or seance.fenetre("Fin")), 15,
                         "la fenêtre de fin ne part pas")
                seance.affichage_stable(wid)
                seance.capture(wid, "grand-ecran-apres-partie.png")
                try:
                    rapport += fenetres(seance, wid, largeur, hauteur)
                except SystemExit:
                    # The whole screen as the failed check left it, to look at.
                    seance.capture("root", "grand-ecran-echec.png")
                    raise
        finally:
            shutil.rmtree(dossier, ignore_errors=True)
    return "\n".join(rapport)


def main():
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if outils_manquants(("import", "openbox", "xprop")):
        return SAUTE
    with ServeurSon() as son:
        environnement = son.demarrer()
        if environnement is None:
            return SAUTE
        # The program's settings in a folder of the test's own.
        reglages = tempfile.mkdtemp(prefix="tabulo-e2e-reglages-")
        try:
            environnement.update(XDG_CONFIG_HOME=reglages)
            print(scenario(programme, sorties, son, environnement))
        finally:
            shutil.rmtree(reglages, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
