"""What the end-to-end tests share: the built program started in a working
folder under its own Xvfb, driven through xdotool, and a whole game on table
2 played with real clicks and its result line checked."""

import datetime
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

TITRE = "Tabulo - Tables de multiplication"
LARGEUR, HAUTEUR = 792, 550  # the client area, 11880 x 8250 twips
OUTILS = ("Xvfb", "xdotool", "xwininfo", "dbus-run-session")
SAUTÉ = 77  # ctest's skip code: a tool is missing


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


def outils_manquants():
    """Says which tool is missing, if one is, for the test to be skipped."""
    for outil in OUTILS:
        if not shutil.which(outil):
            print(f"{outil} manque : test sauté")
            return True
    return False


def démarrer_xvfb():
    """Xvfb on a display number it picks itself, and that number once it
    accepts connections. Choosing a free number here and then starting Xvfb
    on it would let two tests started together pick the same one and drive
    each other's windows."""
    lecture, écriture = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(écriture), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(écriture,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(écriture)
    with os.fdopen(lecture) as tube:
        prêt, _, _ = select.select([tube], [], [], 10)
        numéro = tube.readline().strip() if prêt else ""
    if not numéro.isdigit():
        arrêter(xvfb)
        raise SystemExit("ÉCHEC : Xvfb ne démarre pas")
    return xvfb, numéro


def arrêter(xvfb):
    xvfb.terminate()
    try:
        xvfb.wait(timeout=5)
    except subprocess.TimeoutExpired:
        xvfb.kill()


def lancer(préfixe, scénario, fichiers=None):
    """An end-to-end test run from its command line, <tabulo binary>
    <folder for the screenshots>: scénario(séance, dossier) plays in a fresh
    working folder that holds `fichiers` (name: bytes) and returns what to
    print. Returns the exit code; a failed check has already exited."""
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if outils_manquants():
        return SAUTÉ
    dossier = tempfile.mkdtemp(prefix=préfixe)
    try:
        for nom, octets in (fichiers or {}).items():
            with open(os.path.join(dossier, nom), "wb") as f:
                f.write(octets)
        with Séance(programme, dossier, sorties) as séance:
            print(scénario(séance, dossier))
        return 0
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


class Séance:
    """The program running in `dossier` on a display of its own; the display
    and the program are ended on leaving the `with` block."""

    def __init__(self, programme, dossier, sorties):
        self.programme, self.dossier, self.sorties = programme, dossier, sorties
        self.xvfb = self.en_cours = None

    def __enter__(self):
        self.xvfb, n = démarrer_xvfb()
        self.env = dict(os.environ, DISPLAY=f":{n}", QT_QPA_PLATFORM="xcb",
                        QT_LOGGING_RULES="qt.multimedia*=false", QT_SCALE_FACTOR="1")
        self.env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        try:
            self.en_cours = subprocess.Popen(["dbus-run-session", "--", self.programme], cwd=self.dossier,
                                             env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        except BaseException:
            arrêter(self.xvfb)
            raise
        return self

    def __exit__(self, *exception):
        if self.en_cours and self.en_cours.poll() is None:
            self.en_cours.kill()
            self.en_cours.wait()
        arrêter(self.xvfb)
        return False

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=10).stdout.strip()

    def fenêtre(self, titre):
        """The visible window of exactly that title, or None."""
        ids = self.xdotool("search", "--onlyvisible", "--name", "^" + re.escape(titre) + "$").split()
        return ids[0] if ids else None

    def capture(self, wid, nom):
        subprocess.run(["import", "-window", wid, os.path.join(self.sorties, nom)], env=self.env,
                       capture_output=True, timeout=20)

    def cliquer(self, wid, x, y):
        self.xdotool("mousemove", "--window", wid, str(x), str(y), "click", "1")

    def fenêtre_principale(self):
        """The main window once open, checked at its size, and the height of
        its menu bar, which lies above the client area."""
        wid = attendre(lambda: self.fenêtre(TITRE), 20, "la fenêtre principale ne s'ouvre pas")
        géométrie = subprocess.run(["xwininfo", "-id", wid], env=self.env, capture_output=True, text=True).stdout
        largeur = int(re.search(r"Width: (\d+)", géométrie).group(1))
        hauteur = int(re.search(r"Height: (\d+)", géométrie).group(1))
        if largeur != LARGEUR or hauteur <= HAUTEUR:
            raise SystemExit(f"ÉCHEC : fenêtre de {largeur} x {hauteur}")
        return wid, hauteur - HAUTEUR

    def jouer_table_2(self, principale, menu, résultats, pause_clic=0.0, capture_en_jeu=None,
                      capture_après=None):
        """Table 2 chosen, Jouer, then answer buttons 1 to 5 in turn until
        the results file appears; the record is checked. A wrong answer
        disables its button, a right one brings a new question, so cycling
        never clicks a disabled button and the game ends after 20 clicks.
        Each click is judged 400 ms later. Returns the file's bytes, the
        number of clicks and the time played."""

        def cliquer_principale(x_twips, y_twips, dx=0, dy=0):
            self.cliquer(principale, px(x_twips) + dx, menu + px(y_twips) + dy)
            time.sleep(pause_clic)

        # The first item of ListeTables (2280, 2040) is table 2.
        cliquer_principale(2280, 2040, 40, 8)
        attendre(lambda: self.xdotool("getwindowname", principale).endswith("Table de multiplication de 2"), 5,
                 "le choix de la table 2 ne change pas le titre")
        cliquer_principale(480 + 1455 // 2, 3840 + 495 // 2)  # cmdJouer
        début = time.monotonic()
        clics = 0
        while not os.path.exists(résultats):
            if clics >= 40:
                raise SystemExit("ÉCHEC : pas de fichier de résultats après 40 clics")
            cliquer_principale(6960 + 1335 // 2, 1440 + 1200 * (clics % 5) + 495 // 2)
            clics += 1
            if clics == 3 and capture_en_jeu:
                self.capture(principale, capture_en_jeu)
            time.sleep(0.7)
        durée = time.monotonic() - début
        time.sleep(0.3)
        if capture_après:
            self.capture(principale, capture_après)
        with open(résultats, "rb") as f:
            contenu = f.read()
        vérifier_enregistrement(contenu, durée, clics)
        return contenu, clics, durée

    def quitter_par_échap(self, principale):
        """Esc is the main window's cancel button: it ends the program."""
        self.xdotool("windowfocus", "--sync", principale)
        self.xdotool("key", "Escape")
        try:
            code = self.en_cours.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise SystemExit("ÉCHEC : Échap ne termine pas le programme")
        if code != 0:
            raise SystemExit(f"ÉCHEC : le programme se termine avec le code {code}")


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
