#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the installed package's tests (debian/tests) as a distribution's CI
does, with autopkgtest, on the source and binary packages scripts/paquet.sh
made: the `null` runner, which installs the package and what the tests
depend on on this very machine, and so needs root. Every test must pass;
one that autopkgtest skips must be one the package allows to be skipped,
and the reason is printed. The summary and each test's log are kept in
<packages folder>/autopkgtest/.

Usage: autopkgtest.py <packages folder>
"""

import glob
import os
import shutil
import subprocess
import sys

from paquets_construits import paquet_construit

SAUTE = 77
TESTS = {"ligne-de-commande", "paquet-installe", "partie", "mot-de-passe-systeme"}
# Those debian/tests/control marks skippable: the system-wide password needs a
# mount namespace, which some containers refuse.
SAUTABLES = {"mot-de-passe-systeme"}


def main():
    paquets = os.path.abspath(sys.argv[1])
    if not shutil.which("autopkgtest"):
        print("autopkgtest manque : test sauté (scripts/dependances.sh l'installe)")
        return SAUTE
    if os.geteuid() != 0:
        print("le lanceur null d'autopkgtest installe le paquet sur cette machine, ce que root seul peut : "
              "test sauté")
        return SAUTE
    deb = paquet_construit(paquets)
    if deb is None:
        return SAUTE
    dsc = glob.glob(os.path.join(paquets, "tabulo_*.dsc"))
    if len(dsc) != 1:
        raise SystemExit(f"ÉCHEC : il faut un .dsc dans {paquets} : {dsc}")
    sorties = os.path.join(paquets, "autopkgtest")
    shutil.rmtree(sorties, ignore_errors=True)
    fait = subprocess.run(["autopkgtest", "--no-built-binaries", "--output-dir", sorties, dsc[0], deb,
                           "--", "null"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(fait.stdout[-6000:])
    try:
        with open(os.path.join(sorties, "summary"), encoding="utf-8") as f:
            resume = f.read()
    except FileNotFoundError:
        raise SystemExit(f"ÉCHEC : autopkgtest sort avec le code {fait.returncode} sans résumé")
    print("Résumé :\n" + resume)
    resultats = {}
    for ligne in resume.splitlines():
        nom, _, reste = ligne.partition(" ")
        resultats[nom] = reste.split()[0] if reste.split() else ""
    if set(resultats) != TESTS:
        raise SystemExit(f"ÉCHEC : tests lancés {sorted(resultats)}, attendus {sorted(TESTS)}")
    manques = {n: r for n, r in resultats.items() if r != "PASS" and not (r == "SKIP" and n in SAUTABLES)}
    if manques:
        raise SystemExit(f"ÉCHEC : {manques}")
    # 0: all passed; 2: some skipped, which the summary says.
    if fait.returncode not in (0, 2):
        raise SystemExit(f"ÉCHEC : autopkgtest sort avec le code {fait.returncode}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
