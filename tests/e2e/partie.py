#!/usr/bin/python3
"""Guards a whole game as a child plays it: the built program, started in a
working directory that holds a class register, a student register and a
default student, is driven under Xvfb with real mouse clicks; it must choose
table 2, play 20 answers, append exactly one well-formed result line whose
score agrees with its right answers and time, and end on Esc.

Usage: partie.py <tabulo binary> <folder for the screenshots>
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TITRE = "Tabulo - Tables de multiplication"
LARGEUR, HAUTEUR = 792, 550  # the client area, 11880 x 8250 twips


def px(twips):
    return (twips + 7) // 15


def attendre(condition, délai, message):
    fin = time.monotonic() + délai
    while time.monotonic() < fin:
        valeur = condition()
        if valeur:
            return valeur
        time.sleep(0.1)
    raise SystemExit("ÉCHEC : " + message)


def écran_libre():
    for n in range(90, 190):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise SystemExit("ÉCHEC : aucun numéro d'écran libre")


def main():
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for outil in ("Xvfb", "xdotool", "xwininfo", "dbus-run-session"):
        if not shutil.which(outil):
            print(f"{outil} manque : test sauté")
            return 77

    dossier = tempfile.mkdtemp(prefix="tabulo-e2e-")
    # The data files are Windows-1252 with CR LF: é is one byte, 0xE9.
    fichiers = {
        "CLASSES.txt": b"CM1\r\n",
        "ELEVESCM1.txt": b"Zo\xe9\r\n",
        "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
    }
    for nom, octets in fichiers.items():
        with open(os.path.join(dossier, nom), "wb") as f:
            f.write(octets)
    résultats = os.path.join(dossier, "Zoé.txt")

    n = écran_libre()
    env = dict(os.environ, DISPLAY=f":{n}", QT_QPA_PLATFORM="xcb",
               QT_LOGGING_RULES="qt.multimedia*=false", QT_SCALE_FACTOR="1")
    env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    programme_en_cours = None
    try:
        attendre(lambda: os.path.exists(f"/tmp/.X11-unix/X{n}"), 10, "Xvfb ne démarre pas")
        programme_en_cours = subprocess.Popen(["dbus-run-session", "--", programme], cwd=dossier, env=env,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

        def xdotool(*args):
            return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                                  timeout=10).stdout.strip()

        def fenêtre():
            ids = xdotool("search", "--onlyvisible", "--name", "^" + TITRE + "$").split()
            return ids[0] if ids else None

        wid = attendre(fenêtre, 20, "la fenêtre principale ne s'ouvre pas")
        géométrie = subprocess.run(["xwininfo", "-id", wid], env=env, capture_output=True, text=True).stdout
        largeur = int(re.search(r"Width: (\d+)", géométrie).group(1))
        hauteur = int(re.search(r"Height: (\d+)", géométrie).group(1))
        if largeur != LARGEUR or hauteur <= HAUTEUR:
            raise SystemExit(f"ÉCHEC : fenêtre de {largeur} x {hauteur}")
        menu = hauteur - HAUTEUR  # the menu bar lies above the client area

        def cliquer(x_twips, y_twips, dx=0, dy=0):
            xdotool("mousemove", "--window", wid, str(px(x_twips) + dx), str(menu + px(y_twips) + dy),
                    "click", "1")

        def capture(nom):
            subprocess.run(["import", "-window", wid, os.path.join(sorties, nom)], env=env,
                           capture_output=True, timeout=20)

        time.sleep(0.5)
        capture("e2e-ouverture.png")
        # The first item of ListeTables (2280, 2040) is table 2.
        cliquer(2280, 2040, 40, 8)
        attendre(lambda: xdotool("getwindowname", wid).endswith("Table de multiplication de 2"), 5,
                 "le choix de la table 2 ne change pas le titre")
        cliquer(480 + 1455 // 2, 3840 + 495 // 2)  # cmdJouer

        # Answer buttons 1 to 5 in turn: a wrong answer disables its button,
        # a right one brings a new question, so cycling never clicks a
        # disabled button and the game ends after 20 clicks. Each click is
        # judged 400 ms later.
        début = time.monotonic()
        clics = 0
        while not os.path.exists(résultats):
            if clics >= 40:
                raise SystemExit("ÉCHEC : pas de fichier de résultats après 40 clics")
            k = clics % 5
            cliquer(6960 + 1335 // 2, 1440 + 1200 * k + 495 // 2)
            clics += 1
            if clics == 3:
                capture("e2e-partie.png")
            time.sleep(0.7)
        durée = time.monotonic() - début
        time.sleep(0.3)
        capture("e2e-apres-partie.png")

        with open(résultats, "rb") as f:
            contenu = f.read()
        vérifier_enregistrement(contenu, durée, clics)

        # Esc is the main window's cancel button: it ends the program.
        xdotool("windowfocus", "--sync", wid)
        xdotool("key", "Escape")
        try:
            code = programme_en_cours.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise SystemExit("ÉCHEC : Échap ne termine pas le programme")
        if code != 0:
            raise SystemExit(f"ÉCHEC : le programme se termine avec le code {code}")
        print(f"partie jouée en {clics} clics, {durée:.1f} s : {contenu!r}")
        return 0
    finally:
        if programme_en_cours and programme_en_cours.poll() is None:
            programme_en_cours.kill()
            programme_en_cours.wait()
        xvfb.terminate()
        try:
            xvfb.wait(timeout=5)
        except subprocess.TimeoutExpired:
            xvfb.kill()
        shutil.rmtree(dossier, ignore_errors=True)


def signé(n):
    return str(n) if n < 0 else " " + str(n)


def vérifier_enregistrement(contenu, durée, clics):
    if not contenu.endswith(b"\r\n\r\n") or contenu.count(b"\r\n") != 2:
        raise SystemExit(f"ÉCHEC : il faut un enregistrement, CR LF, CR LF : {contenu!r}")
    ligne = contenu[:-4].decode("cp1252")
    champs = ligne.split()
    if len(champs) != 5:
        raise SystemExit(f"ÉCHEC : enregistrement mal formé : {ligne!r}")
    table, justes, bilan, secondes = (int(c) for c in champs[:4])
    # Rebuilt by the record's own rules, the line must come back byte for byte.
    aujourdhui = datetime.date.today()
    attendu = (signé(table) + "   " + (" " if justes < 10 else "") + signé(justes) + "  "
               + (" " if bilan < 100 else "") + signé(bilan) + "   "
               + (" " if secondes < 100 else "") + signé(secondes) + "   "
               + aujourdhui.strftime("%d/%m/%Y"))
    if ligne != attendu:
        raise SystemExit(f"ÉCHEC : {ligne!r} au lieu de {attendu!r}")
    if table != 2:
        raise SystemExit(f"ÉCHEC : table {table} au lieu de 2")
    faux = clics - justes
    if not 4 <= justes <= 20 or faux < 0 or justes + faux != 20:
        raise SystemExit(f"ÉCHEC : {justes} justes pour {clics} clics")
    temps = int((secondes - 70) / 10)  # truncated toward zero
    if bilan != min(100, 5 * justes - temps):
        raise SystemExit(f"ÉCHEC : bilan {bilan} pour {justes} justes en {secondes} s")
    if abs(secondes - durée) > 2:
        raise SystemExit(f"ÉCHEC : {secondes} s comptées pour {durée:.1f} s de jeu")


if __name__ == "__main__":
    sys.exit(main())
