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
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from partie import HAUTEUR, LARGEUR, TITRE, attendre, px, vérifier_enregistrement, écran_libre  # noqa: E402

TITRE_CLASSES = "Entrée et choix de la classe"
TITRE_ÉLÈVES = "Entrée et choix des élèves     CM1"


def main():
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for outil in ("Xvfb", "xdotool", "xwininfo", "dbus-run-session"):
        if not shutil.which(outil):
            print(f"{outil} manque : test sauté")
            return 77

    dossier = tempfile.mkdtemp(prefix="tabulo-e2e-registres-")
    n = écran_libre()
    env = dict(os.environ, DISPLAY=f":{n}", QT_QPA_PLATFORM="xcb",
               QT_LOGGING_RULES="qt.multimedia*=false", QT_SCALE_FACTOR="1")
    env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    en_cours = None
    try:
        attendre(lambda: os.path.exists(f"/tmp/.X11-unix/X{n}"), 10, "Xvfb ne démarre pas")
        en_cours = subprocess.Popen(["dbus-run-session", "--", programme], cwd=dossier, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

        def xdotool(*args):
            return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                                  timeout=10).stdout.strip()

        def fenêtre(titre):
            ids = xdotool("search", "--onlyvisible", "--name", "^" + re.escape(titre) + "$").split()
            return ids[0] if ids else None

        def aucune_erreur():
            if fenêtre("Erreur"):
                capture(fenêtre("Erreur"), "e2e-registres-erreur.png")
                raise SystemExit("ÉCHEC : une boîte « Erreur » est apparue")

        def capture(wid, nom):
            subprocess.run(["import", "-window", wid, os.path.join(sorties, nom)], env=env,
                           capture_output=True, timeout=20)

        def cliquer(wid, x, y):
            xdotool("mousemove", "--window", wid, str(x), str(y), "click", "1")
            time.sleep(0.2)

        def dans(wid, gauche, haut, largeur, hauteur):
            """Clicks the middle of a control placed in twips."""
            cliquer(wid, px(gauche) + px(largeur) // 2, px(haut) + px(hauteur) // 2)

        principale = attendre(lambda: fenêtre(TITRE), 20, "la fenêtre principale ne s'ouvre pas")
        géométrie = subprocess.run(["xwininfo", "-id", principale], env=env, capture_output=True,
                                   text=True).stdout
        largeur = int(re.search(r"Width: (\d+)", géométrie).group(1))
        hauteur = int(re.search(r"Height: (\d+)", géométrie).group(1))
        if largeur != LARGEUR or hauteur <= HAUTEUR:
            raise SystemExit(f"ÉCHEC : fenêtre de {largeur} x {hauteur}")
        menu = hauteur - HAUTEUR
        time.sleep(0.5)

        def entrée_élèves(rang):
            """The rang-th entry of the "&Elèves" menu, by the keyboard."""
            xdotool("windowfocus", "--sync", principale)
            xdotool("key", "alt+e")
            time.sleep(0.3)
            for _ in range(rang):
                xdotool("key", "Down")
            xdotool("key", "Return")

        # The class dialog: type CM1, Ajouter, click it in the list, OK.
        entrée_élèves(0)
        classes = attendre(lambda: fenêtre(TITRE_CLASSES), 10, "le dialogue des classes ne s'ouvre pas")
        time.sleep(0.3)
        xdotool("type", "--delay", "50", "CM1")
        dans(classes, 4080, 2160, 1455, 495)  # cmdAjouter
        aucune_erreur()
        cliquer(classes, px(2280) + 20, px(1320) + 40)  # the first item of Combo1's list
        capture(classes, "e2e-registres-classes.png")
        dans(classes, 4080, 3000, 1455, 495)  # cmdOK
        aucune_erreur()
        attendre(lambda: not fenêtre(TITRE_CLASSES), 5, "le dialogue des classes ne se ferme pas")
        lire_et_comparer(dossier, "CLASSES.txt", b"CM1\r\n")

        # The student dialog: two names typed with accents; the list puts
        # Adèle before Zoé; the first item is chosen.
        entrée_élèves(1)
        élèves = attendre(lambda: fenêtre(TITRE_ÉLÈVES), 10, "le dialogue des élèves ne s'ouvre pas")
        time.sleep(0.3)
        xdotool("type", "--delay", "50", "Zoé Dupré")
        dans(élèves, 4560, 2160, 1455, 495)  # cmdAjouter
        aucune_erreur()
        cliquer(élèves, px(1800) + 60, px(1320) + 10)  # back into the edit box
        xdotool("type", "--delay", "50", "Adèle Martin")
        xdotool("key", "alt+a")  # the access key of "&Ajouter"
        time.sleep(0.3)
        aucune_erreur()
        cliquer(élèves, px(1800) + 60, px(1320) + 40)
        capture(élèves, "e2e-registres-eleves.png")
        dans(élèves, 4560, 3000, 1455, 495)  # cmdOK
        aucune_erreur()
        attendre(lambda: not fenêtre(TITRE_ÉLÈVES), 5, "le dialogue des élèves ne se ferme pas")
        lire_et_comparer(dossier, "ELEVESCM1.txt", "Adèle Martin\r\nZoé Dupré\r\n".encode("cp1252"))

        # Table 2, Jouer, and a whole game: answer buttons 1 to 5 in turn.
        def cliquer_principale(x_twips, y_twips, dx=0, dy=0):
            cliquer(principale, px(x_twips) + dx, menu + px(y_twips) + dy)

        cliquer_principale(2280, 2040, 40, 8)
        attendre(lambda: xdotool("getwindowname", principale).endswith("Table de multiplication de 2"), 5,
                 "le choix de la table 2 ne change pas le titre")
        cliquer_principale(480 + 1455 // 2, 3840 + 495 // 2)  # cmdJouer
        résultats = os.path.join(dossier, "Adèle Martin.txt")
        début = time.monotonic()
        clics = 0
        while not os.path.exists(résultats):
            if clics >= 40:
                raise SystemExit("ÉCHEC : pas de fichier de résultats après 40 clics")
            cliquer_principale(6960 + 1335 // 2, 1440 + 1200 * (clics % 5) + 495 // 2)
            clics += 1
            time.sleep(0.7)
        durée = time.monotonic() - début
        time.sleep(0.3)
        capture(principale, "e2e-registres-apres-partie.png")
        with open(résultats, "rb") as f:
            contenu = f.read()
        vérifier_enregistrement(contenu, durée, clics)
        if sorted(os.listdir(dossier)) != ["Adèle Martin.txt", "CLASSES.txt", "ELEVESCM1.txt"]:
            raise SystemExit(f"ÉCHEC : fichiers inattendus : {sorted(os.listdir(dossier))}")

        xdotool("windowfocus", "--sync", principale)
        xdotool("key", "Escape")
        try:
            code = en_cours.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise SystemExit("ÉCHEC : Échap ne termine pas le programme")
        if code != 0:
            raise SystemExit(f"ÉCHEC : le programme se termine avec le code {code}")
        print(f"classe, élèves et partie en {clics} clics : {contenu!r}")
        return 0
    finally:
        if en_cours and en_cours.poll() is None:
            en_cours.kill()
            en_cours.wait()
        xvfb.terminate()
        try:
            xvfb.wait(timeout=5)
        except subprocess.TimeoutExpired:
            xvfb.kill()
        shutil.rmtree(dossier, ignore_errors=True)


def lire_et_comparer(dossier, nom, attendu):
    chemin = os.path.join(dossier, nom)
    if not os.path.exists(chemin):
        raise SystemExit(f"ÉCHEC : {nom} n'existe pas")
    with open(chemin, "rb") as f:
        contenu = f.read()
    if contenu != attendu:
        raise SystemExit(f"ÉCHEC : {nom} contient {contenu!r} au lieu de {attendu!r}")


if __name__ == "__main__":
    sys.exit(main())
