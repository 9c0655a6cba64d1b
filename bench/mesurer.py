#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tabulo's benchmarks, side by side with a minimal Qt Widgets program built
the same way and measured in the same run. Started by mesurer.sh, which
builds the programs and provides an X server (DISPLAY) and a D-Bus session.

    mesurer.py BUILD [--lancements N] [--repos S] [--clics N] [--secondes S] [--lancement-seul]

--lancement-seul measures the launches alone (a minute or two): the main
window with and without "Grand écran", beside the minimal program.

Targets: launch to first frame <= 1.2 x the minimal program; peak memory
<= 1.25 x; idle main window < 0.5 % of one core over 30 s; answer judged
400 ms after the click within 20 ms (median of 50); game clock drift
< 0.2 s over 10 minutes."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def environnement(plateforme, **autres):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = plateforme
    env["QT_LOGGING_RULES"] = "qt.multimedia*=false"
    env.update(autres)
    return env


def lancer_une_fois(programme, plateforme, reglages=None, echelle=None):
    """Seconds from spawn to the first frame, and peak RSS in MB;
    `programme` is the command line, `reglages` the folder of the user's
    settings (a fresh one when None)."""
    with tempfile.TemporaryDirectory() as dossier, tempfile.TemporaryFile() as erreurs:
        env = environnement(plateforme, XDG_CONFIG_HOME=reglages or os.path.join(dossier, ".config"))
        if echelle:
            env["QT_SCALE_FACTOR"] = echelle
        debut = time.perf_counter()
        p = subprocess.Popen(programme, cwd=dossier, stdout=subprocess.PIPE, stderr=erreurs, env=env)
        ligne = p.stdout.readline()
        fin = time.perf_counter()
        _, statut, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(statut)
        if ligne.strip() != b"image":
            erreurs.seek(0)
            sys.exit(f"{programme}: no first frame ({ligne!r}, status {p.returncode})\n"
                     + erreurs.read().decode(errors="replace"))
        return fin - debut, usage.ru_maxrss / 1024


def lancements(build, plateforme, n):
    """The settings are the run's own. "Grand écran" is measured twice: as
    it starts on a screen it already knows (the scale of the last start
    kept in the settings, as on a classroom's PC from the second day), and
    at the first start on a screen, which measures the screen with one
    application and shows the window with a second one at its scale."""
    with tempfile.TemporaryDirectory() as connus:
        programmes = {"minimal": ([f"{build}/bin/tabulo_minimal"], connus),
                      "tabulo": ([f"{build}/bin/tabulo_lancement"], connus),
                      "grand": ([f"{build}/bin/tabulo_lancement", "--grand-ecran"], connus),
                      "grand, premier": ([f"{build}/bin/tabulo_lancement", "--grand-ecran"], None)}
        for nom, (commande, reglages) in programmes.items():  # warm the page cache
            lancer_une_fois(commande, plateforme, reglages)
        # The bare window at the scale "Grand écran" chose on this screen too:
        # it draws as many pixels.
        echelle = None
        reglages = os.path.join(connus, "Tabulo", "Tabulo.conf")
        if os.path.exists(reglages):  # none where the screen's own scale is the largest
            with open(reglages, encoding="utf-8") as f:
                for ligne in f:
                    if ligne.startswith("echelleGrandEcran="):
                        echelle = ligne.split("=", 1)[1].strip()
        programmes["minimal, grand"] = ([f"{build}/bin/tabulo_minimal"], connus)
        mesures = {nom: [] for nom in programmes}
        for _ in range(n):  # interleaved, so that load on the machine hits both
            for nom, (commande, reglages) in programmes.items():
                mesures[nom].append(lancer_une_fois(commande, plateforme, reglages,
                                                    echelle if nom == "minimal, grand" else None))
    return echelle, {nom: (statistics.median(t for t, _ in m), statistics.median(r for _, r in m))
                     for nom, m in mesures.items()}


def temps_cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        champs = f.read().rsplit(")", 1)[1].split()
    return (int(champs[11]) + int(champs[12])) / TICKS  # utime + stime


def repos(build, secondes):
    """Share of one core used by each program, idle with its window shown."""
    programmes = {"minimal": ([f"{build}/bin/tabulo_minimal"], {"TABULO_BENCH_RESTER": "1"}),
                  "tabulo": ([f"{build}/bin/tabulo"], {})}
    resultats = {}
    processus = {}
    with tempfile.TemporaryDirectory() as dossier:
        try:
            for nom, (commande, autres) in programmes.items():
                processus[nom] = subprocess.Popen(commande, cwd=dossier, stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL,
                                                  env=environnement("xcb", **autres))
            time.sleep(3)  # past start-up
            avant = {nom: (temps_cpu(p.pid), time.monotonic()) for nom, p in processus.items()}
            time.sleep(secondes)
            for nom, p in processus.items():
                cpu, t = avant[nom]
                resultats[nom] = 100 * (temps_cpu(p.pid) - cpu) / (time.monotonic() - t)
        finally:
            for p in processus.values():
                p.terminate()
                p.wait()
    return resultats


def horloge(build, clics, secondes):
    with tempfile.TemporaryDirectory() as dossier:
        sortie = subprocess.run([f"{build}/bin/tabulo_horloge", str(clics), str(secondes)],
                                cwd=dossier, capture_output=True, text=True, env=environnement("xcb"),
                                timeout=secondes + clics * 3 + 120)
    delais, horloge_, affiche = [], None, None
    for ligne in sortie.stdout.splitlines():
        mots = ligne.split()
        if mots[0] == "délai":
            delais.append(float(mots[1]))
        elif mots[0] == "horloge":
            horloge_ = (int(mots[1]), float(mots[2]), float(mots[3]))
        elif mots[0] == "affiché":
            affiche = f"{mots[1]} min {mots[2]} s"
        elif mots[0] == "erreur":
            sys.exit("tabulo_horloge: " + ligne)
    return delais, horloge_, affiche


def verdict(ok):
    return "OK" if ok else "HORS CIBLE"


def main():
    a = argparse.ArgumentParser()
    a.add_argument("build")
    a.add_argument("--lancements", type=int, default=20)
    a.add_argument("--repos", type=int, default=30)
    a.add_argument("--clics", type=int, default=50)
    a.add_argument("--secondes", type=int, default=600)
    a.add_argument("--lancement-seul", action="store_true")
    o = a.parse_args()

    print(f"Tabulo benchmarks, {time.strftime('%Y-%m-%d %H:%M')}, load average "
          f"{os.getloadavg()[0]:.2f} on {os.cpu_count()} cores, build {o.build}")
    print()
    print(f"Launch to first frame of the main window, median of {o.lancements} interleaved runs")
    print(f"{'':24}{'minimal':>12}{'Tabulo':>12}{'ratio':>8}{'target':>9}")
    for plateforme, nom in (("xcb", "Xvfb"), ("offscreen", "offscreen")):
        echelle, m = lancements(o.build, plateforme, o.lancements)
        (tm, rm), (tt, rt), (tg, _), (tp, _) = m["minimal"], m["tabulo"], m["grand"], m["grand, premier"]
        tmg = m["minimal, grand"][0]
        print(f"{'time, ' + nom:24}{tm * 1000:>9.1f} ms{tt * 1000:>9.1f} ms{tt / tm:>7.2f}x"
              f"{'<= 1.20':>9}  {verdict(tt / tm <= 1.2)}")
        print(f"{'time, ' + nom + ', grand écran':24}{tm * 1000:>9.1f} ms{tg * 1000:>9.1f} ms{tg / tm:>7.2f}x"
              f"{'<= 1.20':>9}  {verdict(tg / tm <= 1.2)}")
        print(f"{'  first start on a screen':24}{tm * 1000:>9.1f} ms{tp * 1000:>9.1f} ms{tp / tm:>7.2f}x"
              f"{'':>9}  (once per screen: the application made twice)")
        print(f"{'  both at scale ' + str(echelle or 1):24}{tmg * 1000:>9.1f} ms{tg * 1000:>9.1f} ms{tg / tmg:>7.2f}x"
              f"{'':>9}  (the bare window as large as the big screen's)")
        print(f"{'peak memory, ' + nom:24}{rm:>9.1f} MB{rt:>9.1f} MB{rt / rm:>7.2f}x"
              f"{'<= 1.25':>9}  {verdict(rt / rm <= 1.25)}")
    print()
    if o.lancement_seul:
        return

    r = repos(o.build, o.repos)
    print(f"Idle main window over {o.repos} s (Xvfb), share of one core")
    print(f"{'':24}{'minimal':>12}{'Tabulo':>12}{'target':>17}")
    print(f"{'CPU':24}{r['minimal']:>11.2f}%{r['tabulo']:>11.2f}%{'< 0.50 %':>17}  "
          f"{verdict(r['tabulo'] < 0.5)}")
    print()

    delais, h, affiche = horloge(o.build, o.clics, o.secondes)
    mediane = statistics.median(delais)
    print(f"Answer judged after a click, {len(delais)} right answers (Xvfb)")
    print(f"  median {mediane:.1f} ms, min {min(delais):.1f} ms, max {max(delais):.1f} ms; "
          f"target 400 +/- 20 ms  {verdict(abs(mediane - 400) <= 20)}")
    print(f"  (the run's first click meets the ray timer already running from the window's "
          f"opening: {delais[0]:.1f} ms)")
    tops, derive, pire = h
    print(f"Game clock over {o.secondes} s, measured on the real timer (Xvfb)")
    print(f"  {tops} ticks, clock shows {affiche}; last tick {derive:+.1f} ms from its ideal second, "
          f"worst tick {pire:+.1f} ms")
    if o.secondes >= 600:
        print(f"  drift over 10 min: {derive / 1000:+.3f} s; target < 0.2 s  "
              f"{verdict(abs(derive) < 200)}")
    else:
        extrapolee = derive * 600 / o.secondes
        print(f"  SHORTENED RUN: drift over 10 min EXTRAPOLATED linearly from {o.secondes} s: "
              f"{extrapolee / 1000:+.3f} s; target < 0.2 s  {verdict(abs(extrapolee) < 200)}")


if __name__ == "__main__":
    main()
