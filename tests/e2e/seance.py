# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end tests share: the built program started in a working
folder under its own Xvfb, driven through xdotool, and a whole game on table
2 played with real clicks and its result line checked."""

import ctypes
import ctypes.util
import datetime
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TITRE = "Tabulo - Tables de multiplication"
LARGEUR, HAUTEUR = 792, 550  # the client area, 11880 x 8250 twips
OUTILS = ("Xvfb", "xdotool", "xwininfo", "dbus-run-session")
SAUTE = 77  # ctest's skip code: a tool is missing
# Names the X display to play on, when one is already there for the test.
AFFICHAGE_FOURNI = "TABULO_E2E_AFFICHAGE"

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


class _XImage(ctypes.Structure):
    """The head of Xlib's XImage, up to the fields read here."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Ecran:
    """Pixels read straight from the X server with Xlib, a few milliseconds
    a grab: quick enough to poll a window for the change an action makes."""

    _ZPIXMAP, _TOUS_LES_PLANS = 2, ctypes.c_ulong(~0)

    def __init__(self, affichage):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                        ctypes.POINTER(ctypes.c_uint)]
        self.x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                  ctypes.POINTER(_XWindowAttributes)]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        # A window that closed between two grabs is an X error: Xlib's own
        # handler would end the test, this one lets XGetImage give nothing.
        self._ignorer = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda *_: 0)
        self.x11.XSetErrorHandler(self._ignorer)
        self.affichage = self.x11.XOpenDisplay(affichage.encode())
        if not self.affichage:
            raise SystemExit(f"ÉCHEC : pas de connexion à l'écran {affichage}")

    def fermer(self):
        if self.affichage:
            self.x11.XCloseDisplay(self.affichage)
            self.affichage = None

    def surgissantes(self):
        """The windows on the screen that no window manager places (menus,
        tooltips), as their ids in the form xdotool gives."""
        racine, parent = ctypes.c_ulong(), ctypes.c_ulong()
        enfants, nombre = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.affichage, self.x11.XDefaultRootWindow(self.affichage), ctypes.byref(racine),
                                   ctypes.byref(parent), ctypes.byref(enfants), ctypes.byref(nombre)):
            return set()
        ids = [enfants[i] for i in range(nombre.value)]
        if enfants:
            self.x11.XFree(enfants)
        trouvees = set()
        for wid in ids:
            attributs = _XWindowAttributes()
            # IsViewable: mapped, and its parents too.
            if self.x11.XGetWindowAttributes(self.affichage, wid, ctypes.byref(attributs)) \
                    and attributs.map_state == 2 and attributs.override_redirect:
                trouvees.add(str(wid))
        return trouvees

    def rgb(self, wid, x, y, largeur, hauteur):
        """The rectangle's pixels, 3 bytes (red, green, blue) each, row by
        row; empty when the window is gone or the rectangle leaves it."""
        image = self.x11.XGetImage(self.affichage, int(wid), x, y, largeur, hauteur, self._TOUS_LES_PLANS,
                                   self._ZPIXMAP)
        if not image:
            return b""
        try:
            i = image.contents
            if i.bits_per_pixel != 32:
                raise SystemExit(f"ÉCHEC : {i.bits_per_pixel} bits par pixel, 32 attendus")
            brut = ctypes.string_at(i.data, i.bytes_per_line * i.height)
            lignes = b"".join(brut[r * i.bytes_per_line:r * i.bytes_per_line + 4 * largeur] for r in range(hauteur))
            # Blue, green, red and a spare byte on this little-endian server.
            sortie = bytearray(3 * largeur * hauteur)
            sortie[0::3], sortie[1::3], sortie[2::3] = lignes[2::4], lignes[1::4], lignes[0::4]
            return bytes(sortie)
        finally:
            self.x11.XDestroyImage(image)


def outils_manquants(autres=()):
    """Says which tool is missing, if one is, for the test to be skipped."""
    besoins = OUTILS[1:] if os.environ.get(AFFICHAGE_FOURNI) else OUTILS
    for outil in besoins + tuple(autres):
        if not shutil.which(outil):
            print(f"{outil} manque : test sauté")
            return True
    return False


def demarrer_xvfb(ecran="1280x1024"):
    """Xvfb on a display number it picks itself, and that number once it
    accepts connections. Choosing a free number here and then starting Xvfb
    on it would let two tests started together pick the same one and drive
    each other's windows."""
    lecture, ecriture = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ecriture), "-screen", "0", ecran + "x24",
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
    if xvfb is None:
        return  # not this test's to stop
    xvfb.terminate()
    try:
        xvfb.wait(timeout=5)
    except subprocess.TimeoutExpired:
        xvfb.kill()


def lancer(prefixe, scenario, fichiers=None, openbox=False, environnement=None, outils=(), bus_commun=False):
    """An end-to-end test run from its command line, <tabulo binary>
    <captures folder> (the build tree's, which CMake gives every script):
    scénario(séance, dossier) plays in a fresh
    working folder that holds `fichiers` (name: bytes) and returns what to
    print. With `openbox`, a window manager runs on the display first, so the
    windows have title bars and the close key. `environnement` adds to or
    replaces the program's environment; `outils` are further tools the test
    needs. With `bus_commun`, the program joins the test's own D-Bus session
    instead of one of its own. Returns the exit code; a failed check has
    already exited, leaving a picture of the screen, <prefixe>echec.png, in
    the captures folder."""
    programme, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if outils_manquants((("openbox", "xprop") if openbox else ()) + tuple(outils)):
        return SAUTE
    echec = os.path.join(sorties, prefixe + "echec.png")
    if os.path.exists(echec):
        os.remove(echec)  # an earlier run's
    dossier = tempfile.mkdtemp(prefix=prefixe)
    try:
        for nom, octets in (fichiers or {}).items():
            with open(os.path.join(dossier, nom), "wb") as f:
                f.write(octets)
        with Seance(programme, dossier, sorties, openbox, environnement, bus_commun) as seance:
            try:
                print(scenario(seance, dossier))
            except SystemExit:
                # The whole screen as the failed check left it, to look at.
                seance.capture("root", prefixe + "echec.png")
                raise
        return 0
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


class Seance:
    """The program running in `dossier` on a display of its own; the display
    and the program are ended on leaving the `with` block."""

    def __init__(self, programme, dossier, sorties, openbox=False, environnement=None, bus_commun=False,
                 arguments=(), ecran="1280x1024"):
        self.programme, self.dossier, self.sorties = programme, dossier, sorties
        self.taille_ecran = ecran
        self.arguments = list(arguments)
        self.environnement = environnement or {}
        self.bus_commun = bus_commun
        self.avec_openbox = openbox
        self.xvfb = self.en_cours = self.openbox = self.ecran = None
        self.dossier_openbox = None

    def __enter__(self):
        # A display made for the test by whoever runs it (the installed
        # package's tests run under xvfb-run): its own Xvfb otherwise.
        fourni = os.environ.get(AFFICHAGE_FOURNI)
        if fourni:
            self.xvfb, n = None, fourni.lstrip(":")
        else:
            self.xvfb, n = demarrer_xvfb(self.taille_ecran)
        self.env = dict(os.environ, DISPLAY=f":{n}", QT_QPA_PLATFORM="xcb",
                        QT_LOGGING_RULES="qt.multimedia*=false", QT_SCALE_FACTOR="1")
        self.env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        self.env.update(self.environnement)
        try:
            self.ecran = Ecran(f":{n}")
            if self.avec_openbox:
                self.demarrer_openbox()
            commande = [self.programme] if self.bus_commun else ["dbus-run-session", "--", self.programme]
            commande += self.arguments
            # A group of its own: the bus daemon dbus-run-session starts is
            # stopped with the program, never left behind.
            self.en_cours = subprocess.Popen(commande, cwd=self.dossier, start_new_session=True,
                                             env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        except BaseException:
            self.arreter_openbox()
            if self.ecran:
                self.ecran.fermer()
            arreter(self.xvfb)
            raise
        return self

    def __exit__(self, *exception):
        if self.en_cours:
            try:
                os.killpg(self.en_cours.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.en_cours.wait()
        self.arreter_openbox()
        self.ecran.fermer()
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

    def cadre(self, wid, avec_bords=False):
        """The window with the frame the window manager draws around it, as
        (x, y, width, height) on the screen; with `avec_bords`, None until
        the window manager has said how wide that frame is."""
        geometrie = subprocess.run(["xwininfo", "-id", wid], env=self.env, capture_output=True,
                                   text=True, timeout=10).stdout
        x, y, largeur, hauteur = (int(re.search(motif + r":\s+(-?\d+)", geometrie).group(1))
                                  for motif in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env=self.env, capture_output=True,
                                 text=True, timeout=10).stdout
        bords = [int(b) for b in re.findall(r"\d+", extents.partition("=")[2])]
        if len(bords) != 4:
            if avec_bords:
                return None
            bords = [0, 0, 0, 0]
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
        """Keys pressed in turn in that window, once it has the keyboard. The
        program takes them in the order given; what they lead to is for the
        caller to wait for."""
        self.xdotool("windowfocus", "--sync", wid)
        self.xdotool("key", *noms)

    def menu(self, wid, lettre, *noms):
        """The menu of that access letter opened by Alt in window `wid`, then
        `noms` pressed in it once it is on the screen, and the menu closed:
        while a menu is open it holds the keyboard, and keys meant for the
        window its entry opens would be lost."""
        avant = self.surgissantes()
        self.touches(wid, "alt+" + lettre)
        attendre(lambda: self.surgissantes() - avant, 5, f"Alt+{lettre.upper()} n'ouvre pas de menu")
        if noms:
            self.xdotool("key", *noms)
            attendre(lambda: not self.surgissantes() - avant, 5, f"le menu reste ouvert après {' '.join(noms)}")

    def surgissantes(self):
        """The windows on the screen that no window manager places, menus
        and tooltips (Qt gives a menu's window its type only the first time
        it opens)."""
        return self.ecran.surgissantes()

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
        """A screenshot of the window, kept in the captures folder."""
        subprocess.run(["import", "-window", wid, os.path.join(self.sorties, nom)], env=self.env,
                       capture_output=True, timeout=20)

    def pixels(self, wid, zone=None):
        """The pixels of a window or of a rectangle (x, y, width, height) of
        it, 3 bytes (red, green, blue) each, row by row: to compare with what
        it shows at another time, or to read a colour."""
        return self.ecran.rgb(wid, *(zone or self.toute(wid)))

    def toute(self, wid):
        """The whole window as a rectangle (0, 0, width, height)."""
        geometrie = subprocess.run(["xwininfo", "-id", wid], env=self.env, capture_output=True, text=True,
                                   timeout=10).stdout
        return (0, 0, *(int(re.search(motif + r":\s+(\d+)", geometrie).group(1)) for motif in ("Width", "Height")))

    def changement(self, wid, zone, action, message, delai=5, ou_bien=lambda: False):
        """Does `action`, then waits until the rectangle `zone` of the window
        shows something else (or `ou_bien()` is true, an error box for
        instance)."""
        avant = self.pixels(wid, zone)
        action()
        attendre(lambda: ou_bien() or self.pixels(wid, zone) != avant, delai, message)

    def affichage_stable(self, wid, delai=5):
        """Waits until two grabs of the window in a row are alike and not
        blank: what it had to draw is drawn. Not while a clock runs in it."""
        derniere, zone = [b""], self.toute(wid)

        def stable():
            image = self.pixels(wid, zone)
            pareille = image == derniere[0] and len(set(image[::97])) > 1
            derniere[0] = image
            return pareille

        attendre(stable, delai, "la fenêtre ne finit pas de se dessiner")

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
        self.affichage_stable(wid)
        return wid, hauteur - HAUTEUR

    def repondre(self, principale, menu, rang):
        """A click on the answer button `rang` (0 to 4), once judged: the
        total of answers the window shows has changed. The judgement comes
        400 ms after the click and a click before it would replace this one."""
        self.changement(principale, (px(3600), menu + px(6480), px(735), px(495)),
                        lambda: self.cliquer(principale, px(6960 + 1335 // 2), menu + px(1440 + 1200 * rang + 495 // 2)),
                        f"la réponse {rang + 1} n'est pas jugée")

    def jouer_table_2(self, principale, menu, resultats, capture_en_jeu=None, capture_apres=None):
        """Table 2 chosen, Jouer, then answer buttons 1 to 5 in turn, each
        click judged before the next, until the results file appears; the
        record is checked. A wrong answer disables its button, a right one
        brings a new question, so cycling never clicks a disabled button and
        the game ends after 20 clicks. Returns the file's bytes, the number
        of clicks and the time played."""

        def cliquer_principale(x_twips, y_twips, dx=0, dy=0):
            self.cliquer(principale, px(x_twips) + dx, menu + px(y_twips) + dy)

        # The first item of ListeTables (2280, 2040) is table 2.
        cliquer_principale(2280, 2040, 40, 8)
        attendre(lambda: self.xdotool("getwindowname", principale).endswith("Table de multiplication de 2"), 5,
                 "le choix de la table 2 ne change pas le titre")
        # cmdJouer shows the first question.
        self.changement(principale, (px(2280), menu + px(3840), px(645), px(525)),
                        lambda: cliquer_principale(480 + 1455 // 2, 3840 + 495 // 2), "Jouer ne pose pas de question")
        debut = time.monotonic()
        clics = 0
        while not os.path.exists(resultats):
            if clics >= 20:
                attendre(lambda: os.path.exists(resultats), 5, "pas de fichier de résultats après 20 réponses")
                break
            self.repondre(principale, menu, clics % 5)
            clics += 1
            if clics == 3 and capture_en_jeu:
                self.capture(principale, capture_en_jeu)
        duree = time.monotonic() - debut
        if capture_apres:
            self.affichage_stable(principale)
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
