#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keeps the licence named in every source file and script of the tree.

Each C++ file (.h, .cpp), CMake file (CMakeLists.txt, .cmake), Python or
shell script (by its extension or its #! line), the package's debian/rules
and maintainer scripts, and the manual page carry, among their first lines
and written as a comment of their own language, the line

    SPDX-License-Identifier: GPL-3.0-or-later

which tools (reuse, scancode, Debian's licensecheck) read without guessing
from the text. The files are those git tracks; in a tree without git (the
unpacked source package) those found under it, build trees left out; in
either, none under a hidden folder (the CI service's own).

    licence_spdx.py [RACINE]          lists the files without the line; fails if any
    licence_spdx.py --ajouter [RACINE] adds the line to each of them (after a #!
                                      line), then lists those it could not mend
    licence_spdx.py --essai           checks this script on a tree of its own
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

LICENCE = "GPL-3.0-or-later"
MARQUE = "SPDX-License-Identifier: " + LICENCE
# The line must stand among the first ones, where a reader and the tools
# look: after a #! line and, say, a copyright line.
LIGNES_DE_TETE = 5

# How each kind of file writes a comment.
COMMENTAIRES = {"c++": "// ", "diese": "# ", "roff": '.\\" '}
SUFFIXES = {".h": "c++", ".cpp": "c++", ".cmake": "diese", ".py": "diese", ".sh": "diese", ".6": "roff"}
# debian/ holds the packaging's sources in these folders; the others are
# what a package build leaves there.
DOSSIERS_DEBIAN = {"source", "tests", "upstream", "patches"}
SCRIPTS_DEBIAN = {"rules", "preinst", "postinst", "prerm", "postrm"}


def genre(chemin, racine):
    """The kind of comment the file takes, or None when it is not a source
    file or script."""
    relatif = chemin.relative_to(racine)
    if chemin.name == "CMakeLists.txt":
        return "diese"
    if chemin.suffix in SUFFIXES:
        return SUFFIXES[chemin.suffix]
    if relatif.parts[0] == "debian" and len(relatif.parts) == 2 and chemin.name in SCRIPTS_DEBIAN:
        return "diese"
    try:
        with open(chemin, "rb") as f:
            debut = f.readline(200)
    except OSError:
        return None
    if debut.startswith(b"#!") and any(m in debut for m in (b"sh", b"python", b"make")):
        return "diese"
    return None


def fichiers(racine):
    """The files of the tree, relative to it."""
    if (racine / ".git").exists():
        suivis = subprocess.run(["git", "ls-files", "-z"], cwd=racine, capture_output=True, check=True).stdout
        chemins = [Path(os.fsdecode(n)) for n in suivis.split(b"\0") if n]
        return [racine / c for c in chemins if not any(p.startswith(".") for p in c.parts)]
    trouves = []
    for parent, dossiers, noms in os.walk(racine):
        parent = Path(parent)
        relatif = parent.relative_to(racine)
        dossiers[:] = sorted(
            d for d in dossiers
            if not d.startswith(".") and not (parent / d / "CMakeCache.txt").exists()
            and not (relatif.parts == ("debian",) and d not in DOSSIERS_DEBIAN))
        trouves += [parent / n for n in sorted(noms)]
    return trouves


def ligne_attendue(sorte):
    return COMMENTAIRES[sorte] + MARQUE


def porte_la_licence(chemin, sorte):
    with open(chemin, encoding="utf-8", errors="replace") as f:
        tete = [f.readline().rstrip("\r\n") for _ in range(LIGNES_DE_TETE)]
    return ligne_attendue(sorte) in tete


def sans_licence(racine):
    """The source files and scripts without the line, relative to `racine`."""
    manquants = []
    for chemin in fichiers(racine):
        if chemin.is_symlink() or not chemin.is_file():
            continue
        sorte = genre(chemin, racine)
        if sorte and not porte_la_licence(chemin, sorte):
            manquants.append(chemin.relative_to(racine).as_posix())
    return sorted(manquants)


def ajouter(racine):
    """The line added to every file that lacks it: first, or after a #!
    line (or a manual page's preprocessor line, which must stay first)."""
    for relatif in sans_licence(racine):
        chemin = racine / relatif
        sorte = genre(chemin, racine)
        octets = chemin.read_bytes()
        # A file that names a licence in another form, or another licence,
        # is for a person to look at: two identifiers would contradict.
        if b"SPDX-License-Identifier" in b"".join(octets.splitlines(keepends=True)[:LIGNES_DE_TETE]):
            continue
        fin = b"\r\n" if b"\r\n" in octets.split(b"\n", 1)[0] + b"\n" else b"\n"
        lignes = octets.splitlines(keepends=True)
        rang = 1 if lignes and (lignes[0].startswith(b"#!") or lignes[0].startswith(b"'\\\"")) else 0
        lignes.insert(rang, ligne_attendue(sorte).encode() + fin)
        chemin.write_bytes(b"".join(lignes))


def essai():
    """The check run on a small tree: each file below is reported or not
    as its name says."""
    cas = {
        # name: (content, reported)
        "bon.cpp": ("// SPDX-License-Identifier: GPL-3.0-or-later\n#include <x>\n", False),
        "sans.h": ("#pragma once\n", True),
        "mauvais_commentaire.cpp": ("# SPDX-License-Identifier: GPL-3.0-or-later\n", True),
        "autre_licence.cpp": ("// SPDX-License-Identifier: MIT\n", True),
        "trop_bas.cpp": ("\n" * LIGNES_DE_TETE + "// SPDX-License-Identifier: GPL-3.0-or-later\n", True),
        "chaine.py": ('X = "SPDX-License-Identifier: GPL-3.0-or-later"\n', True),
        "script.py": ("#!/usr/bin/python3\n# SPDX-License-Identifier: GPL-3.0-or-later\n", False),
        "CMakeLists.txt": ("project(x)\n", True),
        "module.cmake": ("# SPDX-License-Identifier: GPL-3.0-or-later\n", False),
        "lanceur": ("#!/bin/sh\nexec true\n", True),
        "donnees.txt": ("CM1\r\n", False),
        "page.6": ('.\\" SPDX-License-Identifier: GPL-3.0-or-later\n.TH X 6\n', False),
        "debian/rules": ("#!/usr/bin/make -f\n%:\n\tdh $@\n", True),
        "debian/postrm": ("set -e\n", True),
        "debian/control": ("Source: x\n", False),
        "debian/tests/jeu": ("#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\n", False),
        "debian/tests/oubli": ("#!/bin/sh\ntrue\n", True),
        # What a package build leaves: never read.
        "debian/x/usr/bin/lanceur": ("#!/bin/sh\n", False),
        "debian/.debhelper/x.sh": ("true\n", False),
        "obj-x86_64-linux-gnu/moc_x.cpp": ("int x;\n", False),
    }
    with tempfile.TemporaryDirectory(prefix="tabulo-licence-") as dossier:
        racine = Path(dossier)
        for nom, (texte, _) in cas.items():
            (racine / nom).parent.mkdir(parents=True, exist_ok=True)
            (racine / nom).write_text(texte, encoding="utf-8")
        (racine / "obj-x86_64-linux-gnu/CMakeCache.txt").write_text("", encoding="utf-8")
        attendus = sorted(nom for nom, (_, signale) in cas.items() if signale)
        trouves = sans_licence(racine)
        if trouves != attendus:
            print(f"ÉCHEC : signalés {trouves}, attendus {attendus}")
            return 1
        # Mended, every one but those that name a licence already in another
        # form or another licence, which stay for a person.
        ajouter(racine)
        restants = sans_licence(racine)
        if restants != ["autre_licence.cpp", "chaine.py", "mauvais_commentaire.cpp"]:
            print(f"ÉCHEC : après --ajouter, restent {restants}")
            return 1
        lanceur = (racine / "lanceur").read_text(encoding="utf-8")
        if not lanceur.startswith("#!/bin/sh\n# " + MARQUE + "\n"):
            print(f"ÉCHEC : la ligne n'est pas après le #! : {lanceur!r}")
            return 1
    print(f"{len(cas)} cas justes")
    return 0


def main():
    arguments = sys.argv[1:]
    if arguments == ["--essai"]:
        return essai()
    mode_ajout = "--ajouter" in arguments
    autres = [a for a in arguments if a != "--ajouter"]
    racine = Path(autres[0] if autres else Path(__file__).resolve().parent.parent).resolve()
    if mode_ajout:
        ajouter(racine)
    manquants = sans_licence(racine)
    if manquants:
        print(f"{len(manquants)} fichiers sans la ligne « {MARQUE} » parmi leurs {LIGNES_DE_TETE} premières "
              f"lignes, en commentaire de leur langage :")
        print("\n".join(manquants))
        return 1
    print(f"chaque fichier source et script porte « {MARQUE} »")
    return 0


if __name__ == "__main__":
    sys.exit(main())
