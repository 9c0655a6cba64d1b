#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The package removed and purged by apt, as on a school PC: apt remove
takes the program away and keeps the system-wide password that
`tabulo --mot-de-passe-systeme` wrote (/etc/xdg/Tabulo/Tabulo.conf, which no
package ships) and the classes' data; apt purge then takes the password
away, its folder too, and still keeps the data.

As root, in a mount namespace of its own with a fresh tmpfs over /etc/xdg,
so that the machine's own system-wide settings are never touched. The
package's state is left as it was found: installed again at the end when it
was installed before. Exits 77 (skipped) when not root or when no mount
namespace can be made.

Usage: retrait.py <packages folder>
"""

import os
import subprocess
import sys
import tempfile

from paquets_construits import paquet_construit

SAUTE = 77
FICHIER = "/etc/xdg/Tabulo/Tabulo.conf"
MOT_DE_PASSE = "Craie 2024 !\n"


def echec(message):
    raise SystemExit("ÉCHEC : " + message)


def apt(*arguments):
    fait = subprocess.run(["apt-get", "-y", "-q", *arguments],
                          env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"),
                          capture_output=True, text=True)
    if fait.returncode != 0:
        echec(f"apt-get {' '.join(arguments)} : {fait.stdout[-2000:]}{fait.stderr}")


def installe():
    etat = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "tabulo"], capture_output=True, text=True)
    return etat.stdout.strip()


def dans_l_espace(deb):
    subprocess.run(["mount", "-t", "tmpfs", "tmpfs", "/etc/xdg"], check=True)
    avant = installe()
    donnees = tempfile.mkdtemp(prefix="tabulo-retrait-")
    try:
        classes = os.path.join(donnees, "CLASSES.txt")
        with open(classes, "wb") as f:
            f.write(b"CM1\r\n")

        apt("install", deb)
        fait = subprocess.run(["/usr/bin/tabulo", "--mot-de-passe-systeme"], input=MOT_DE_PASSE * 2,
                              capture_output=True, text=True)
        if fait.returncode != 0 or not os.path.isfile(FICHIER):
            echec(f"le mot de passe système n'est pas écrit : {fait.stderr}")
        with open(FICHIER, "rb") as f:
            empreinte = f.read()

        apt("remove", "tabulo")
        if os.path.exists("/usr/bin/tabulo") or installe() != "deinstall ok config-files":
            echec(f"apt remove laisse le programme : {installe()}")
        if not os.path.isfile(FICHIER) or open(FICHIER, "rb").read() != empreinte:
            echec(f"apt remove touche à {FICHIER}")

        apt("purge", "tabulo")
        if installe().endswith("installed") or os.path.exists(os.path.dirname(FICHIER)):
            echec(f"apt purge laisse {os.listdir(os.path.dirname(FICHIER))} : {installe()}")
        if open(classes, "rb").read() != b"CM1\r\n":
            echec("les données de la classe ont changé")
        print(f"apt remove garde {FICHIER}, apt purge l'enlève ; les données restent")
    finally:
        if avant.endswith("ok installed"):
            apt("install", deb)
        for nom in os.listdir(donnees):
            os.remove(os.path.join(donnees, nom))
        os.rmdir(donnees)


def main():
    paquets = os.path.abspath(sys.argv[1])
    if "--dans-l-espace" in sys.argv:
        dans_l_espace(sys.argv[2])
        return 0
    if os.geteuid() != 0:
        print("apt remove et apt purge sont à root : test sauté")
        return SAUTE
    essai = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"], capture_output=True)
    if essai.returncode != 0:
        print("pas d'espace de montage ici :", essai.stderr.decode())
        return SAUTE
    paquet = paquet_construit(paquets)
    if paquet is None:
        return SAUTE
    return subprocess.run(["unshare", "--mount", "--propagation", "private", sys.executable,
                           os.path.abspath(__file__), "--dans-l-espace", paquet]).returncode


if __name__ == "__main__":
    sys.exit(main())
