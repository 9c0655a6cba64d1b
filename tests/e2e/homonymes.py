#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards two children of one name in two classes, and the class export, on
the built program under Xvfb, driven by the keyboard as a teacher would.

The folder: classes CM1 (A, B, C) and CM2 (A, D), results for A, B and D, an
earlier export of CM1 annotated in a spreadsheet, and CM1 as the default
class. Then:
- the student dialog, reached by Alt+E then E, refuses D (listed in CM2) with
  an "Erreur" box, accepts "D B." and chooses it;
- the class export writes "Résultats CM1 (2).csv", every child of CM1 on it,
  and leaves the annotated "Résultats CM1.csv" as it was;
- the deletion of the whole class CM1 removes B's results and the register,
  keeps A's (CM2 still lists A) and tells so in one box, takes CM1 out of
  "CLASSES.txt" and removes "DEFAUT.txt", which named CM1.

Usage: homonymes.py <tabulo binary> <folder for the screenshots>
"""

import os
import shutil
import sys
import tempfile

from seance import attendre, exiger, lancer, px

ENREGISTREMENT = b" 7    15    92    150   05/03/2008\r\n\r\n"
ANNOTE = "Élève;Table\r\nA;7;très bien\r\n".encode("utf-8")
TITRE_ELEVES = "Entrée et choix des élèves     CM1"
TITRE_AVIS = "Tabulo Tables de multiplication"
MOT_DE_PASSE = "TK58WHMD"

FICHIERS = {
    "CLASSES.txt": b"CM1\r\nCM2\r\n",
    "ELEVESCM1.txt": b"A\r\nB\r\nC\r\n",
    "ELEVESCM2.txt": b"A\r\nD\r\n",
    "A.txt": ENREGISTREMENT,
    "B.txt": ENREGISTREMENT,
    "D.txt": ENREGISTREMENT,
    "DEFAUT.txt": b"CM1\r\n\r\n",
    "Résultats CM1.csv": ANNOTE,
}


def lire(dossier, nom):
    chemin = os.path.join(dossier, nom)
    if not os.path.exists(chemin):
        return None
    with open(chemin, "rb") as f:
        return f.read()


def scenario(seance, dossier):
    xdotool, fenetre = seance.xdotool, seance.fenetre
    principale, _ = seance.fenetre_principale()

    def taper(wid, texte):
        """Typed into the window once it has the keyboard, and drawn."""
        xdotool("windowfocus", "--sync", wid)
        xdotool("type", "--delay", "50", texte)
        seance.affichage_stable(wid)

    def fermer_boite(titre, capture, message):
        """The box of that title, captured, closed by its default button."""
        boite = attendre(lambda: fenetre(titre), 10, message)
        seance.capture(boite, f"e2e-homonymes-{capture}.png")
        seance.touches(boite, "Return")
        attendre(lambda: not fenetre(titre), 5, f"la boîte « {titre} » ne se ferme pas")

    def deverrouiller():
        seance.menu(principale, "m", "Return")
        dialogue = attendre(lambda: fenetre("Mot de passe"), 10, "le mot de passe n'est pas demandé")
        taper(dialogue, MOT_DE_PASSE)
        seance.touches(dialogue, "alt+o")
        attendre(lambda: not fenetre("Mot de passe") or fenetre("Erreur"), 5, "le mot de passe ne se ferme pas")
        exiger(not fenetre("Erreur"), "le mot de passe est refusé")
        seance.garder_mot_de_passe_d_origine()

    # The student dialog by its access letters: D is CM2's, "D B." is new.
    seance.menu(principale, "e", "e")
    eleves = attendre(lambda: fenetre(TITRE_ELEVES), 10, "Alt+E puis E n'ouvre pas le dialogue des élèves")
    taper(eleves, "D")
    seance.touches(eleves, "alt+a")
    fermer_boite("Erreur", "refus", "Ajouter accepte D, que la classe CM2 a déjà")
    taper(eleves, "D B.")
    # The list of Combo1, under the line where the name is typed, shows it.
    liste = (px(1800), px(1320) + 30, px(2535), px(2175) - 30)
    seance.changement(eleves, liste, lambda: seance.touches(eleves, "alt+a"), "« D B. » n'arrive pas dans la liste",
                      ou_bien=lambda: fenetre("Erreur"))
    exiger(not fenetre("Erreur"), "Ajouter refuse « D B. »")
    taper(eleves, "D B.")
    seance.touches(eleves, "alt+o")
    attendre(lambda: not fenetre(TITRE_ELEVES), 5, "OK ne choisit pas « D B. »")
    exiger(lire(dossier, "ELEVESCM1.txt") == b"A\r\nB\r\nC\r\nD B.\r\n",
           f"ELEVESCM1.txt contient {lire(dossier, 'ELEVESCM1.txt')!r}")

    # The export: a new file beside the annotated one, the whole class on it.
    deverrouiller()
    seance.menu(principale, "e", "x")
    fermer_boite(TITRE_AVIS, "export", "l'export ne dit pas où il a écrit")
    attendu = ("\ufeffÉlève;Table;Justes sur 20;Bilan sur 100;Temps (s);Date\r\n"
               "A;7;15;92;150;05/03/2008\r\nB;7;15;92;150;05/03/2008\r\nC;;;;;\r\nD B.;;;;;\r\n").encode("utf-8")
    exiger(lire(dossier, "Résultats CM1 (2).csv") == attendu,
           f"Résultats CM1 (2).csv contient {lire(dossier, 'Résultats CM1 (2).csv')!r}")
    exiger(lire(dossier, "Résultats CM1.csv") == ANNOTE, "l'export annoté a été remplacé")

    # The whole class: the second of the two S entries, then OK.
    deverrouiller()
    seance.menu(principale, "e", "s", "s", "Return")
    fermer_boite("Confirmation", "confirmation", "la suppression de la classe ne demande pas de confirmation")
    # First told that the default class went with it, then whose results stay.
    defaut = attendre(lambda: fenetre(TITRE_AVIS), 10, "la suppression ne dit pas que la classe par défaut est partie")
    seance.capture(defaut, "e2e-homonymes-defaut.png")
    seance.touches(defaut, "Return")
    attendre(lambda: fenetre(TITRE_AVIS) != defaut, 5, "l'avis de la classe par défaut ne se ferme pas")
    fermer_boite(TITRE_AVIS, "gardes", "la suppression ne dit pas quels résultats sont gardés")
    exiger(not fenetre("Erreur"), "la suppression montre une erreur")
    exiger(lire(dossier, "A.txt") == ENREGISTREMENT, "les résultats de A, que CM2 liste encore, sont perdus")
    exiger(lire(dossier, "D.txt") == ENREGISTREMENT, "les résultats de D (CM2) ont changé")
    for parti in ("B.txt", "ELEVESCM1.txt", "DEFAUT.txt"):
        exiger(lire(dossier, parti) is None, f"{parti} est resté")
    exiger(lire(dossier, "CLASSES.txt") == b"CM2\r\n", f"CLASSES.txt contient {lire(dossier, 'CLASSES.txt')!r}")
    exiger(lire(dossier, "ELEVESCM2.txt") == b"A\r\nD\r\n", "le registre de CM2 a changé")

    seance.quitter_par_echap(principale)
    return "homonymes gardés, D refusé, « D B. » choisi, export « Résultats CM1 (2).csv » : " + \
        ", ".join(sorted(os.listdir(dossier)))


if __name__ == "__main__":
    # The built-in password: no settings of this account or of the system.
    reglages = tempfile.mkdtemp(prefix="tabulo-e2e-reglages-")
    try:
        code = lancer("tabulo-e2e-homonymes-", scenario, FICHIERS,
                      environnement={"XDG_CONFIG_HOME": reglages, "XDG_CONFIG_DIRS": reglages})
    finally:
        shutil.rmtree(reglages, ignore_errors=True)
    sys.exit(code)
