#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards a teacher's end of year on the built program under Xvfb, driven by
the keyboard and the mouse as a teacher and a child would.

The folder: class CM2 (Léa and Tom, who played, and Noé, who never did),
class CE1 (Paul, who played), and Léa of CM2 as the default student. Then:
- after the password, "Tableau de &bord de la classe" opens the overview of
  CM2 and "&Imprimer" writes it, with no printer on the machine, to
  "Tableau de bord CM2.pdf": one landscape page with the class, the day,
  "Page 1 / 1" and each child's row;
- after the password again, "&Archiver les résultats de la classe" and OK move
  Léa's results and facts and Tom's results, unchanged, into
  "Archives/CM2 <année>-<année+1>/"; the registers, the default student and
  Paul's results stay;
- Léa plays a game on table 2, which starts a results file of its own;
- after the password, the overview's "E&xporter" writes a CSV file in which
  that game is the only one of the class.

Usage: nouvelle_annee.py <tabulo binary> <folder for the screenshots>
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

from seance import attendre, exiger, lancer

MOT_DE_PASSE = "TK58WHMD"
TITRE_AVIS = "Tabulo Tables de multiplication"
TITRE_TABLEAU = "Tableau de bord de la classe CM2"


def signe(n):
    return str(n) if n < 0 else " " + str(n)


def enregistrement(table, justes, bilan, secondes, date):
    """A record as the game writes it, Windows-1252, CR LF, CR LF."""
    ligne = (signe(table) + "   " + (" " if justes < 10 else "") + signe(justes) + "  "
             + (" " if bilan < 100 else "") + signe(bilan) + "   "
             + (" " if secondes < 100 else "") + signe(secondes) + "   " + date)
    return ligne.encode("cp1252") + b"\r\n\r\n"


# Léa: table 2 mastered, table 3 played twice, last on 02/06/2026; Tom: table
# 5 once, to go over again.
RESULTATS_LEA = (enregistrement(2, 20, 100, 60, "12/05/2026") + enregistrement(3, 12, 55, 120, "14/05/2026")
                 + enregistrement(3, 17, 80, 120, "02/06/2026"))
FAITS_LEA = "Date;Table;Nombre;Réponse;Juste;Premier clic;Temps (ms)\r\n02/06/2026;3;7;24;non;oui;2300\r\n" \
    .encode("cp1252")
RESULTATS_TOM = enregistrement(5, 6, 25, 120, "20/05/2026")
RESULTATS_PAUL = enregistrement(4, 15, 70, 120, "03/03/2026")
REGISTRE_CM2 = "Léa\r\nTom\r\nNoé\r\n".encode("cp1252")
DEFAUT = "CM2\r\nLéa\r\n".encode("cp1252")

FICHIERS = {
    "CLASSES.txt": b"CE1\r\nCM2\r\n",
    "ELEVESCM2.txt": REGISTRE_CM2,
    "ELEVESCE1.txt": b"Paul\r\n",
    "DEFAUT.txt": DEFAUT,
    "Léa.txt": RESULTATS_LEA,
    "Léa.faits.txt": FAITS_LEA,
    "Tom.txt": RESULTATS_TOM,
    "Paul.txt": RESULTATS_PAUL,
}
ARCHIVES = {"Léa.txt": RESULTATS_LEA, "Léa.faits.txt": FAITS_LEA, "Tom.txt": RESULTATS_TOM}


def lire(chemin):
    if not os.path.isfile(chemin):
        return None
    with open(chemin, "rb") as f:
        return f.read()


def verifier_pdf(chemin, sorties):
    """One landscape page with the class, the day printed, "Page 1 / 1" and
    each child's row; its picture saved beside the screenshots."""
    info = subprocess.run(["pdfinfo", chemin], capture_output=True, text=True, timeout=20).stdout
    exiger(re.search(r"^Pages:\s+1$", info, re.M), f"le PDF n'a pas une page :\n{info}")
    largeur, hauteur = (float(v) for v in re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info).groups())
    rot = re.search(r"Page rot:\s+(\d+)", info)
    rotation = int(rot.group(1)) if rot else 0
    if rotation % 180:
        largeur, hauteur = hauteur, largeur
    exiger(largeur > hauteur and abs(largeur - 842) < 2 and abs(hauteur - 595) < 2,
           f"le PDF n'est pas un A4 en paysage : {largeur} x {hauteur}, rotation {rotation}")
    texte = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", chemin, "-"], capture_output=True,
                           text=True, timeout=20).stdout
    lignes = texte.splitlines()
    for attendu in ("Tableau de bord de la classe : CM2", "Page 1 / 1",
                    "Imprimé le " + datetime.date.today().strftime("%d/%m/%Y")):
        exiger(attendu in texte, f"« {attendu} » manque au PDF :\n{texte}")

    def ligne_de(nom):
        trouvees = [ligne for ligne in lignes if ligne.strip().startswith(nom + " ")]
        exiger(len(trouvees) == 1, f"pas une ligne pour {nom} dans le PDF :\n{texte}")
        return " ".join(trouvees[0].split())

    # Best, last (marked) and count: table 2 then table 3 for Léa, table 5 for Tom.
    exiger(re.search(r"^Léa 100 100\+ 1 80 80 2 - - - - - - 02/06/2026$", ligne_de("Léa")),
           f"la ligne de Léa dans le PDF : {ligne_de('Léa')!r}")
    exiger(re.search(r"^Tom - - - 25 25! 1 - - - - 20/05/2026$", ligne_de("Tom")),
           f"la ligne de Tom dans le PDF : {ligne_de('Tom')!r}")
    exiger(ligne_de("Noé") == "Noé - - - - - - - -", f"la ligne de Noé dans le PDF : {ligne_de('Noé')!r}")
    subprocess.run(["pdftoppm", "-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", chemin,
                    os.path.join(sorties, "e2e-nouvelle-annee-pdf")], capture_output=True, timeout=60)


def scenario(seance, dossier):
    xdotool, fenetre = seance.xdotool, seance.fenetre
    principale, menu = seance.fenetre_principale()

    def fermer_boite(titre, message, sauf=None):
        """The box of that title (another window than `sauf`), closed by its
        default button; its window."""
        boite = attendre(lambda: (w := fenetre(titre)) != sauf and w, 10, message)
        seance.touches(boite, "Return")
        attendre(lambda: fenetre(titre) != boite, 5, f"la boîte « {titre} » ne se ferme pas")
        return boite

    def deverrouiller():
        seance.menu(principale, "m", "Return")
        dialogue = attendre(lambda: fenetre("Mot de passe"), 10, "le mot de passe n'est pas demandé")
        xdotool("windowfocus", "--sync", dialogue)
        xdotool("type", "--delay", "50", MOT_DE_PASSE)
        seance.affichage_stable(dialogue)
        seance.touches(dialogue, "alt+o")
        attendre(lambda: not fenetre("Mot de passe") or fenetre("Erreur"), 5, "le mot de passe ne se ferme pas")
        exiger(not fenetre("Erreur"), "le mot de passe est refusé")
        seance.garder_mot_de_passe_d_origine()

    def ouvrir_tableau(capture):
        deverrouiller()
        seance.menu(principale, "e", "b")
        tableau = attendre(lambda: fenetre(TITRE_TABLEAU), 10, "Alt+E puis B n'ouvre pas le tableau de bord")
        seance.affichage_stable(tableau)
        seance.capture(tableau, capture)
        return tableau

    def fermer_tableau(tableau):
        seance.touches(tableau, "Escape")
        attendre(lambda: not fenetre(TITRE_TABLEAU), 5, "Échap ne ferme pas le tableau de bord")

    # The overview printed: no printer here, so a PDF file in the folder.
    tableau = ouvrir_tableau("e2e-nouvelle-annee-tableau.png")
    seance.touches(tableau, "alt+i")
    pret = fermer_boite(TITRE_AVIS, "« Imprimer » ne demande pas si l'imprimante est prête")
    pdf = os.path.join(dossier, "Tableau de bord CM2.pdf")
    attendre(lambda: os.path.exists(pdf), 20, f"pas de PDF : {sorted(os.listdir(dossier))}")
    fermer_boite(TITRE_AVIS, "l'impression ne dit pas où est le PDF", sauf=pret)
    exiger(not fenetre("Erreur"), "l'impression montre une erreur")
    verifier_pdf(pdf, seance.sorties)
    fermer_tableau(tableau)

    # The year archived: the files of CM2 moved as they were, nothing else.
    deverrouiller()
    seance.menu(principale, "e", "a")
    fermer_boite("Confirmation", "l'archivage ne demande pas de confirmation")
    fermer_boite(TITRE_AVIS, "l'archivage ne dit pas combien de fichiers sont déplacés")
    exiger(not fenetre("Erreur"), "l'archivage montre une erreur")
    # Named after the school year the games were played in, whatever today is.
    archive = os.path.join(dossier, "Archives", "CM2 2025-2026")
    exiger(os.path.isdir(archive), f"pas de dossier {archive} : {sorted(os.listdir(dossier))}")
    exiger(sorted(os.listdir(archive)) == sorted(ARCHIVES), f"l'archive contient {sorted(os.listdir(archive))}")
    for nom, octets in ARCHIVES.items():
        exiger(lire(os.path.join(archive, nom)) == octets, f"{nom} a changé en passant aux archives")
        exiger(not os.path.exists(os.path.join(dossier, nom)), f"{nom} est resté dans le dossier de travail")
    for nom in ("CLASSES.txt", "ELEVESCM2.txt", "ELEVESCE1.txt", "DEFAUT.txt", "Paul.txt"):
        exiger(lire(os.path.join(dossier, nom)) == FICHIERS[nom], f"{nom} a changé")

    # The new year's first game, then the overview exported.
    contenu, _, _ = seance.jouer_table_2(principale, menu, os.path.join(dossier, "Léa.txt"))
    justes, bilan = (int(c) for c in contenu.decode("cp1252").split()[1:3])
    tableau = ouvrir_tableau("e2e-nouvelle-annee-tableau-apres.png")
    seance.touches(tableau, "alt+x")
    fermer_boite(TITRE_AVIS, "l'export du tableau de bord ne dit pas où il a écrit")
    exiger(not fenetre("Erreur"), "l'export du tableau de bord montre une erreur")
    jamais = ";;;" * 8 + ";;\r\n"
    attendu = ("\ufeffÉlève" + "".join(f";Table {t} meilleur;Table {t} dernier;Table {t} parties" for t in range(2, 10))
               + ";Dernière partie;Remarque\r\n"
               + f"Léa;{bilan};{bilan};1" + ";;;" * 7 + ";" + datetime.date.today().strftime("%d/%m/%Y") + ";\r\n"
               + "Tom" + jamais + "Noé" + jamais).encode("utf-8")
    export = lire(os.path.join(dossier, "Tableau de bord CM2.csv"))
    exiger(export == attendu, f"le tableau de bord exporté contient {export!r}\nau lieu de {attendu!r}")
    fermer_tableau(tableau)

    seance.quitter_par_echap(principale)
    return f"PDF paysage vérifié, {len(ARCHIVES)} fichiers archivés, partie de {justes} justes (bilan {bilan}) " \
           "seule au tableau de bord"


if __name__ == "__main__":
    # The built-in password: no settings of this account or of the system.
    reglages = tempfile.mkdtemp(prefix="tabulo-e2e-reglages-")
    try:
        code = lancer("tabulo-e2e-nouvelle-annee-", scenario, FICHIERS, outils=("pdfinfo", "pdftotext", "pdftoppm"),
                      environnement={"XDG_CONFIG_HOME": reglages, "XDG_CONFIG_DIRS": reglages})
    finally:
        shutil.rmtree(reglages, ignore_errors=True)
    sys.exit(code)
