#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards one data folder shared by two PCs: two copies of the built program,
each on a display of its own and started elsewhere with --dossier naming the
shared folder, open the student dialog of class CM1 (the default student's)
at the same time; each adds a different student, and both press OK together.
Both dialogs read the register before either wrote it: the register must
then hold the student already there and both new ones, once each, and the
folder they were started from nothing.

Usage: deux_postes.py <tabulo binary> <folder for the screenshots>
"""

import os
import shutil
import sys
import tempfile
import threading

from seance import SAUTE, Seance, attendre, outils_manquants, px

TITRE_ELEVES = "Entrée et choix des élèves     CM1"


def preparer(seance, nom):
    """The student dialog opened, the name typed and added, then typed
    again so that OK chooses it; the dialog's window."""
    principale, _ = seance.fenetre_principale()
    seance.menu(principale, "e", "Down", "Return")
    eleves = attendre(lambda: seance.fenetre(TITRE_ELEVES), 10, "le dialogue des élèves ne s'ouvre pas")

    def taper():
        seance.xdotool("windowfocus", "--sync", eleves)
        seance.xdotool("type", "--delay", "50", nom)
        seance.affichage_stable(eleves)

    taper()
    # Combo1's list, under the line where the name is typed, shows it.
    liste = (px(1800), px(1320) + 30, px(2535), px(2175) - 30)
    seance.changement(eleves, liste, lambda: seance.xdotool("key", "alt+a"), f"{nom} n'arrive pas dans la liste",
                      ou_bien=lambda: seance.fenetre("Erreur"))
    if seance.fenetre("Erreur"):
        raise SystemExit(f"ÉCHEC : une boîte « Erreur » en ajoutant {nom}")
    seance.cliquer(eleves, px(1800) + 60, px(1320) + 10)  # back into the edit box
    taper()
    return eleves


def main():
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if outils_manquants():
        return SAUTE
    partage = tempfile.mkdtemp(prefix="tabulo-e2e-partage-")
    lancements = [tempfile.mkdtemp(prefix="tabulo-e2e-poste-") for _ in range(2)]
    try:
        with open(os.path.join(partage, "DEFAUT.txt"), "wb") as f:
            f.write(b"CM1\r\nAncien\r\n")
        with open(os.path.join(partage, "ELEVESCM1.txt"), "wb") as f:
            f.write(b"Ancien\r\n")
        with Seance(programme, lancements[0], sorties, arguments=["--dossier", partage]) as a, \
                Seance(programme, lancements[1], sorties, arguments=["--dossier", partage]) as b:
            dialogues = [preparer(a, "Léa Martin"), preparer(b, "Noé Petit")]
            # Both OKs at once, each from its own thread.
            fils = [threading.Thread(target=s.cliquer, args=(d, px(4560) + px(1455) // 2, px(3000) + px(495) // 2))
                    for s, d in zip((a, b), dialogues)]
            for fil in fils:
                fil.start()
            for fil in fils:
                fil.join()
            for s in (a, b):
                attendre(lambda s=s: not s.fenetre(TITRE_ELEVES) or s.fenetre("Erreur"), 15,
                         "un dialogue des élèves ne se ferme pas")
                if s.fenetre("Erreur"):
                    s.capture(s.fenetre("Erreur"), "e2e-deux-postes-erreur.png")
                    raise SystemExit("ÉCHEC : une boîte « Erreur » après OK")
            with open(os.path.join(partage, "ELEVESCM1.txt"), "rb") as f:
                registre = f.read()
            attendu = "Ancien\r\nLéa Martin\r\nNoé Petit\r\n".encode("cp1252")
            if registre != attendu:
                raise SystemExit(f"ÉCHEC : le registre contient {registre!r} au lieu de {attendu!r}")
            restes = [n for d in lancements for n in os.listdir(d)]
            if restes:
                raise SystemExit(f"ÉCHEC : des fichiers dans le dossier de lancement : {restes}")
            caches = [n for n in os.listdir(partage) if n.startswith(".")]
            if caches:
                raise SystemExit(f"ÉCHEC : des fichiers cachés restent dans le dossier partagé : {caches}")
        print(f"deux élèves ajoutés en même temps : {registre!r}")
        return 0
    finally:
        for dossier in [partage] + lancements:
            shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
