#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards what a screen reader finds and hears in the real program, read
from its accessibility tree (AT-SPI) while a game is played with the
keyboard alone: the table list, the four gauges and the clock boxes named;
the "MDP" and "?" menus described; the question as one text ("7 fois 2")
and every new question, "Juste !" and "Faux" told through a notification;
Esc during the game asking first, Enter keeping the game; a wrong answer on
the bottom button leaving the keys on an answer; the game stored; Esc after
it ending the program.

Runs itself inside a D-Bus session of its own, which the program joins, so
that both reach the same accessibility bus.

Usage: accessibilite.py <tabulo binary> <folder for the screenshots>
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from seance import attendre, attendre_sans_echec, lancer

FICHIERS = {
    "CLASSES.txt": b"CM1\r\n",
    "ELEVESCM1.txt": b"Zo\xe9\r\n",
    "DEFAUT.txt": b"CM1\r\nZo\xe9\r\n",
}
BULLE_REPONSE = "Clique ici si tu penses que c'est le bon résultat."
QUESTION = re.compile(r"^(\d) fois 2$")


class Lecteur:
    """The accessibility tree of the program and what it was told: each
    notification shown, in turn."""

    def __init__(self, pyatspi, GLib):
        self.pyatspi, self.GLib = pyatspi, GLib
        self.annonces = []
        pyatspi.Registry.registerEventListener(self.evenement, "object:state-changed:showing")

    def evenement(self, e):
        if e.detail1 == 1 and e.source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
            self.annonces.append(e.source.name)

    def pomper(self):
        """Takes in the events the accessibility bus has brought so far."""
        while self.GLib.MainContext.default().iteration(False):
            pass

    def attendre_annonce(self, avant, delai=3):
        def nouvelle():
            self.pomper()
            return len(self.annonces) > avant
        attendre(nouvelle, delai, f"rien n'est annoncé après « {self.annonces[-1] if self.annonces else ''} »")
        return self.annonces[-1]

    def application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Tabulo":
                return app
        return None

    def tous(self, racine):
        pile = [racine]
        while pile:
            objet = pile.pop()
            yield objet
            pile.extend(reversed([enfant for enfant in objet if enfant is not None]))

    def trouver(self, racine, role, nom=None):
        for objet in self.tous(racine):
            if objet.getRole() == role and (nom is None or objet.name == nom):
                return objet
        raise SystemExit(f"ÉCHEC : pas de {role} « {nom} » dans l'arbre d'accessibilité")


def accessibilite(seance, dossier):
    import pyatspi
    from gi.repository import GLib

    lecteur = Lecteur(pyatspi, GLib)
    principale, _ = seance.fenetre_principale()
    app = attendre(lecteur.application, 10, "le programme n'est pas dans l'arbre d'accessibilité")
    etat = lambda objet, s: objet.getState().contains(s)

    # What the window's controls are called.
    lecteur.trouver(app, pyatspi.ROLE_LIST, "Tables de multiplication")
    for nom in ("Nombre de réponses justes", "Nombre total de réponses", "Temps de jeu", "Bilan sur 100"):
        lecteur.trouver(app, pyatspi.ROLE_PROGRESS_BAR, nom)
    lecteur.trouver(app, pyatspi.ROLE_LABEL, "Minutes")
    lecteur.trouver(app, pyatspi.ROLE_LABEL, "Secondes")
    for menu, description in (("MDP", "Mot de passe de l'enseignant"), ("?", "Aide")):
        entree = lecteur.trouver(app, pyatspi.ROLE_MENU_ITEM, menu)
        if entree.description != description:
            raise SystemExit(f"ÉCHEC : le menu « {menu} » est décrit « {entree.description} »")
    question = lecteur.trouver(app, pyatspi.ROLE_PANEL)
    reponses = [o for o in lecteur.tous(app) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                and o.description == BULLE_REPONSE]
    if len(reponses) != 5:
        raise SystemExit(f"ÉCHEC : {len(reponses)} boutons de réponse dans l'arbre")

    def touches(*noms):
        """Keys in turn; the program takes them in that order."""
        seance.xdotool("key", *noms)

    def au_clavier():
        seance.xdotool("windowfocus", "--sync", principale)

    def focus():
        lecteur.pomper()
        for i, bouton in enumerate(reponses, 1):
            if etat(bouton, pyatspi.STATE_FOCUSED):
                return i
        for objet in lecteur.tous(app):
            if etat(objet, pyatspi.STATE_FOCUSED) and objet.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                return objet.name
        return None

    def focus_sur(attendu, message):
        """Waits for the keys to reach `attendu` (an answer's rank or a
        button's name, or a test of it)."""
        essai = attendu if callable(attendu) else lambda f: f == attendu
        if not attendre_sans_echec(lambda: essai(focus()), 3):
            raise SystemExit(f"ÉCHEC : {message} : le clavier est sur « {focus()} »")

    # Table 2 by the arrow keys, then "Jouer".
    au_clavier()
    touches("Tab", "Down", "Tab", "Tab")
    focus_sur("Jouer", "Tab ne mène pas à Jouer")
    avant = len(lecteur.annonces)
    touches("space")
    annonce = lecteur.attendre_annonce(avant)
    if not QUESTION.match(question.name) or annonce != question.name:
        raise SystemExit(f"ÉCHEC : question « {question.name} », annonce « {annonce} »")
    focus_sur(1, "après Jouer, pas sur la première réponse")

    # Esc during the game asks; Enter answers Non and the game goes on.
    touches("Escape")
    boite = attendre(lambda: seance.fenetre("Confirmation"), 5, "Échap pendant la partie ne demande rien")
    seance.capture(boite, "e2e-accessibilite-question.png")
    texte = [o.name for o in lecteur.tous(app) if o.getRole() == pyatspi.ROLE_LABEL
             and o.name.startswith("Veux-tu vraiment quitter")]
    if texte != ["Veux-tu vraiment quitter ? La partie en cours sera perdue."]:
        raise SystemExit(f"ÉCHEC : la question dit {texte}")
    touches("Return")
    attendre(lambda: not seance.fenetre("Confirmation"), 5, "Entrée ne ferme pas la question")
    if seance.en_cours.poll() is not None:
        raise SystemExit("ÉCHEC : Entrée sur la question a terminé le programme")
    au_clavier()

    def repondre(cible):
        """Keys from the focused answer to `cible`, Tab going down and
        Shift+Tab up over the answers still on offer, then Space."""
        depart = focus()
        actifs = [i for i, b in enumerate(reponses, 1) if etat(b, pyatspi.STATE_ENABLED)]
        if cible > depart:
            touches(*["Tab"] * len([i for i in actifs if depart < i <= cible]))
        elif cible < depart:
            touches(*["shift+Tab"] * len([i for i in actifs if cible <= i < depart]))
        focus_sur(cible, f"pas sur la réponse {cible}")
        avant = len(lecteur.annonces)
        touches("space")
        return lecteur.attendre_annonce(avant)

    faux_en_bas = False
    reponses_donnees = 0
    while reponses_donnees < 20:
        a = int(QUESTION.match(question.name).group(1))
        valeurs = [int(b.name) for b in reponses]
        juste = valeurs.index(2 * a) + 1
        if not faux_en_bas and juste != 5:
            faux_en_bas = True
            annonce = repondre(5)
            if annonce != "Faux":
                raise SystemExit(f"ÉCHEC : réponse fausse annoncée « {annonce} »")
            focus_sur(lambda f: isinstance(f, int) and f != 5, "après une réponse fausse en bas, pas sur une réponse")
        else:
            annonce = repondre(juste)
            if reponses_donnees < 19 and annonce != "Juste ! " + question.name:
                raise SystemExit(f"ÉCHEC : réponse juste annoncée « {annonce} »")
        reponses_donnees += 1
    if not re.match(r"^(Juste !|Faux\.) Bilan : -?\d+ sur 100\.$", lecteur.annonces[-1]):
        raise SystemExit(f"ÉCHEC : fin de partie annoncée « {lecteur.annonces[-1]} »")
    attendre(lambda: os.path.exists(os.path.join(dossier, "Zoé.txt")), 5, "la partie n'est pas enregistrée")
    if question.name:
        raise SystemExit(f"ÉCHEC : la question reste « {question.name} » après la partie")
    # The clock's boxes are read with their unit.
    if not any(o.getRole() == pyatspi.ROLE_LABEL and re.match(r"^Secondes : \d+$", o.name)
               for o in lecteur.tous(app)):
        raise SystemExit("ÉCHEC : la case des secondes n'est pas lue avec son unité")

    seance.quitter_par_echap(principale)
    with open(os.path.join(dossier, "Zoé.txt"), "rb") as f:
        enregistrement = f.read()
    return f"{len(lecteur.annonces)} annonces, de « {lecteur.annonces[0]} » à « {lecteur.annonces[-1]} » ; {enregistrement!r}"


def principal():
    # The accessibility bus and its registry belong to a D-Bus session: this
    # test starts its own and runs in it, the program joining it.
    if os.environ.get("TABULO_E2E_SESSION") != "1":
        if not shutil.which("dbus-run-session"):
            print("dbus-run-session manque : test sauté")
            return 77
        runtime = tempfile.mkdtemp(prefix="tabulo-e2e-a11y-")
        try:
            env = dict(os.environ, TABULO_E2E_SESSION="1", XDG_RUNTIME_DIR=runtime, NO_AT_BRIDGE="0")
            return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                   *sys.argv[1:]], env=env).returncode
        finally:
            shutil.rmtree(runtime, ignore_errors=True)
    try:
        import pyatspi
    except ImportError:
        print("pyatspi manque : test sauté")
        return 77
    # The registry must be up before the program starts, or it never joins.
    pyatspi.Registry.getDesktop(0)
    return lancer("tabulo-e2e-a11y-", accessibilite, FICHIERS, bus_commun=True,
                  environnement={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})


if __name__ == "__main__":
    sys.exit(principal())
