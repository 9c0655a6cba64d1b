#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that a fresh Debian machine, given only the packages of
scripts/paquets.txt, has every file that the configure step and the build
found on this one.

The files: the package configuration each find_package loaded (the *_DIR
entries of CMakeCache.txt), the programs the build and the tests run (the
compiler, the build tool, pkg-config, the project's own find_program
entries), every header the compiler read and every library the linker was
given, as the build recorded them: Ninja's log of dependencies and its
commands, or under the Makefile generators the compiler's dependency files
(<object>.d) and each target's link command (link.txt), one of which every
generator of this system builds through (Ninja Multi-Config, the IDE
projects' generators). Each file's package, as dpkg knows it, must be in
the list or pulled in by it: its Depends and Pre-Depends, followed through
installed packages and the packages that provide a virtual name, taking for
a choice "a | b" the first alternative that is installed, as apt does on a
machine that has neither.

Usage: verifier_paquets.py <build folder> [--sans PAQUET]...
--sans leaves a package out of the list, to see the check fail on it.
Exits 1, naming each missing package and the line to add, when one is
missing.
"""

import argparse
import glob
import os
import re
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LISTE = os.path.join(RACINE, "scripts", "paquets.txt")
NOM_LISTE = os.path.relpath(LISTE, RACINE)

# Programs of CMakeCache.txt that the build or the tests run. CTest's
# dashboard tools (valgrind, gcov, git) are found too, but never run here.
PROGRAMMES = ("CMAKE_CXX_COMPILER", "CMAKE_MAKE_PROGRAM", "PKG_CONFIG_EXECUTABLE")


def lire_liste(chemin):
    with open(chemin, encoding="utf-8") as f:
        return [ligne.split("#")[0].strip() for ligne in f if ligne.split("#")[0].strip()]


def lire_cache(build):
    """{entry: value} of the cache's typed entries."""
    entrees = {}
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for ligne in f:
            m = re.match(r"([^#/][^:=]*):([A-Z]+)=(.*)$", ligne.rstrip("\n"))
            if m:
                entrees[m.group(1)] = (m.group(2), m.group(3))
    return entrees


def fichiers_du_cache(entrees):
    """(file, why) for each package configuration loaded and each program run."""
    for cle, (type_, valeur) in sorted(entrees.items()):
        if cle.endswith("_DIR") and type_ == "PATH" and os.path.isdir(valeur):
            nom = cle[: -len("_DIR")]
            for fichier in (f"{nom}Config.cmake", f"{nom.lower()}-config.cmake"):
                if os.path.isfile(os.path.join(valeur, fichier)):
                    yield os.path.join(valeur, fichier), cle
        elif (cle in PROGRAMMES or cle.startswith("TABULO_")) and type_ == "FILEPATH" \
                and os.path.isabs(valeur) and os.path.exists(valeur):
            yield valeur, cle


def lire_depfile(chemin):
    """The files a compiler's dependency file (make syntax) names after the
    target's colon; a space inside a name is escaped with a backslash."""
    with open(chemin, encoding="utf-8", errors="surrogateescape") as f:
        texte = f.read().replace("\\\n", " ")
    fichiers = []
    for regle in texte.splitlines():
        _, deux_points, prerequis = regle.partition(": ")
        if deux_points:
            fichiers += [m.replace("\\ ", " ") for m in re.findall(r"(?:\\ |[^\s])+", prerequis)]
    return fichiers


def construction_ninja(build, ninja):
    """(headers, link commands) from Ninja's own record of the build."""
    def lancer(*outil):
        sortie = subprocess.run([ninja, "-C", build, "-t", *outil], capture_output=True, text=True)
        if sortie.returncode != 0:
            raise SystemExit(f"ÉCHEC : ninja -t {' '.join(outil)} : {sortie.stderr.strip()}")
        return sortie.stdout

    entetes = [ligne.strip() for ligne in lancer("deps").splitlines() if ligne.startswith(" ")]
    return entetes, lancer("commands")


def construction_make(build):
    """(headers, link commands) from what a Makefile build leaves: the
    compiler's <object>.d beside each object and each target's link.txt."""
    entetes, commandes = [], []
    for dossier, _, noms in os.walk(build):
        for nom in noms:
            if nom.endswith(".o.d"):
                entetes += lire_depfile(os.path.join(dossier, nom))
            elif nom == "link.txt":
                with open(os.path.join(dossier, nom), encoding="utf-8") as f:
                    commandes.append(f.read())
    return entetes, "\n".join(commandes)


def fichiers_de_la_construction(build, entrees, exclus):
    """(file, why) for each header read and library linked, outside `exclus`."""
    generateur = entrees.get("CMAKE_GENERATOR", ("", ""))[1]
    if "Ninja" in generateur:
        entetes, commandes = construction_ninja(build, entrees.get("CMAKE_MAKE_PROGRAM", ("", "ninja"))[1])
    elif "Makefiles" in generateur:
        entetes, commandes = construction_make(build)
    else:
        raise SystemExit(f"ÉCHEC : le générateur « {generateur} » ne laisse pas de trace lisible ici ; "
                         "prenez Ninja ou Unix Makefiles")
    entetes = {os.path.normpath(e) for e in entetes if e.startswith("/")}
    bibliotheques = {os.path.normpath(mot) for mot in commandes.split()
                     if mot.startswith("/") and re.search(r"\.(so(\.[0-9.]+)?|a)$", mot)}
    dehors = lambda chemin: not any(chemin.startswith(d + os.sep) for d in exclus)
    entetes = {e for e in entetes if dehors(e)}
    if not entetes:
        raise SystemExit(f"ÉCHEC : la construction ({generateur}) n'a gardé aucun en-tête : "
                         "construisez avant de vérifier")
    for e in sorted(entetes):
        yield e, "en-tête lu par le compilateur"
    for b in sorted(b for b in bibliotheques if dehors(b)):
        yield b, "bibliothèque donnée à l'éditeur de liens"


def proprietaires_des_fichiers():
    """{path: {package}} from dpkg's own lists."""
    proprietaires = {}
    for liste in glob.glob("/var/lib/dpkg/info/*.list"):
        paquet = os.path.basename(liste)[: -len(".list")].split(":")[0]
        with open(liste, encoding="utf-8", errors="surrogateescape") as f:
            for ligne in f:
                proprietaires.setdefault(ligne.rstrip("\n"), set()).add(paquet)
    return proprietaires


def proprietaires_de(chemin, proprietaires):
    """The packages that ship `chemin`, following symbolic links (/usr/bin/c++
    is the alternatives system's, /usr/bin/g++-12 is g++-12's) and the merged
    /usr (dpkg may list /lib/... for /usr/lib/...)."""
    vus = set()
    while chemin not in vus:
        vus.add(chemin)
        for variante in (chemin, chemin[len("/usr"):] if chemin.startswith("/usr/") else "/usr" + chemin):
            if variante in proprietaires:
                return proprietaires[variante]
        if not os.path.islink(chemin):
            break
        chemin = os.path.normpath(os.path.join(os.path.dirname(chemin), os.readlink(chemin)))
    return set()


def paquets_installes():
    """{package: [[alternative, ...], ...]} and {virtual name: {provider}}."""
    sortie = subprocess.run(["dpkg-query", "-W", "-f",
                             "${db:Status-Abbrev}\t${Package}\t${Pre-Depends}\t${Depends}\t${Provides}\n"],
                            capture_output=True, text=True, check=True).stdout
    dependances, fournisseurs = {}, {}
    nom = lambda texte: re.sub(r"\(.*?\)|\[.*?\]|<.*?>|:\w+", "", texte).strip()
    for ligne in sortie.splitlines():
        etat, paquet, pre, dep, fournis = ligne.split("\t")
        if not etat.startswith("ii"):
            continue
        groupes = dependances.setdefault(paquet, [])
        for groupe in filter(None, (g.strip() for g in f"{pre},{dep}".split(","))):
            groupes.append([nom(a) for a in groupe.split("|")])
        for virtuel in filter(None, (nom(v) for v in fournis.split(","))):
            fournisseurs.setdefault(virtuel, set()).add(paquet)
    return dependances, fournisseurs


def fermeture(depart, dependances, fournisseurs):
    """Every installed package that installing `depart` brings."""
    reels = lambda n: {n} if n in dependances else fournisseurs.get(n, set())
    tires, a_voir, choix = set(), list(depart), []
    while True:
        while a_voir:
            p = a_voir.pop()
            if p in tires or p not in dependances:
                continue
            tires.add(p)
            for groupe in dependances[p]:
                if len(groupe) == 1:
                    a_voir.extend(reels(groupe[0]))
                else:
                    choix.append(groupe)
        # Choices come last: one that a package already pulled in fits is
        # made; the first still open takes its first installed alternative.
        choix = [g for g in choix if not any(reels(a) & tires for a in g)]
        if not choix:
            return tires
        premier = next((a for a in choix.pop(0) if reels(a)), None)
        if premier:
            a_voir.extend(reels(premier))


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("build")
    arguments.add_argument("--sans", action="append", default=[])
    o = arguments.parse_args()
    build = os.path.abspath(o.build)

    liste = [p for p in lire_liste(LISTE) if p not in o.sans]
    dependances, fournisseurs = paquets_installes()
    absents = [p for p in liste if p not in dependances]
    if absents:
        print(f"ÉCHEC : paquets de {NOM_LISTE} non installés : {' '.join(absents)} ; "
              "lancez scripts/dependances.sh")
        return 1
    tires = fermeture(liste, dependances, fournisseurs)

    entrees = lire_cache(build)
    fichiers = list(fichiers_du_cache(entrees))
    fichiers += fichiers_de_la_construction(build, entrees, (RACINE, build))

    proprietaires = proprietaires_des_fichiers()
    manquants, sans_paquet = {}, []
    for fichier, raison in fichiers:
        paquets = proprietaires_de(fichier, proprietaires)
        if not paquets:
            sans_paquet.append((fichier, raison))
        elif not paquets & tires:
            for p in paquets:
                manquants.setdefault(p, []).append((fichier, raison))

    # Name only what must be added: a missing package that another missing
    # one pulls in comes with it.
    a_ajouter = [p for p in sorted(manquants)
                 if not any(p != q and p in fermeture([q], dependances, fournisseurs) for q in manquants)]
    for fichier, raison in sans_paquet:
        print(f"note : {fichier} ({raison}) n'appartient à aucun paquet Debian")
    if a_ajouter:
        for p in a_ajouter:
            fichier, raison = manquants[p][0]
            autres = len(manquants[p]) - 1
            print(f"ÉCHEC : {p} fournit {fichier} ({raison})"
                  + (f" et {autres} autre(s) fichier(s)" if autres else "")
                  + f", mais n'est ni dans {NOM_LISTE} ni tiré par ses paquets.")
        print(f"Ligne(s) à ajouter à {NOM_LISTE} :")
        for p in a_ajouter:
            print(p)
        return 1
    print(f"{len(fichiers)} fichiers trouvés par la configuration et la construction : "
          f"leurs paquets sont tous dans {NOM_LISTE} ou tirés par lui ({len(tires)} paquets).")
    return 0


if __name__ == "__main__":
    sys.exit(main())
