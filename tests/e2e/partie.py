#!/usr/bin/python3
"""Guards a whole game as a child plays it: the built program, started in a
working directory that holds a class register, a student register and a
default student, is driven under Xvfb with real mouse clicks; it must choose
table 2, play 20 answers, append exactly one well-formed result line whose
score agrees with its right answers and time, and end on Esc.

Usage: partie.py <tabulo binary> <folder for the screenshots>
"""

import os
import shutil
import sys
import tempfile
import time

from seance import SAUTÉ, Séance, outils_manquants


def main():
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if outils_manquants():
        return SAUTÉ

    dossier = tempfile.mkdtemp(prefix="tabulo-e2e-")
    try:
        # The data files are Windows-1252 with CR LF: é is one byte, 0xE9.
        fichiers = {
            "CLASSES.txt": b"CM1\r\n",
            "ELEVESCM1.txt": b"Zo\xe9\r\n",
            "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
        }
        for nom, octets in fichiers.items():
            with open(os.path.join(dossier, nom), "wb") as f:
                f.write(octets)

        with Séance(programme, dossier, sorties) as séance:
            wid, menu = séance.fenêtre_principale()
            time.sleep(0.5)
            séance.capture(wid, "e2e-ouverture.png")
            contenu, clics, durée = séance.jouer_table_2(wid, menu, os.path.join(dossier, "Zoé.txt"),
                                                         capture_en_jeu="e2e-partie.png",
                                                         capture_après="e2e-apres-partie.png")
            séance.quitter_par_échap(wid)
        print(f"partie jouée en {clics} clics, {durée:.1f} s : {contenu!r}")
        return 0
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
