#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""F11 twice under a window manager (openbox) on a 1920 x 1080 screen, at
scale 1 and on the big screen (--grand-ecran, a fractional scale): in full
screen the window is exactly the screen, not a pixel more; back from it, the
window is where it was, its frame and title bar wholly on the screen, its
close box within reach.

Usage: plein_ecran.py <tabulo binary> <folder for the screenshots>
"""

import os
import shutil
import sys
import tempfile

from seance import SAUTE, TITRE, Seance, attendre, exiger, outils_manquants

ECRAN = (1920, 1080)
FICHIERS = {
    "CLASSES.txt": b"CM1\r\n",
    "ELEVESCM1.txt": b"Zo\xe9\r\n",
    "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
}


def cadre_stable(seance, wid, message):
    """The frame once the window manager has placed the window and left it
    there: two readings alike, the frame's extents known."""
    lectures = [None]

    def en_place():
        cadre = seance.cadre(wid, avec_bords=True)
        lectures.append(cadre)
        return cadre if cadre is not None and cadre == lectures[-2] else None

    return attendre(en_place, 10, message)


def deux_fois_f11(seance, nom):
    wid = attendre(lambda: seance.fenetre(TITRE), 30, "la fenêtre principale ne s'ouvre pas")
    seance.affichage_stable(wid, 30)
    avant = cadre_stable(seance, wid, f"{nom} : openbox ne met pas de cadre à la fenêtre")
    largeur, hauteur = ECRAN

    seance.touches(wid, "F11")
    # Full screen: the client area is the screen, with no frame around it.
    attendre(lambda: seance.cadre(wid) == (0, 0, largeur, hauteur), 10,
             f"{nom} : F11 ne donne pas l'écran entier, mais {seance.cadre(wid)}")
    seance.affichage_stable(wid, 30)
    seance.capture(wid, f"plein-ecran-{nom}.png")

    seance.touches(wid, "F11")
    attendre(lambda: seance.cadre(wid, avec_bords=True) == avant, 10,
             f"{nom} : après F11 deux fois, la fenêtre est en {seance.cadre(wid, avec_bords=True)}, "
             f"et non plus en {avant}")
    x, y, l, h = cadre_stable(seance, wid, f"{nom} : la fenêtre ne reste pas en place")
    exiger(x >= 0 and y >= 0 and x + l <= largeur and y + h <= hauteur,
           f"{nom} : cadre en ({x}, {y}), {l} x {h}, hors de l'écran {largeur} x {hauteur}")
    seance.affichage_stable(wid, 30)
    seance.capture("root", f"f11-deux-fois-{nom}-{largeur}x{hauteur}.png")
    seance.quitter_par_echap(wid)
    return f"{nom} : cadre en ({x}, {y}), {l} x {h} avant et après F11 deux fois, plein écran {largeur} x {hauteur}"


def main():
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if outils_manquants(("import", "openbox", "xprop")):
        return SAUTE
    rapport = []
    for nom, arguments in (("normal", []), ("grand-ecran", ["--grand-ecran"])):
        dossier = tempfile.mkdtemp(prefix="tabulo-e2e-plein-ecran-")
        reglages = tempfile.mkdtemp(prefix="tabulo-e2e-reglages-")
        try:
            for fichier, octets in FICHIERS.items():
                with open(os.path.join(dossier, fichier), "wb") as f:
                    f.write(octets)
            with Seance(programme, dossier, sorties, openbox=True, environnement={"XDG_CONFIG_HOME": reglages},
                        arguments=arguments, ecran=f"{ECRAN[0]}x{ECRAN[1]}") as seance:
                try:
                    rapport.append(deux_fois_f11(seance, nom))
                except SystemExit:
                    seance.capture("root", f"plein-ecran-{nom}-echec.png")
                    raise
        finally:
            shutil.rmtree(dossier, ignore_errors=True)
            shutil.rmtree(reglages, ignore_errors=True)
    print("\n".join(rapport))
    return 0


if __name__ == "__main__":
    sys.exit(main())
