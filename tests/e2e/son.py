# SPDX-License-Identifier: GPL-3.0-or-later
"""A sound server of the test's own for the end-to-end runs: PulseAudio with
a null sink in a private folder, what the program plays recorded from the
sink's monitor, and the bursts of sound counted in the recording."""

import array
import os
import shutil
import subprocess
import sys
import tempfile
import time

FREQUENCE = 22050


class ServeurSon:
    """Started on entering the `with` block; `environnement` is what a
    program needs to play into it. `None` from demarrer() when no server can
    start here, with the reason printed."""

    def __init__(self):
        self.dossier = self.serveur = self.parec = None

    def demarrer(self):
        for outil in ("pulseaudio", "parec"):
            if not shutil.which(outil):
                print(f"{outil} manque : test sauté")
                return None
        self.dossier = tempfile.mkdtemp(prefix="tabulo-son-")
        socket = os.path.join(self.dossier, "native")
        env = dict(os.environ, PULSE_RUNTIME_PATH=self.dossier, HOME=self.dossier)
        env.pop("PULSE_SERVER", None)
        with open(os.path.join(self.dossier, "pulseaudio.log"), "wb") as journal:
            self.serveur = subprocess.Popen(
                ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                 "-L", "module-null-sink sink_name=nul",
                 "-L", f"module-native-protocol-unix socket={socket}"],
                env=env, stdout=subprocess.DEVNULL, stderr=journal)
        fin = time.monotonic() + 10
        while not os.path.exists(socket) and time.monotonic() < fin and self.serveur.poll() is None:
            time.sleep(0.05)
        if not os.path.exists(socket):
            with open(os.path.join(self.dossier, "pulseaudio.log"), errors="replace") as journal:
                print("pulseaudio ne démarre pas : test sauté\n" + journal.read())
            self.arreter()
            return None
        self.adresse = "unix:" + socket
        return {"PULSE_SERVER": self.adresse}

    def enregistrer(self):
        self.fichier = os.path.join(self.dossier, "monitor.raw")
        with open(self.fichier, "wb") as sortie:
            self.parec = subprocess.Popen(
                ["parec", "-d", "nul.monitor", "--raw", "--format=s16le", f"--rate={FREQUENCE}",
                 "--channels=1", "--latency-msec=20"],
                env=dict(os.environ, PULSE_SERVER=self.adresse), stdout=sortie, stderr=subprocess.DEVNULL)
        fin = time.monotonic() + 5
        while os.path.getsize(self.fichier) == 0 and time.monotonic() < fin:
            time.sleep(0.02)
        self.debut = time.monotonic()

    def arreter_enregistrement(self):
        """The recording's bursts, as (start, end) in seconds from the
        moment recording began."""
        arreter(self.parec)
        self.parec = None
        echantillons = array.array("h")
        with open(self.fichier, "rb") as f:
            echantillons.frombytes(f.read())
        if sys.byteorder != "little":
            echantillons.byteswap()
        return salves(echantillons)

    def arreter(self):
        if self.parec:
            arreter(self.parec)
        if self.serveur:
            arreter(self.serveur)
        if self.dossier:
            shutil.rmtree(self.dossier, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.arreter()
        return False


def arreter(processus):
    processus.terminate()
    try:
        processus.wait(timeout=5)
    except subprocess.TimeoutExpired:
        processus.kill()
        processus.wait()


def salves(echantillons, silence_min=0.06):
    """Stretches of 10 ms frames louder than -40 dBFS; gaps shorter than
    `silence_min` s are a clip's own notes, blips under 50 ms are dropped."""
    trame = FREQUENCE // 100
    trouvees = []
    fin_derniere = -1.0
    seuil = (0.01 * 32768) ** 2 * trame
    for debut in range(0, len(echantillons) - trame + 1, trame):
        morceau = echantillons[debut:debut + trame]
        if sum(v * v for v in morceau) < seuil:
            continue
        t = debut / FREQUENCE
        if trouvees and t - fin_derniere < silence_min:
            trouvees[-1][1] = t + 0.01
        else:
            trouvees.append([t, t + 0.01])
        fin_derniere = t + 0.01
    return [(a, b) for a, b in trouvees if b - a >= 0.05]
