#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the Debian packages scripts/paquet.sh made (the paquet_construction
test, which this one follows): the binary package holds exactly what
cmake --install puts plus the copyright and change log debhelper adds, no
folder of this machine is written into what it ships, its Depends come
from the libraries the program and its first-use libraries link and from
what they load at run time, and lintian (pedantic, every tag shown, on the
.dsc, the .changes and the .deb), desktop-file-validate and appstreamcli
find nothing to say against them.

Usage: paquet.py <cmake> <build folder> <packages folder>
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from paquets_construits import paquet_construit

SAUTE = 77
OUTILS = ("dpkg-deb", "lintian", "desktop-file-validate", "appstreamcli")
LINTIAN = ["lintian", "--pedantic", "--display-info"]
RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"

# What a teacher's machine needs of the package, whatever else it holds.
ATTENDUS = [
    "usr/bin/tabulo",
    "usr/bin/tabulo-lanceur",
    "usr/lib/tabulo/libtabulo_sons.so",
    "usr/lib/tabulo/libtabulo_voix.so",
    "usr/lib/tabulo/libtabulo_empreinte.so",
    "usr/lib/tabulo/libtabulo_graphique_progression.so",
    "usr/lib/tabulo/libtabulo_imprimante_systeme.so",
    "usr/share/applications/tabulo.desktop",
    *(f"usr/share/icons/hicolor/{t}x{t}/apps/tabulo.png" for t in (16, 32, 48, 64, 128, 256)),
    "usr/share/man/man6/tabulo.6.gz",
    "usr/share/man/man6/tabulo-lanceur.6.gz",
    "usr/share/doc/tabulo/LISEZMOI",
]
# What debhelper adds to what cmake --install puts.
AJOUTS_DEBIAN = {"usr/share/doc/tabulo/copyright", "usr/share/doc/tabulo/changelog.Debian.gz",
                 "usr/share/lintian/overrides/tabulo"}
# One library each first-use library brings, so that shlibdeps read them too.
# And what the program loads by name at run time: the fonts its windows and
# reports ask for, Qt's own French texts.
DEPENDANCES = ["libqt6core6", "libqt6widgets6", "libqt6multimedia6", "libqt6charts6",
               "libqt6printsupport6", "libsodium23", "libqt6texttospeech6",
               "fonts-liberation2", "qt6-translations-l10n"]


def echec(message):
    raise SystemExit("ÉCHEC : " + message)


def lancer(*commande, **options):
    return subprocess.run(commande, capture_output=True, text=True, **options)


def arbre(dossier):
    """The files and symbolic links under `dossier`, relative to it."""
    chemins = set()
    for parent, dossiers, fichiers in os.walk(dossier):
        for nom in fichiers + [d for d in dossiers if os.path.islink(os.path.join(parent, d))]:
            chemins.add(os.path.relpath(os.path.join(parent, nom), dossier))
    return chemins


def un_fichier(dossier, motif):
    trouves = glob.glob(os.path.join(dossier, motif))
    if len(trouves) != 1:
        echec(f"il faut un {motif} dans {dossier}, il y a {trouves}")
    return trouves[0]


def main():
    cmake, build, paquets = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    for outil in OUTILS:
        if not shutil.which(outil):
            print(f"{outil} manque : test sauté (scripts/dependances.sh l'installe)")
            return SAUTE
    paquet = paquet_construit(paquets)
    if paquet is None:
        return SAUTE
    dsc, changes = un_fichier(paquets, "tabulo_*.dsc"), un_fichier(paquets, "tabulo_*_amd64.changes")

    with tempfile.TemporaryDirectory(prefix="tabulo-paquet-") as temporaire:
        installe, contenu = os.path.join(temporaire, "installe"), os.path.join(temporaire, "paquet")
        fait = lancer(cmake, "--install", build, "--prefix", "/usr",
                      env=dict(os.environ, DESTDIR=installe))
        if fait.returncode != 0:
            echec("cmake --install échoue :\n" + fait.stderr)
        if lancer("dpkg-deb", "-x", paquet, contenu).returncode != 0:
            echec("dpkg-deb -x échoue")

        dans_paquet, installes = arbre(contenu), arbre(installe) | AJOUTS_DEBIAN
        if dans_paquet != installes:
            echec(f"le paquet et cmake --install diffèrent : en plus dans le paquet "
                  f"{sorted(dans_paquet - installes)}, en moins {sorted(installes - dans_paquet)}")
        manquants = [a for a in ATTENDUS if a not in dans_paquet]
        if manquants:
            echec(f"manquent au paquet : {manquants}")
        for programme in ("usr/bin/tabulo", "usr/bin/tabulo-lanceur"):
            if not os.access(os.path.join(contenu, programme), os.X_OK):
                echec(f"{programme} n'est pas exécutable")

        # The program finds its libraries from its own folder: the folders
        # it was built in must not appear in anything shipped, as UTF-8 or
        # as the UTF-16 of a Qt string.
        arbres_paquet = [os.path.dirname(d) for d in glob.glob(os.path.join(paquets, "tabulo-*", "debian"))]
        for dossier in {build, RACINE, *arbres_paquet}:
            motifs = (dossier.encode(), dossier.encode("utf-16-le"))
            for chemin in sorted(dans_paquet):
                complet = os.path.join(contenu, chemin)
                if os.path.islink(complet):
                    continue
                with open(complet, "rb") as f:
                    octets = f.read()
                if any(m in octets for m in motifs):
                    echec(f"{chemin} contient le dossier {dossier}")

        champs = lancer("dpkg-deb", "-f", paquet, "Depends", "Maintainer", "Description").stdout
        depends = champs.partition("Depends:")[2].splitlines()[0]
        noms = {partie.split()[0] for partie in depends.split(",") if partie.strip()}
        absentes = [d for d in DEPENDANCES if d not in noms]
        if absentes:
            echec(f"Depends sans {absentes} : {depends}")
        if "Maintainer: " not in champs or "multiplication" not in champs \
                or "Tabulo est un jeu" not in champs or "Tabulo is a French game" not in champs:
            echec(f"champs de contrôle incomplets :\n{champs}")

        desktop = os.path.join(contenu, "usr/share/applications/tabulo.desktop")
        metainfos = [c for c in dans_paquet if c.startswith("usr/share/metainfo/")]
        if len(metainfos) != 1:
            echec(f"il faut un fichier metainfo, il y a {metainfos}")
        metainfo = os.path.join(contenu, metainfos[0])
        verifier_metainfo(metainfo)

        erreurs = 0
        # Every tag at every level fails, but one this package overrides
        # with its reason (debian/*lintian-overrides).
        for commande in ([*LINTIAN, "--fail-on", "error,warning,info,pedantic", dsc, changes, paquet],
                         ["desktop-file-validate", desktop],
                         ["appstreamcli", "validate", "--no-net", metainfo]):
            fait = lancer(*commande)
            print("$ " + " ".join(os.path.basename(c) if c.startswith((temporaire, paquets)) else c
                                  for c in commande))
            print((fait.stdout + fait.stderr).strip() or "(rien à signaler)")
            if fait.returncode != 0:
                print(f"ÉCHEC : {commande[0]} sort avec le code {fait.returncode}")
                erreurs += 1
        if erreurs:
            return 1
    print(f"{os.path.basename(paquet)} : {len(dans_paquet)} fichiers, Depends: {depends}")
    return 0


def verifier_metainfo(chemin):
    """What software centres show: the French summary, the licence, no address that
    cannot answer (the project has no site), and the menu entry the
    component starts."""
    racine = ET.parse(chemin).getroot()
    resumes = {r.get(XML_LANG): r.text for r in racine.findall("summary")}
    if not resumes.get("fr"):
        echec(f"pas de résumé en français dans {chemin}")
    adresses = [e.text for e in racine.iter() if e.text and "example." in e.text and "://" in e.text]
    if adresses:
        echec(f"adresses qui ne répondent pas dans {chemin} : {adresses}")
    if racine.findtext("project_license") != "GPL-3.0-or-later":
        echec(f"{chemin} ne nomme pas la licence GPL-3.0-or-later")
    lanceurs = [l.text for l in racine.findall("launchable[@type='desktop-id']")]
    if lanceurs != ["tabulo.desktop"]:
        echec(f"le metainfo lance {lanceurs} au lieu de tabulo.desktop")


if __name__ == "__main__":
    sys.exit(main())
