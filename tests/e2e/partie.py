#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards a whole game as a child plays it: the built program, started in a
working directory that holds a class register, a student register and a
default student, is driven under Xvfb with real mouse clicks; it must choose
table 2, play 20 answers, append exactly one well-formed result line whose
score agrees with its right answers and time, and end on Esc.

Usage: partie.py <tabulo binary> <folder for the screenshots>
"""

import os
import sys

from seance import lancer

# The data files are Windows-1252 with CR LF: é is one byte, 0xE9.
FICHIERS = {
    "CLASSES.txt": b"CM1\r\n",
    "ELEVESCM1.txt": b"Zo\xe9\r\n",
    "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
}


def partie(seance, dossier):
    wid, menu = seance.fenetre_principale()
    seance.capture(wid, "e2e-ouverture.png")
    contenu, clics, duree = seance.jouer_table_2(wid, menu, os.path.join(dossier, "Zoé.txt"),
                                                 capture_en_jeu="e2e-partie.png",
                                                 capture_apres="e2e-apres-partie.png")
    seance.quitter_par_echap(wid)
    return f"partie jouée en {clics} clics, {duree:.1f} s : {contenu!r}"


if __name__ == "__main__":
    sys.exit(lancer("tabulo-e2e-", partie, FICHIERS))
