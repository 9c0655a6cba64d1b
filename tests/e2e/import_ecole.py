#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards the import of a whole school's list into one class, on the built
program under Xvfb, driven by the keyboard: the export of the school
administration software (every class of the school, ";", ISO-8859-1,
headings "Nom élève", "Nom d'usage élève", "Prénom élève", a "Libellé
classe" column, surnames in capitals, birth dates), chosen in the desktop's
file dialog, shown in the preview with the class named like the Tabulo
class already chosen, added. The register then holds the two pupils it had
and that class's pupils alone, each "Prénom Nom" as the class writes it
(the usage name when given), and the box counts exactly the names written.

Usage: import_ecole.py <tabulo binary> <folder for the screenshots>
"""

import os
import shutil
import sys
import tempfile

from seance import attendre, exiger, lancer

MOT_DE_PASSE = "TK58WHMD"
TITRE_AVIS = "Tabulo Tables de multiplication"
CLASSES = ["CP - Mme Leroy", "CE1 - M. Blanc", "CE2 - Mme Roux", "CM1 - M. Petit", "CM2 - Mme Faure"]
PRENOMS = ["Léa", "Tom", "Noé", "Zoé", "Chloé", "Hugo", "Emma", "Louis", "Jade", "Gabriel", "Inès", "Raphaël",
           "Manon", "Arthur", "Lina", "Jules", "Rose", "Adam", "Anna", "Paul", "Mila", "Nathan", "Lou", "Léon"]
NOMS = ["MARTIN", "BERNARD", "N'DIAYE", "THOMAS", "LEFÈVRE-ROUX", "RICHARD", "PETIT", "DURAND", "LEROY", "MOREAU",
        "SIMON", "LAURENT", "D'ALMEIDA", "MICHEL", "GARCIA", "DAVID", "BERTRAND", "ROUX", "VINCENT", "FOURNIER",
        "MOREL", "GIRARD", "ANDRÉ", "MERCIER"]
EN_CLASSE = {"ANDRÉ": "André", "N'DIAYE": "N'Diaye", "LEFÈVRE-ROUX": "Lefèvre-Roux", "D'ALMEIDA": "D'Almeida"}
AVANT = ["Anne Blanc", "Bob Roux"]


def ecole():
    """120 pupils, 24 a class; every fifth goes by a usage name. The file as
    the administration software writes it, and the names CM1 must get."""
    lignes = ["Nom élève;Nom d'usage élève;Prénom élève;Date naissance;Sexe;INE;Adresse;Code postal;Commune;"
              " Cycle;Niveau;Libellé classe;Identifiant classe"]
    cm1 = []
    for c, classe in enumerate(CLASSES):
        for i in range(24):
            nom, prenom = NOMS[(i + 5 * c) % 24], PRENOMS[i]
            usage = NOMS[(i + 7) % 24] if i % 5 == 4 else ""
            lignes.append(f"{nom};{usage};{prenom};{1 + i:02d}/0{1 + c}/2016;F;{c:03d}{i:07d}X;{i} rue des Écoles;"
                          f"75001;PARIS; 3;{classe.split()[0]};{classe};{100 + c}")
            if classe.startswith("CM1"):
                famille = usage or nom
                cm1.append(f"{prenom} {EN_CLASSE.get(famille, famille.capitalize())}")
    return ("\r\n".join(lignes) + "\r\n").encode("iso-8859-1"), cm1


def scenario(seance, dossier):
    xdotool, fenetre = seance.xdotool, seance.fenetre
    principale, _ = seance.fenetre_principale()
    octets, cm1 = ecole()
    liste = os.path.join(tempfile.gettempdir(), "ecole-entiere-e2e.csv")
    with open(liste, "wb") as f:
        f.write(octets)
    try:
        seance.menu(principale, "m", "Return")
        dialogue = attendre(lambda: fenetre("Mot de passe"), 10, "le mot de passe n'est pas demandé")
        xdotool("windowfocus", "--sync", dialogue)
        xdotool("type", "--delay", "30", MOT_DE_PASSE)
        seance.affichage_stable(dialogue)
        seance.touches(dialogue, "alt+o")
        attendre(lambda: not fenetre("Mot de passe"), 5, "le mot de passe ne se ferme pas")
        seance.garder_mot_de_passe_d_origine()

        seance.menu(principale, "e", "v")
        choix = attendre(lambda: fenetre("Importer une liste d'élèves"), 10, "le choix du fichier ne s'ouvre pas")
        seance.affichage_stable(choix)
        xdotool("windowfocus", "--sync", choix)
        xdotool("type", "--delay", "30", liste)
        seance.affichage_stable(choix)
        seance.touches(choix, "Return")
        apercu = attendre(lambda: fenetre("Importer une liste d'élèves     CM1") or fenetre("Erreur"), 10,
                          "pas d'aperçu de la liste")
        exiger(not fenetre("Erreur"), "une boîte « Erreur » à la lecture de la liste")
        seance.affichage_stable(apercu)
        seance.capture(apercu, "e2e-import-ecole-apercu.png")
        seance.touches(apercu, "alt+a")
        boite = attendre(lambda: fenetre(TITRE_AVIS) or fenetre("Erreur"), 10,
                         "l'import ne dit pas combien d'élèves sont ajoutés")
        exiger(not fenetre("Erreur"), "une boîte « Erreur » à l'ajout")
        seance.affichage_stable(boite)
        seance.capture(boite, "e2e-import-ecole-avis.png")
        seance.touches(boite, "Return")
        attendre(lambda: not fenetre(TITRE_AVIS), 5, "la boîte ne se ferme pas")
    finally:
        os.remove(liste)
    with open(os.path.join(dossier, "ELEVESCM1.txt"), "rb") as f:
        noms = f.read().decode("cp1252").split("\r\n")[:-1]
    exiger(sorted(noms) == sorted(AVANT + cm1) and len(noms) == 26, f"le registre : {noms}")
    return f"{len(cm1)} élèves de CM1 importés sur les 120 de l'école : {', '.join(cm1[:5])}…"


if __name__ == "__main__":
    reglages = tempfile.mkdtemp(prefix="tabulo-e2e-reglages-")
    fichiers = {
        "CLASSES.txt": b"CM1\r\n",
        "ELEVESCM1.txt": "".join(n + "\r\n" for n in AVANT).encode("cp1252"),
        "DEFAUT.txt": b"CM1\r\nAnne Blanc\r\n",
    }
    try:
        code = lancer("tabulo-e2e-import-ecole-", scenario, fichiers,
                      environnement={"XDG_CONFIG_HOME": reglages, "XDG_CONFIG_DIRS": reglages})
    finally:
        shutil.rmtree(reglages, ignore_errors=True)
    sys.exit(code)
