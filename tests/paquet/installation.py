#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as the Debian package installs it (dpkg -x into a temporary
folder), started from an unrelated empty working folder under its own Xvfb,
with no printer and no sound server. Driven by real keys and clicks, it
must find each of its four first-use libraries beside itself, in the
package's lib/tabulo, only when first needed: the sound library with the
game's end clip, the password library with the password check, the chart
library with the progress window, the printer library with a printed report,
which ends as a PDF. Every file it writes lands in the working folder.

Usage: installation.py <packages folder> <folder for the screenshots>
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from seance import SAUTE, Seance, attendre, outils_manquants  # noqa: E402
from registres import inscrire_et_jouer  # noqa: E402
from paquets_construits import paquet_construit  # noqa: E402

MOT_DE_PASSE = "TK58WHMD"  # a new installation's
TITRE_AVIS = "Tabulo Tables de multiplication"
BIBLIOTHEQUES = ("tabulo_sons", "tabulo_empreinte", "tabulo_graphique_progression", "tabulo_imprimante_systeme")


def echec(message):
    raise SystemExit("ÉCHEC : " + message)


class Installe:
    """What the program has loaded, read from its memory map."""

    def __init__(self, seance, racine):
        self.seance, self.racine = seance, racine
        self.pid = None

    def chargees(self):
        if self.pid is None:
            wid = self.seance.fenetre("Tabulo - Tables de multiplication")
            self.pid = self.seance.xdotool("getwindowpid", wid) if wid else None
        with open(f"/proc/{self.pid}/maps", encoding="utf-8", errors="replace") as f:
            chemins = {ligne.split(maxsplit=5)[5].strip() for ligne in f if len(ligne.split()) == 6}
        chargees = set()
        for nom in BIBLIOTHEQUES:
            trouves = [c for c in chemins if os.path.basename(c) == f"lib{nom}.so"]
            attendu = os.path.join(self.racine, "usr/lib/tabulo", f"lib{nom}.so")
            if trouves and trouves != [attendu]:
                echec(f"lib{nom}.so chargée depuis {trouves} au lieu de {attendu}")
            if trouves:
                chargees.add(nom)
        return chargees

    def attendre_chargee(self, nom, pourquoi):
        attendre(lambda: nom in self.chargees(), 10, f"lib{nom}.so n'est pas chargée après {pourquoi}")


def scenario(seance, dossier, installe):
    xdotool, fenetre = seance.xdotool, seance.fenetre

    def aucune_erreur():
        if fenetre("Erreur"):
            seance.capture(fenetre("Erreur"), "installation-erreur.png")
            echec("une boîte « Erreur » est apparue")

    def touche(wid, *touches):
        xdotool("windowfocus", "--sync", wid)
        xdotool("key", *touches)

    def saisir_mot_de_passe(principale):
        seance.menu(principale, "m", "Return")  # "Saisie du mot de passe", the first entry
        boite = attendre(lambda: fenetre("Mot de passe"), 10, "la fenêtre du mot de passe ne s'ouvre pas")
        xdotool("windowfocus", "--sync", boite)
        xdotool("type", "--delay", "50", MOT_DE_PASSE)
        seance.affichage_stable(boite)
        touche(boite, "alt+o")
        attendre(lambda: not fenetre("Mot de passe"), 5, "la fenêtre du mot de passe ne se ferme pas")
        aucune_erreur()
        seance.garder_mot_de_passe_d_origine()

    def entree_eleves(lettre):
        """The entry of the "&Elèves" menu whose access key is `lettre`."""
        seance.menu(principale, "e", lettre)

    principale, menu = seance.fenetre_principale()
    if installe.chargees():
        echec(f"chargées dès le lancement : {sorted(installe.chargees())}")

    # Class, students and a game, typed and clicked from the empty folder;
    # the game ends with the "Bravo !" or "Fin" clip, on no sound device.
    _, partie = inscrire_et_jouer(seance, dossier)
    installe.attendre_chargee("tabulo_sons", "la fin de la partie")
    attendre(lambda: not fenetre("Bravo !") and not fenetre("Fin"), 15,
             "la fenêtre de fin de partie ne se ferme pas")
    if installe.chargees() != {"tabulo_sons"}:
        echec(f"chargées avant le mot de passe : {sorted(installe.chargees())}")

    saisir_mot_de_passe(principale)
    installe.attendre_chargee("tabulo_empreinte", "la vérification du mot de passe")

    entree_eleves("p")  # "&Progression de l'élève choisi"
    progression = attendre(lambda: xdotool("search", "--onlyvisible", "--name", "^Progression de ").split(),
                           10, "la fenêtre de progression ne s'ouvre pas")[0]
    installe.attendre_chargee("tabulo_graphique_progression", "l'ouverture de la progression")
    seance.affichage_stable(progression)
    seance.capture(progression, "installation-progression.png")
    touche(progression, "Escape")
    attendre(lambda: not xdotool("search", "--onlyvisible", "--name", "^Progression de "), 5,
             "la fenêtre de progression ne se ferme pas")
    aucune_erreur()

    saisir_mot_de_passe(principale)
    entree_eleves("i")  # "&Impression des résultats de l'élève choisi"
    # "L'imprimante est-elle prête ?" comes first, before anything is printed.
    pret = attendre(lambda: fenetre(TITRE_AVIS), 10, "pas de question sur l'imprimante")
    if "tabulo_imprimante_systeme" in installe.chargees():
        echec("l'imprimante est chargée avant le premier rapport")
    touche(pret, "Return")
    pdf = attendre(lambda: glob.glob(os.path.join(dossier, "*.pdf")), 20,
                   f"pas de rapport PDF dans le dossier de travail : {os.listdir(dossier)}")
    installe.attendre_chargee("tabulo_imprimante_systeme", "l'impression")
    # Then the notice that names the file.
    avis = attendre(lambda: fenetre(TITRE_AVIS) not in (None, pret) and fenetre(TITRE_AVIS), 10,
                    "pas d'avis du fichier PDF")
    seance.capture(avis, "installation-avis-pdf.png")
    aucune_erreur()
    touche(avis, "Return")
    attendre(lambda: not fenetre(TITRE_AVIS), 5, "l'avis ne se ferme pas")
    if len(pdf) != 1 or os.path.getsize(pdf[0]) == 0:
        echec(f"rapport PDF vide ou multiple : {pdf}")

    seance.quitter_par_echap(principale)
    attendus = {"Adèle Martin.txt", "Adèle Martin.faits.txt", "CLASSES.txt", "ELEVESCM1.txt",
                os.path.basename(pdf[0])}
    if set(os.listdir(dossier)) != attendus:
        echec(f"fichiers du dossier de travail : {sorted(os.listdir(dossier))}, attendus {sorted(attendus)}")
    return f"{partie} ; les quatre bibliothèques chargées depuis le paquet ; {os.path.basename(pdf[0])}"


def main():
    paquets, sorties = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if outils_manquants(("dpkg-deb",)):
        return SAUTE
    paquet = paquet_construit(paquets)
    if paquet is None:
        return SAUTE
    temporaire = tempfile.mkdtemp(prefix="tabulo-installation-")
    try:
        racine, dossier, maison = (os.path.join(temporaire, d) for d in ("racine", "travail", "maison"))
        for d in (dossier, maison):
            os.mkdir(d)
        if subprocess.run(["dpkg-deb", "-x", paquet, racine]).returncode != 0:
            echec("dpkg-deb -x échoue")
        avant = sorted(os.walk(racine))

        # A home of its own for the password setting; no printer (CUPS
        # answers nowhere) and no sound server.
        os.environ.update(HOME=maison, XDG_CONFIG_HOME=os.path.join(maison, ".config"),
                          CUPS_SERVER=os.path.join(temporaire, "pas-de-cups"),
                          PULSE_SERVER="unix:" + os.path.join(temporaire, "pas-de-pulse"))
        with Seance(os.path.join(racine, "usr/bin/tabulo"), dossier, sorties) as seance:
            print(scenario(seance, dossier, Installe(seance, racine)))
        if sorted(os.walk(racine)) != avant:
            echec("le programme a écrit dans son dossier d'installation")
        return 0
    finally:
        shutil.rmtree(temporaire, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
