#!/usr/bin/python3
"""The classroom's big screen: the program started with --grand-ecran under
Xvfb at 1920 x 1080, 2560 x 1440 and 3840 x 2160 must fill at least 80 % of
the screen's height, wholly on it (its largest window, the child's
progress, must fit too). At 1920 x 1080 a whole game is played by
mouse with "&Sons" on, the sound recorded from a PulseAudio null sink the
test starts itself: every right answer must be heard, also at a fast
child's pace. Each window opened there is captured.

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
                    HAUTEUR)
from son import ServeurSon

FICHIERS = {
    "CLASSES.txt": b"CM1\r\n",
    "ELEVESCM1.txt": b"Zo\xe9\r\n",
    "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
}
ECRANS = ((1920, 1080), (2560, 1440), (3840, 2160))


def geometrie(seance, wid):
    sortie = subprocess.run(["xwininfo", "-id", wid], env=seance.env, capture_output=True, text=True,
                            timeout=10).stdout
    return tuple(int(re.search(motif + r":\s+(-?\d+)", sortie).group(1))
                 for motif in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def sur_l_ecran(g, largeur, hauteur):
    x, y, l, h = g
    return x >= 0 and y >= 0 and x + l <= largeur and y + h <= hauteur


def jouer(seance, wid, echelle, menu, son, resultats):
    """Table 2 and Jouer, then answer buttons 1 to 5 in turn, 0.7 s apart,
    until the results file appears. Returns the clicks' times from the
    start of the recording."""
    def cliquer(x_twips, y_twips, dx=0, dy=0):
        seance.cliquer(wid, round((px(x_twips) + dx) * echelle), round(menu + (px(y_twips) + dy) * echelle))

    cliquer(2280, 2040, 40, 8)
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


def fenetre_ouverte_par(seance, principale, touches, nom, largeur, hauteur, fermeture="Escape"):
    """Opens a window by the keyboard, captures it, checks it lies wholly on
    the screen and closes it by the key `fermeture`."""
    seance.touches(principale, *touches)
    wid = attendre(lambda: (lambda w: w if w and w != principale else None)(seance.fenetre_active()), 10,
                   f"{nom} : aucune fenêtre ne s'ouvre")
    time.sleep(0.5)
    seance.capture(wid, f"grand-ecran-{nom}.png")
    # Its client area wholly on the screen, and the whole window with its
    # frame no larger than the screen.
    g = seance.cadre(wid)
    client = geometrie(seance, wid)
    exiger(sur_l_ecran(client, largeur, hauteur) and g[2] <= largeur and g[3] <= hauteur,
           f"{nom} dépasse de l'écran : {g}")
    seance.touches(wid, fermeture)
    attendre(lambda: seance.fenetre_active() == principale or None, 10, f"{nom} ne se ferme pas par {fermeture}")
    return f"{nom} {g[2]} x {g[3]}"


def scenario(programme, sorties, son, environnement):
    rapport = []
    for largeur, hauteur in ECRANS:
        dossier = tempfile.mkdtemp(prefix="tabulo-e2e-grand-")
        try:
            for nom, octets in FICHIERS.items():
                with open(os.path.join(dossier, nom), "wb") as f:
                    f.write(octets)
            # A window manager, as in a classroom: title bars, and the window
            # that has the keyboard.
            with Seance(programme, dossier, sorties, openbox=True, environnement=environnement,
                        arguments=["--grand-ecran"], ecran=f"{largeur}x{hauteur}") as seance:
                # The test's own settings: the one QT_SCALE_FACTOR=1 of the
                # session is what the program starts from.
                wid = attendre(lambda: seance.fenetre(TITRE), 30, "la fenêtre principale ne s'ouvre pas")
                time.sleep(0.5)
                g = geometrie(seance, wid)
                exiger(sur_l_ecran(seance.cadre(wid), largeur, hauteur),
                       f"fenêtre hors de l'écran {largeur} x {hauteur} : {seance.cadre(wid)}")
                # As large as the largest window, the child's progress, allows
                # with its frame: about 82 % of the height for the main window.
                exiger(g[3] >= 0.8 * hauteur, f"fenêtre de {g[2]} x {g[3]} sur {largeur} x {hauteur}")
                rapport.append(f"{largeur} x {hauteur} : fenêtre {g[2]} x {g[3]}")
                seance.capture(wid, f"grand-ecran-{largeur}x{hauteur}.png")
                if (largeur, hauteur) != ECRANS[0]:
                    continue
                echelle = g[2] / 792
                menu = g[3] - HAUTEUR * echelle
                seance.touches(wid, "alt+f", "s")
                son.enregistrer()
                instants, duree = jouer(seance, wid, echelle, menu, son, os.path.join(dossier, "Zoé.txt"))
                time.sleep(0.2)
                seance.capture(seance.fenetre_active() or wid, "grand-ecran-fin-de-partie.png")
                time.sleep(3)
                entendues = son.arreter_enregistrement()
                with open(os.path.join(dossier, "Zoé.txt"), "rb") as f:
                    contenu = f.read()
                verifier_enregistrement(contenu, duree, len(instants))
                justes = int(contenu.split()[1])
                # The clip of the last answer, right or wrong, sounds with
                # the end of the game's own: only the ones before count.
                avant = [s for s in entendues if s[0] < instants[-1] - 0.35]
                exiger(justes - 1 <= len(avant) <= justes,
                       f"{len(avant)} sons entendus avant la dernière réponse pour {justes} justes : {entendues}")
                rapport.append(f"partie : {justes} justes en {len(instants)} clics, {len(entendues)} sons entendus")
                attendre(lambda: not (seance.fenetre("Bravo !") or seance.fenetre("Fin")), 15,
                         "la fenêtre de fin ne part pas")
                for touches, nom, fermeture in ((("alt+t", "Return"), "table-2", "Escape"),
                                                (("alt+e", "p"), "progression", "Escape"),
                                                (("alt+e", "l"), "resultats", "Escape")):
                    rapport.append(fenetre_ouverte_par(seance, wid, touches, nom, largeur, hauteur, fermeture))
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
