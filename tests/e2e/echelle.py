#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards the main window on a screen too small for the scale asked for:
with QT_SCALE_FACTOR=2 on a 1280 x 1024 screen the fixed window would be
1584 pixels wide, its title bar and menus off the screen. It must open at
the largest scale that fits, wholly on the screen with its frame, and still
answer the keyboard.

Usage: echelle.py <tabulo binary> <folder for the screenshots>
"""

import sys

from seance import LARGEUR, TITRE, attendre, lancer

ECRAN = (1280, 1024)


def echelle(seance, dossier):
    wid = attendre(lambda: seance.fenetre(TITRE), 20, "la fenêtre principale ne s'ouvre pas")
    # The frame comes once openbox has taken the window; then it stays put.
    lectures = [None]

    def en_place():
        cadre = seance.cadre(wid, avec_bords=True)
        lectures.append(cadre)
        return cadre is not None and cadre == lectures[-2]

    attendre(en_place, 10, "openbox ne met pas de cadre à la fenêtre")
    seance.affichage_stable(wid)
    x, y, largeur, hauteur = seance.cadre(wid)
    seance.capture("root", "e2e-echelle-2x-1280x1024.png")
    if x < 0 or y < 0 or x + largeur > ECRAN[0] or y + hauteur > ECRAN[1]:
        raise SystemExit(f"ÉCHEC : fenêtre en ({x}, {y}), {largeur} x {hauteur}, hors de l'écran {ECRAN}")
    # Larger than at scale 1, as large as the screen allows.
    if not 1.4 * LARGEUR <= largeur <= ECRAN[0]:
        raise SystemExit(f"ÉCHEC : fenêtre de {largeur} pixels de large pour {LARGEUR} à l'échelle 1")
    seance.quitter_par_echap(wid)
    return f"fenêtre en ({x}, {y}), {largeur} x {hauteur} avec son cadre, sur un écran de {ECRAN}"


if __name__ == "__main__":
    sys.exit(lancer("tabulo-e2e-echelle-", echelle, openbox=True, environnement={"QT_SCALE_FACTOR": "2"}))
