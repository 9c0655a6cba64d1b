#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keeps every identifier of the C++ and Python sources in ASCII.

moc, ctags, cppcheck and most editors' indexers misread accented identifiers,
so names are written without their accents (NbRéponses -> NbReponses) while
strings and comments keep them. Control names given to setObjectName() and
looked up by tests are names too and follow the same rule.

    identifiants_ascii.py            lists the accented identifiers; fails if any
    identifiants_ascii.py --corriger rewrites them, after checking that no two
                                     names become one
"""

import io
import re
import subprocess
import sys
import tokenize
import unicodedata
from pathlib import Path

RACINE = Path(__file__).resolve().parent.parent
SOURCES_CPP = (".cpp", ".h")
SOURCES_PY = (".py",)

# Prefixes of control names: a string holding only such a name is a name, not a text.
PREFIXES_CONTROLES = ("lbl", "cmd", "mnu", "txt", "lst", "frm")
NOM_SEUL = re.compile(r"^[^\W\d]\w*(%\d)?$")


def sans_accents(mot):
    mot = mot.replace("œ", "oe").replace("Œ", "OE").replace("æ", "ae").replace("Æ", "AE")
    decompose = unicodedata.normalize("NFD", mot)
    return "".join(c for c in decompose if not unicodedata.combining(c))


def ascii(mot):
    return all(ord(c) < 128 for c in mot)


def morceaux_cpp(texte):
    """Yields (kind, text) pieces: 'id', 'str', 'autre'. Comments and char literals are 'autre'."""
    i, n = 0, len(texte)
    debut_autre = 0

    def autre_jusqua(j):
        return ("autre", texte[debut_autre:j])

    while i < n:
        c = texte[i]
        if texte.startswith("//", i):
            j = texte.find("\n", i)
            i = n if j < 0 else j
        elif texte.startswith("/*", i):
            j = texte.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == "R" and texte.startswith('R"', i) and (i == 0 or not (texte[i - 1].isalnum() or texte[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', texte[i:])
            fin = texte.find(")" + m.group(1) + '"', i)
            i = fin + len(m.group(1)) + 2
        elif c == "'":
            j = i + 1
            while texte[j] != "'":
                j += 2 if texte[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            yield autre_jusqua(i)
            j = i + 1
            while texte[j] != '"':
                j += 2 if texte[j] == "\\" else 1
            yield ("str", texte[i:j + 1])
            i = j + 1
            debut_autre = i
        elif c.isalpha() or c == "_":
            j = i
            while j < n and (texte[j].isalnum() or texte[j] == "_"):
                j += 1
            yield autre_jusqua(i)
            yield ("id", texte[i:j])
            i = j
            debut_autre = i
        elif c.isdigit():
            j = i
            while j < n and (texte[j].isalnum() or texte[j] in "._'" or (texte[j] in "+-" and texte[j - 1] in "eEpP")):
                j += 1
            i = j
        else:
            i += 1
    yield autre_jusqua(n)


def nom_de_controle(contenu):
    if ascii(contenu) or not NOM_SEUL.match(contenu):
        return False
    return contenu.startswith(PREFIXES_CONTROLES) or contenu in ("RépJ", "TotalRép", "NbRépJustes")


# QFETCH(type, nom) turns the variable's name into the column's: the string
# given to addColumn or QTEST is an identifier too.
COLONNE = re.compile(r'(?:addColumn<[^;]*?>\(|QTEST\([^;]*?,\s*)$')


def reecrire_cpp(texte, noms):
    sortie = []
    for sorte, morceau in morceaux_cpp(texte):
        if sorte == "id" and not ascii(morceau):
            noms.setdefault(morceau, sans_accents(morceau))
            sortie.append(sans_accents(morceau))
        elif sorte == "str" and (nom_de_controle(morceau[1:-1])
                                 or (not ascii(morceau) and COLONNE.search("".join(sortie[-3:])))):
            noms.setdefault(morceau[1:-1], sans_accents(morceau[1:-1]))
            sortie.append(sans_accents(morceau))
        else:
            sortie.append(morceau)
    return "".join(sortie)


def reecrire_py(texte, noms):
    lignes = texte.splitlines(keepends=True)
    remplacements = []
    for jeton in tokenize.generate_tokens(io.StringIO(texte).readline):
        if jeton.type == tokenize.NAME and not ascii(jeton.string):
            remplacements.append((jeton.start, jeton.end, jeton.string))
        elif jeton.type == tokenize.STRING and jeton.string[:1] in "fF" and not ascii(jeton.string):
            # Before Python 3.12 an f-string is one token: its {fields} are read here.
            (l, c), s = jeton.start, jeton.string
            for champ in re.finditer(r"\{([^{}]*)\}", s):
                for nom in re.finditer(r"('[^']*')|([^\W\d]\w*)", champ.group(1)):
                    if nom.group(2) and not ascii(nom.group(2)) and "\n" not in s:
                        debut = c + champ.start(1) + nom.start(2)
                        remplacements.append(((l, debut), (l, debut + len(nom.group(2))), nom.group(2)))
    for (l1, c1), (_, c2), mot in reversed(remplacements):
        ligne = lignes[l1 - 1]
        lignes[l1 - 1] = ligne[:c1] + sans_accents(mot) + ligne[c2:]
        noms.setdefault(mot, sans_accents(mot))
    return "".join(lignes)


def identifiants_ascii_existants(fichiers):
    existants = set()
    for f in fichiers:
        texte = f.read_text(encoding="utf-8")
        if f.suffix in SOURCES_CPP:
            existants.update(m for s, m in morceaux_cpp(texte) if s == "id" and ascii(m))
        else:
            existants.update(j.string for j in tokenize.generate_tokens(io.StringIO(texte).readline)
                             if j.type == tokenize.NAME and ascii(j.string))
    return existants


def sources():
    """The tracked files, or, outside a git checkout (an unpacked source
    package, which may lie inside another checkout's build tree), every
    file but the build trees (a package build's is obj-<triplet>)."""
    try:
        if not (RACINE / ".git").exists():
            raise OSError
        suivis = subprocess.run(["git", "ls-files"], cwd=RACINE, capture_output=True, text=True, check=True).stdout
        return [RACINE / f for f in suivis.splitlines()]
    except (OSError, subprocess.CalledProcessError):
        return [f for f in RACINE.rglob("*")
                if f.is_file() and not any(p.startswith(("build", "obj-", ".")) for p in f.relative_to(RACINE).parts)]


def main():
    corriger = "--corriger" in sys.argv[1:]
    fichiers = [f for f in sources() if f.suffix in SOURCES_CPP + SOURCES_PY]

    noms = {}
    nouveaux = {}
    for f in fichiers:
        texte = f.read_text(encoding="utf-8")
        reecrit = reecrire_cpp(texte, noms) if f.suffix in SOURCES_CPP else reecrire_py(texte, noms)
        if reecrit != texte:
            nouveaux[f] = reecrit

    if not noms:
        print("Tous les identifiants sont en ASCII.")
        return 0

    # Two names that become one, or a name that becomes one already in use:
    # either would silently change what the code refers to.
    par_ascii = {}
    for avant, apres in noms.items():
        par_ascii.setdefault(apres, []).append(avant)
    existants = identifiants_ascii_existants(fichiers)
    collisions = {a: v for a, v in par_ascii.items() if len(v) > 1 or a in existants}

    for avant, apres in sorted(noms.items()):
        print(f"{avant} -> {apres}")
    if collisions:
        print("\nCollisions :", file=sys.stderr)
        for apres, avants in sorted(collisions.items()):
            deja = " (déjà utilisé)" if apres in existants else ""
            print(f"  {apres}{deja} <- {', '.join(avants)}", file=sys.stderr)

    if not corriger:
        print(f"\n{len(noms)} identifiants accentués dans {len(nouveaux)} fichiers.", file=sys.stderr)
        return 1
    if collisions and "--malgre-collisions" not in sys.argv[1:]:
        return 1
    for f, texte in nouveaux.items():
        f.write_text(texte, encoding="utf-8")
    print(f"\n{len(nouveaux)} fichiers réécrits.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
