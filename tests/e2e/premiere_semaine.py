#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards a new teacher's first week on the built program under Xvfb, from
an empty folder, driven by the keyboard as a teacher would:
- a class of 60 characters typed into the class dialog;
- after the factory password (its offer to replace it declined), a list of
  30 pupils exported by a spreadsheet (";" between the fields, "Nom" and
  "Prénom" headings, Windows-1252) imported through its preview: the
  register then holds the 30 names, "Prénom Nom", sorted;
- a pupil chosen, then renamed: the register line and the results follow;
- a game played under the new name;
- the class overview printed, with no printer, to a PDF whose every page
  carries the class and the column headings, and every pupil one line that
  ends with the date column or the "never played" marks.

Usage: premiere_semaine.py <tabulo binary> <folder for the screenshots>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from seance import attendre, exiger, lancer

MOT_DE_PASSE = "TK58WHMD"
TITRE_AVIS = "Tabulo Tables de multiplication"
CLASSE = "CM1 de Mme Lefebvre-Duval, école Jean-Jacques Rousseau, 2026"
PRENOMS = ["Léa", "Tom", "Noé", "Zoé", "Chloé", "Hugo", "Emma", "Louis", "Jade", "Gabriel", "Inès", "Raphaël",
           "Manon", "Arthur", "Lina", "Jules", "Rose", "Adam", "Anna", "Paul", "Mila", "Nathan", "Lou", "Léon",
           "Ambre", "Sacha", "Alice", "Maël", "Julia", "Éloïse"]
NOMS = ["Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand", "Leroy", "Moreau",
        "Simon", "Laurent", "Lefebvre", "Michel", "Garcia", "David", "Bertrand", "Roux", "Vincent", "Fournier",
        "Morel", "Girard", "André", "Lefèvre", "Mercier", "Dupont", "Lambert", "Bonnet", "François", "Martinez"]
ELEVES = [f"{p} {n}" for p, n in zip(PRENOMS, NOMS)]
# As a spreadsheet saves "CSV (point-virgule)" on a French Windows PC.
LISTE = ("Nom;Prénom;Date de naissance\r\n"
         + "".join(f"{n};{p};01/01/2016\r\n" for p, n in zip(PRENOMS, NOMS))).encode("cp1252")
ANCIEN = "Léa Martin"
NOUVEAU = "Léa Martin-Roux"


def scenario(seance, dossier):
    xdotool, fenetre = seance.xdotool, seance.fenetre
    principale, menu = seance.fenetre_principale()

    def taper(texte):
        xdotool("type", "--delay", "30", texte)

    def fermer_boite(titre, message, sauf=None):
        boite = attendre(lambda: (w := fenetre(titre)) != sauf and w, 10, message)
        seance.touches(boite, "Return")
        attendre(lambda: fenetre(titre) != boite, 5, f"la boîte « {titre} » ne se ferme pas")
        return boite

    def aucune_erreur(etape):
        if fenetre("Erreur"):
            seance.capture(fenetre("Erreur"), "e2e-premiere-semaine-erreur.png")
            raise SystemExit(f"ÉCHEC : une boîte « Erreur » après {etape}")

    def deverrouiller():
        seance.menu(principale, "m", "Return")
        dialogue = attendre(lambda: fenetre("Mot de passe"), 10, "le mot de passe n'est pas demandé")
        xdotool("windowfocus", "--sync", dialogue)
        taper(MOT_DE_PASSE)
        seance.affichage_stable(dialogue)
        seance.touches(dialogue, "alt+o")
        attendre(lambda: not fenetre("Mot de passe") or fenetre("Erreur"), 5, "le mot de passe ne se ferme pas")
        aucune_erreur("le mot de passe")
        seance.garder_mot_de_passe_d_origine()

    def choisir(titre, nom, ajouter):
        """The class or student dialog: the name typed (and added), typed
        again as the one chosen, OK."""
        dialogue = attendre(lambda: fenetre(titre), 10, f"« {titre} » ne s'ouvre pas")
        xdotool("windowfocus", "--sync", dialogue)
        if ajouter:
            taper(nom)
            seance.affichage_stable(dialogue)
            seance.touches(dialogue, "alt+a")
            # Ajouter empties the box once its click has run.
            seance.affichage_stable(dialogue)
            xdotool("windowfocus", "--sync", dialogue)
        taper(nom)
        seance.affichage_stable(dialogue)
        seance.touches(dialogue, "alt+o")
        attendre(lambda: not fenetre(titre), 10, f"« {titre} » ne se ferme pas sur {nom}")
        aucune_erreur(f"le choix de {nom}")

    # The class, typed.
    seance.menu(principale, "e", "c")
    choisir("Entrée et choix de la classe", CLASSE, True)
    registre = os.path.join(dossier, "ELEVES" + CLASSE + ".txt")

    # The list, imported through its preview.
    liste = os.path.join(tempfile.gettempdir(), "liste-cm1-e2e.csv")
    with open(liste, "wb") as f:
        f.write(LISTE)
    debut = time.monotonic()
    deverrouiller()
    seance.menu(principale, "e", "v")
    choix = attendre(lambda: fenetre("Importer une liste d'élèves"), 10, "le choix du fichier ne s'ouvre pas")
    seance.affichage_stable(choix)
    xdotool("windowfocus", "--sync", choix)
    taper(liste)
    seance.affichage_stable(choix)
    seance.touches(choix, "Return")
    apercu = attendre(lambda: fenetre("Importer une liste d'élèves     " + CLASSE), 10, "pas d'aperçu de la liste")
    seance.affichage_stable(apercu)
    seance.capture(apercu, "e2e-premiere-semaine-apercu.png")
    seance.touches(apercu, "alt+a")
    fermer_boite(TITRE_AVIS, "l'import ne dit pas combien d'élèves sont ajoutés")
    duree = time.monotonic() - debut
    os.remove(liste)
    aucune_erreur("l'import")
    with open(registre, "rb") as f:
        noms = f.read().decode("cp1252").split("\r\n")[:-1]
    exiger(sorted(noms) == sorted(ELEVES) and len(noms) == 30, f"le registre importé : {noms}")

    # A pupil chosen, then renamed.
    seance.menu(principale, "e", "e")
    choisir("Entrée et choix des élèves     " + CLASSE, ANCIEN, False)
    deverrouiller()
    seance.menu(principale, "e", "n")
    renommer = attendre(lambda: fenetre("Renommer l'élève"), 10, "« Renommer l'élève » ne s'ouvre pas")
    seance.affichage_stable(renommer)
    xdotool("windowfocus", "--sync", renommer)
    taper(NOUVEAU)  # the old name is selected: typing replaces it
    seance.affichage_stable(renommer)
    seance.touches(renommer, "Return")
    fermer_boite(TITRE_AVIS, "le renommage ne dit rien")
    aucune_erreur("le renommage")
    with open(registre, "rb") as f:
        noms = f.read().decode("cp1252").split("\r\n")[:-1]
    exiger(NOUVEAU in noms and ANCIEN not in noms, f"le registre renommé : {noms}")

    # A game under the new name.
    resultats = os.path.join(dossier, NOUVEAU + ".txt")
    seance.jouer_table_2(principale, menu, resultats)
    attendre(lambda: not fenetre("Bravo !") and not fenetre("Fin"), 15, "la fin de partie ne se ferme pas")

    # The overview printed to a PDF.
    deverrouiller()
    seance.menu(principale, "e", "b")
    tableau = attendre(lambda: fenetre("Tableau de bord de la classe " + CLASSE), 10,
                       "le tableau de bord ne s'ouvre pas")
    seance.affichage_stable(tableau)
    seance.touches(tableau, "alt+i")
    pret = fermer_boite(TITRE_AVIS, "« Imprimer » ne demande pas si l'imprimante est prête")
    pdf = os.path.join(dossier, "Tableau de bord " + CLASSE + ".pdf")
    attendre(lambda: os.path.exists(pdf), 20, f"pas de PDF : {sorted(os.listdir(dossier))}")
    fermer_boite(TITRE_AVIS, "l'impression ne dit pas où est le PDF", sauf=pret)
    aucune_erreur("l'impression")
    seance.touches(tableau, "Escape")

    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=20).stdout
    pages = int(next(ligne.split()[1] for ligne in info.splitlines() if ligne.startswith("Pages:")))
    vus = []
    for page in range(1, pages + 1):
        texte = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", "-f", str(page), "-l", str(page), pdf, "-"],
                               capture_output=True, text=True, timeout=20).stdout
        for attendu in ("Tableau de bord de la classe : " + CLASSE, "Table 2", "Table 9", "max", "der"):
            exiger(attendu in texte, f"page {page} : « {attendu} » manque :\n{texte}")
        for ligne in texte.splitlines():
            mots = ligne.split()
            if not mots or mots[0] not in PRENOMS:
                continue
            exiger(mots[-1] == "-" or mots[-1].count("/") == 2, f"page {page}, ligne coupée : {ligne!r}")
            vus.append(mots[0] + " " + mots[1])
    exiger(sorted(vus) == sorted(e if e != ANCIEN else "Léa Martin-Roux" for e in ELEVES),
           f"les lignes du PDF : {vus}")
    subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf,
                    os.path.join(seance.sorties, "e2e-premiere-semaine-pdf")], capture_output=True, timeout=60)
    return f"30 élèves importés en {duree:.0f} s, {ANCIEN} renommé, partie jouée, tableau de bord sur {pages} page(s)"


if __name__ == "__main__":
    reglages = tempfile.mkdtemp(prefix="tabulo-e2e-reglages-")
    try:
        code = lancer("tabulo-e2e-premiere-semaine-", scenario, {}, outils=("pdfinfo", "pdftotext", "pdftoppm"),
                      environnement={"XDG_CONFIG_HOME": reglages, "XDG_CONFIG_DIRS": reglages})
    finally:
        shutil.rmtree(reglages, ignore_errors=True)
    sys.exit(code)
