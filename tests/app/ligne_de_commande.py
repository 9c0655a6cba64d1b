#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Guards tabulo's command line, run as the program is, without a display:
--help and --version answer in French on the terminal, --version naming the
licence, a wrong option is named, --mot-de-passe-systeme refuses anyone but root, and the game started
with Qt's own -platform option removes the temporary file a killed rewrite
left in its folder, and only that: the folder it starts in, or the one
--dossier names from elsewhere. A --dossier that does not exist is said, and
not created.

With --racine, as root: in a mount namespace of its own, with a fresh
tmpfs over Qt's system settings folder (/etc/xdg), so that the machine's own
is never touched, the option writes the hash there (mode 0644 in a 0755
folder, whatever root's umask), readable but not writable by nobody, and
refuses an empty or mistyped password without writing; --dossier-systeme
writes the class folder beside it, where the game and the launcher find it. Exits 77 (skipped)
when not root or when no mount namespace can be made.

Usage: ligne_de_commande.py <tabulo> [--racine]
"""

import os
import select
import shutil
import stat
import subprocess
import sys
import tempfile
import time

NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
FICHIER = "/etc/xdg/Tabulo/Tabulo.conf"


def lancer(commande, entree=None, en_nobody=False):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    if en_nobody and os.geteuid() == 0:
        commande = NOBODY + commande
    return subprocess.run(commande, input=entree, capture_output=True, text=True, env=env, timeout=60,
                          cwd="/tmp")


def verifier(condition, message):
    if not condition:
        print("ÉCHEC :", message)
        sys.exit(1)


def sans_racine(tabulo):
    aide = lancer([tabulo, "--help"])
    verifier(aide.returncode == 0, f"--help: {aide.returncode} {aide.stderr}")
    for attendu in ("Utilisation", "Afficher cette aide.", "--mot-de-passe-systeme", "administrateur",
                    "--dossier <chemin>", "dossier partagé"):
        verifier(attendu in aide.stdout, f"--help lacks {attendu!r}:\n{aide.stdout}")

    for option in ("--version", "-v"):
        version = lancer([tabulo, option])
        verifier(version.returncode == 0 and version.stdout.startswith("Tabulo ")
                 and "GPL-3.0-or-later" in version.stdout and "logiciel libre" in version.stdout,
                 f"{option}: {version.stdout}")

    faute = lancer([tabulo, "--mot-de-passe-sytseme"])
    verifier(faute.returncode != 0 and "mot-de-passe-sytseme" in faute.stderr
             and "inconnue" in faute.stderr, f"a wrong option: {faute.returncode} {faute.stderr}")

    avant = os.path.exists(FICHIER) and open(FICHIER, "rb").read()
    refus = lancer([tabulo, "--mot-de-passe-systeme"], "Craie\nCraie\n", en_nobody=True)
    verifier(refus.returncode == 1 and "administrateur" in refus.stderr,
             f"not root: {refus.returncode} {refus.stderr}")
    verifier((os.path.exists(FICHIER) and open(FICHIER, "rb").read()) == avant, "not root, and the file changed")

    for par_option in (False, True):
        demarrage(tabulo, par_option)

    absent = os.path.join(tempfile.gettempdir(), "tabulo-dossier-absent")
    shutil.rmtree(absent, ignore_errors=True)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
    # The Erreur box waits for its OK: the message on the terminal is enough.
    jeu = subprocess.Popen([tabulo, "-platform", "offscreen", "--dossier", absent], cwd="/tmp", env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    ligne = ""
    try:
        limite = time.monotonic() + 30
        while absent not in ligne and time.monotonic() < limite:
            pret, _, _ = select.select([jeu.stderr], [], [], max(0.0, limite - time.monotonic()))
            ligne = jeu.stderr.readline() if pret else ""
            if pret and not ligne:
                break  # the program ended
    finally:
        jeu.kill()
        jeu.wait(timeout=30)
    verifier(absent in ligne and "n'existe pas" in ligne, f"a missing --dossier: {ligne!r}")
    verifier(not os.path.exists(absent), "a missing --dossier was created")


def demarrage(tabulo, par_option):
    dossier = tempfile.mkdtemp(prefix="tabulo-demarrage-")
    try:
        abandonne = os.path.join(dossier, ".Tabulo-abandonne.tmp")
        with open(abandonne, "wb") as f:
            f.write(b"CM1\r\nC")
        # Left an hour ago: no copy on any PC can still be writing it.
        os.utime(abandonne, (time.time() - 3600, time.time() - 3600))
        with open(os.path.join(dossier, "CLASSES.txt"), "wb") as f:
            f.write(b"CM1\r\n")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        commande = [tabulo, "-platform", "offscreen"] + (["--dossier", dossier] if par_option else [])
        jeu = subprocess.Popen(commande, cwd="/tmp" if par_option else dossier, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        limite = time.monotonic() + 30
        while os.path.exists(abandonne) and jeu.poll() is None and time.monotonic() < limite:
            time.sleep(0.05)
        parti = not os.path.exists(abandonne)
        encore = jeu.poll() is None
        jeu.terminate()
        jeu.wait(timeout=30)
        verifier(encore, f"the game did not start: {jeu.stderr.read().decode()}")
        verifier(parti, "the temporary file a killed rewrite left is still there")
        verifier(sorted(os.listdir(dossier)) == ["CLASSES.txt"]
                 and open(os.path.join(dossier, "CLASSES.txt"), "rb").read() == b"CM1\r\n",
                 f"the folder holds {os.listdir(dossier)}")
    finally:
        shutil.rmtree(dossier)


def racine(tabulo):
    # Inside the namespace: the machine's /etc/xdg is hidden by a tmpfs.
    subprocess.run(["mount", "-t", "tmpfs", "tmpfs", "/etc/xdg"], check=True)
    os.umask(0o077)
    for entree, message in (("\n\n", "empty"), ("Craie\nCraie \n", "mistyped")):
        refus = lancer([tabulo, "--mot-de-passe-systeme"], entree)
        verifier(refus.returncode == 1 and not os.path.exists(FICHIER),
                 f"{message} password: {refus.returncode} {refus.stderr}")

    fait = lancer([tabulo, "--mot-de-passe-systeme"], "Craie 2024 !\nCraie 2024 !\n")
    verifier(fait.returncode == 0, f"root: {fait.returncode} {fait.stderr}")
    etat = os.stat(FICHIER)
    verifier(stat.S_IMODE(etat.st_mode) == 0o644 and etat.st_uid == 0, f"file mode {oct(etat.st_mode)}")
    verifier(stat.S_IMODE(os.stat(os.path.dirname(FICHIER)).st_mode) == 0o755, "folder mode")
    contenu = open(FICHIER).read()
    verifier("empreinteMotDePasse=" in contenu and "$argon2id$" in contenu and "Craie" not in contenu,
             f"content: {contenu}")

    lecture = subprocess.run(NOBODY + ["cat", FICHIER], capture_output=True)
    verifier(lecture.returncode == 0, "nobody cannot read it")
    ecriture = subprocess.run(NOBODY + ["sh", "-c", f"echo x >> {FICHIER}"], capture_output=True)
    verifier(ecriture.returncode != 0 and open(FICHIER).read() == contenu, "nobody can write it")

    dossier_systeme(tabulo, contenu)


def dossier_systeme(tabulo, empreinte):
    """The class folder set for every account beside the password: kept with
    it, read by the game started anywhere without --dossier, and by the
    launcher, which then makes no ~/Tabulo."""
    classe = tempfile.mkdtemp(prefix="tabulo-classe-")
    maison = tempfile.mkdtemp(prefix="tabulo-maison-")
    try:
        refus = lancer([tabulo, "--dossier-systeme", classe + "-absent"])
        verifier(refus.returncode == 1 and "n'existe pas" in refus.stderr, f"a missing folder: {refus.stderr}")
        fait = lancer([tabulo, "--dossier-systeme", classe])
        verifier(fait.returncode == 0, f"--dossier-systeme: {fait.returncode} {fait.stderr}")
        contenu = open(FICHIER).read()
        hache = next(ligne for ligne in empreinte.splitlines() if ligne.startswith("empreinteMotDePasse="))
        verifier("dossier=" + classe in contenu and hache in contenu, f"content: {contenu}")
        verifier(stat.S_IMODE(os.stat(FICHIER).st_mode) == 0o644, "file mode")
        lanceur = os.path.join(os.path.dirname(tabulo), "tabulo-lanceur")
        for commande, nom in (([tabulo], "tabulo"), ([lanceur], "tabulo-lanceur")):
            if nom == "tabulo-lanceur" and not os.path.exists(lanceur):
                continue
            abandonne = os.path.join(classe, ".Tabulo-abandonne.tmp")
            with open(abandonne, "wb") as f:
                f.write(b"C")
            os.utime(abandonne, (time.time() - 3600, time.time() - 3600))
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM", "TABULO_DOSSIER")}
            env["HOME"] = maison
            jeu = subprocess.Popen(commande + ["-platform", "offscreen"], cwd="/tmp", env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            limite = time.monotonic() + 30
            while os.path.exists(abandonne) and jeu.poll() is None and time.monotonic() < limite:
                time.sleep(0.05)
            parti = not os.path.exists(abandonne)
            jeu.terminate()
            jeu.wait(timeout=30)
            verifier(parti, f"{nom} did not start in the folder set for every account")
            verifier(not os.path.exists(os.path.join(maison, "Tabulo")), f"{nom} made ~/Tabulo")
        lancer([tabulo, "--dossier-systeme", ""])
        verifier("dossier=" not in open(FICHIER).read(), "an empty --dossier-systeme left the folder")
    finally:
        shutil.rmtree(classe, ignore_errors=True)
        shutil.rmtree(maison, ignore_errors=True)


def main():
    tabulo = os.path.abspath(sys.argv[1])
    if "--dans-l-espace" in sys.argv:
        racine(tabulo)
        return
    if "--racine" not in sys.argv:
        sans_racine(tabulo)
        return
    if os.geteuid() != 0:
        print("needs root: the system-wide password is root's to set")
        sys.exit(77)
    essai = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"], capture_output=True)
    if essai.returncode != 0:
        print("no mount namespace here:", essai.stderr.decode())
        sys.exit(77)
    sys.exit(subprocess.run(["unshare", "--mount", "--propagation", "private", sys.executable,
                             os.path.abspath(__file__), tabulo, "--dans-l-espace"]).returncode)


if __name__ == "__main__":
    main()
