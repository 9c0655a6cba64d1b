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
SAUTE = 77  # ctest's skip code: a tool is missing

# Openbox's own settings for a session, so that neither the machine's nor the
# user's configuration changes what a key does: Alt+F4 is the close key, a
# click gives a window the focus, new windows take it.
CONFIGURATION_OPENBOX = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


def px(twips):
    return (twips + 7) // 15


def attendre(condition, delai, message):
    valeur = attendre_sans_echec(condition, delai)
    if not valeur:
        raise SystemExit("ÉCHEC : " + message)
    return valeur


def attendre_sans_echec(condition, delai):
    """What condition() gave once true, or a false value after `délai` s."""
    fin = time.monotonic() + delai
    valeur = None
    while time.monotonic() < fin:
        valeur = condition()
        if valeur:
            return valeur
        time.sleep(0.1)
    return valeur


def outils_manquants(autres=()):
    """Says which tool is missing, if one is, for the test to be skipped."""
    for outil in OUTILS + tuple(autres):
        if not shutil.which(outil):
            print(f"{outil} manque : test sauté")
            return True
    return False


def demarrer_xvfb():
    """Xvfb on a display number it picks itself, and that number once it
    accepts connections. Choosing a free number here and then starting Xvfb
    on it would let two tests started together pick the same one and drive
    each other's windows."""
    lecture, ecriture = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(ecriture,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ecriture)
    with os.fdopen(lecture) as tube:
        pret, _, _ = select.select([tube], [], [], 10)
        numero = tube.readline().strip() if pret else ""
    if not numero.isdigit():
        arreter(xvfb)
        raise SystemExit("ÉCHEC : Xvfb ne démarre pas")
    return xvfb, numero


def arreter(xvfb):
    xvfb.terminate()
    try:
        xvfb.wait(timeout=5)
    except subprocess.TimeoutExpired:
        xvfb.kill()


def lancer(prefixe, scenario, fichiers=None, openbox=False, environnement=None, outils=(), bus_commun=False):
    """An end-to-end test run from its command line, <tabulo binary>
    <folder for the screenshots>: scénario(séance, dossier) plays in a fresh
    working folder that holds `fichiers` (name: bytes) and returns what to
    print. With `openbox`, a window manager runs on the display first, so the
    windows have title bars and the close key. `environnement` adds to or
    replaces the program's environment; `outils` are further tools the test
    needs. With `bus_commun`, the program joins the test's own D-Bus session
    instead of one of its own. Returns the exit code; a failed check has
    already exited."""
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if outils_manquants((("openbox", "xprop") if openbox else ()) + tuple(outils)):
        return SAUTE
    dossier = tempfile.mkdtemp(prefix=prefixe)
    try:
        for nom, octets in (fichiers or {}).items():
            with open(os.path.join(dossier, nom), "wb") as f:
                f.write(octets)
        with Seance(programme, dossier, sorties, openbox, environnement, bus_commun) as seance:
            print(scenario(seance, dossier))
        return 0
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


class Seance:
    """The program running in `dossier` on a display of its own; the display
    and the program are ended on leaving the `with` block."""

    def __init__(self, programme, dossier, sorties, openbox=False, environnement=None, bus_commun=False,
                 arguments=()):
        self.programme, self.dossier, self.sorties = programme, dossier, sorties
        self.arguments = list(arguments)
        self.environnement = environnement or {}
        self.bus_commun = bus_commun
        self.avec_openbox = openbox
        self.xvfb = self.en_cours = self.openbox = None
        self.dossier_openbox = None

    def __enter__(self):
        self.xvfb, n = demarrer_xvfb()
        self.env = dict(os.environ, DISPLAY=f":{n}", QT_QPA_PLATFORM="xcb",
                        QT_LOGGING_RULES="qt.multimedia*=false", QT_SCALE_FACTOR="1")
        self.env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        self.env.update(self.environnement)
        try:
            if self.avec_openbox:
                self.demarrer_openbox()
            commande = [self.programme] if self.bus_commun else ["dbus-run-session", "--", self.programme]
            commande += self.arguments
            self.en_cours = subprocess.Popen(commande, cwd=self.dossier,
                                             env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        except BaseException:
            self.arreter_openbox()
            arreter(self.xvfb)
            raise
        return self

    def __exit__(self, *exception):
        if self.en_cours and self.en_cours.poll() is None:
            self.en_cours.kill()
            self.en_cours.wait()
        self.arreter_openbox()
        arreter(self.xvfb)
        return False

    def demarrer_openbox(self):
        """Openbox on the session's display with settings of its own, in a
        folder of its own (nothing lands in the user's home), once it has
        taken the display: windows opened before that would have no frame."""
        self.dossier_openbox = tempfile.mkdtemp(prefix="tabulo-e2e-openbox-")
        configuration = os.path.join(self.dossier_openbox, "rc.xml")
        with open(configuration, "w", encoding="utf-8") as f:
            f.write(CONFIGURATION_OPENBOX)
        env = dict(self.env, HOME=self.dossier_openbox, XDG_CONFIG_HOME=self.dossier_openbox,
                   XDG_CACHE_HOME=self.dossier_openbox, XDG_DATA_HOME=self.dossier_openbox)
        self.openbox = subprocess.Popen(["openbox", "--sm-disable", "--config-file", configuration], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def en_place():
            if self.openbox.poll() is not None:
                raise SystemExit("ÉCHEC : openbox s'arrête au démarrage")
            racine = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                    capture_output=True, text=True, timeout=10).stdout
            return "window id" in racine

        attendre(en_place, 10, "openbox ne prend pas l'écran")

    def arreter_openbox(self):
        if self.openbox:
            arreter(self.openbox)
            self.openbox = None
        if self.dossier_openbox:
            shutil.rmtree(self.dossier_openbox, ignore_errors=True)
            self.dossier_openbox = None

    def fenetre_active(self):
        """The window that has the keyboard, as the window manager says."""
        return self.xdotool("getactivewindow")

    def cadre(self, wid):
        """The window with the frame the window manager draws around it, as
        (x, y, width, height) on the screen."""
        geometrie = subprocess.run(["xwininfo", "-id", wid], env=self.env, capture_output=True,
                                   text=True, timeout=10).stdout
        x, y, largeur, hauteur = (int(re.search(motif + r":\s+(-?\d+)", geometrie).group(1))
                                  for motif in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env=self.env, capture_output=True,
                                 text=True, timeout=10).stdout
        bords = [int(b) for b in re.findall(r"\d+", extents.partition("=")[2])] or [0, 0, 0, 0]
        gauche, droite, haut, bas = bords
        return x - gauche, y - haut, largeur + gauche + droite, hauteur + haut + bas

    def case_de_fermeture(self, wid):
        """Where to click, on the screen, the close box that openbox draws at
        the right end of the window's title bar."""
        geometrie = subprocess.run(["xwininfo", "-id", wid], env=self.env, capture_output=True,
                                   text=True, timeout=10).stdout
        x, y, largeur = (int(re.search(motif + r":\s+(-?\d+)", geometrie).group(1))
                         for motif in ("Absolute upper-left X", "Absolute upper-left Y", "Width"))
        cadre = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env=self.env, capture_output=True,
                               text=True, timeout=10).stdout
        bords = re.findall(r"\d+", cadre.partition("=")[2])
        if len(bords) != 4:
            raise SystemExit(f"ÉCHEC : la fenêtre {wid} n'a pas de cadre : {cadre.strip()!r}")
        _, droite, haut, _ = (int(b) for b in bords)
        # The box is about 10 px wide, a few pixels inside the frame's corner.
        return x + largeur + droite - 10, y - haut // 2

    def fin_du_programme(self, delai, message):
        """The program's exit code once it has ended by itself."""
        try:
            return self.en_cours.wait(timeout=delai)
        except subprocess.TimeoutExpired:
            raise SystemExit("ÉCHEC : " + message)

    def touches(self, wid, *noms):
        """Keys pressed one by one in that window, given the time to act."""
        self.xdotool("windowfocus", "--sync", wid)
        for nom in noms:
            self.xdotool("key", nom)
            time.sleep(0.3)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=10).stdout.strip()

    def garder_mot_de_passe_d_origine(self):
        """After the factory password was accepted, the first time in a run:
        the offer to replace it declined with Esc, which keeps it."""
        offre = attendre_sans_echec(lambda: self.fenetre("Changer le mot de passe"), 2)
        if offre:
            self.touches(offre, "Escape")
            attendre(lambda: not self.fenetre("Changer le mot de passe"), 5,
                     "Échap ne ferme pas l'offre de changer le mot de passe")

    def fenetre(self, titre):
        """The visible window of exactly that title, or None."""
        ids = self.xdotool("search", "--onlyvisible", "--name", "^" + re.escape(titre) + "$").split()
        return ids[0] if ids else None

    def capture(self, wid, nom):
        subprocess.run(["import", "-window", wid, os.path.join(self.sorties, nom)], env=self.env,
                       capture_output=True, timeout=20)

    def cliquer(self, wid, x, y):
        self.xdotool("mousemove", "--window", wid, str(x), str(y), "click", "1")

    def fenetre_principale(self):
        """The main window once open, checked at its size, and the height of
        its menu bar, which lies above the client area."""
        wid = attendre(lambda: self.fenetre(TITRE), 20, "la fenêtre principale ne s'ouvre pas")
        geometrie = subprocess.run(["xwininfo", "-id", wid], env=self.env, capture_output=True, text=True).stdout
        largeur = int(re.search(r"Width: (\d+)", geometrie).group(1))
        hauteur = int(re.search(r"Height: (\d+)", geometrie).group(1))
        if largeur != LARGEUR or hauteur <= HAUTEUR:
            raise SystemExit(f"ÉCHEC : fenêtre de {largeur} x {hauteur}")
        return wid, hauteur - HAUTEUR

    def jouer_table_2(self, principale, menu, resultats, pause_clic=0.0, capture_en_jeu=None,
                      capture_apres=None):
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
        debut = time.monotonic()
        clics = 0
        while not os.path.exists(resultats):
            if clics >= 40:
                raise SystemExit("ÉCHEC : pas de fichier de résultats après 40 clics")
            cliquer_principale(6960 + 1335 // 2, 1440 + 1200 * (clics % 5) + 495 // 2)
            clics += 1
            if clics == 3 and capture_en_jeu:
                self.capture(principale, capture_en_jeu)
            time.sleep(0.7)
        duree = time.monotonic() - debut
        time.sleep(0.3)
        if capture_apres:
            self.capture(principale, capture_apres)
        with open(resultats, "rb") as f:
            contenu = f.read()
        verifier_enregistrement(contenu, duree, clics)
        return contenu, clics, duree

    def quitter_par_echap(self, principale):
        """Esc is the main window's cancel button: it ends the program."""
        self.xdotool("windowfocus", "--sync", principale)
        self.xdotool("key", "Escape")
        try:
            code = self.en_cours.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise SystemExit("ÉCHEC : Échap ne termine pas le programme")
        if code != 0:
            raise SystemExit(f"ÉCHEC : le programme se termine avec le code {code}")


def exiger(condition, message):
    if not condition:
        raise SystemExit("ÉCHEC : " + message)


def signe(n):
    return str(n) if n < 0 else " " + str(n)


def verifier_enregistrement(contenu, duree, clics):
    if not contenu.endswith(b"\r\n\r\n") or contenu.count(b"\r\n") != 2:
        raise SystemExit(f"ÉCHEC : il faut un enregistrement, CR LF, CR LF : {contenu!r}")
    ligne = contenu[:-4].decode("cp1252")
    champs = ligne.split()
    if len(champs) != 5:
        raise SystemExit(f"ÉCHEC : enregistrement mal formé : {ligne!r}")
    table, justes, bilan, secondes = (int(c) for c in champs[:4])
    # Rebuilt by the record's own rules, the line must come back byte for byte.
    aujourdhui = datetime.date.today()
    attendu = (signe(table) + "   " + (" " if justes < 10 else "") + signe(justes) + "  "
               + (" " if bilan < 100 else "") + signe(bilan) + "   "
               + (" " if secondes < 100 else "") + signe(secondes) + "   "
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
    if abs(secondes - duree) > 2:
        raise SystemExit(f"ÉCHEC : {secondes} s comptées pour {duree:.1f} s de jeu")
