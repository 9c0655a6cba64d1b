#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmark programs as the game is built (RelWithDebInfo) in
# build-bench/, starts a private Xvfb and a D-Bus session, and prints every
# figure beside the minimal Qt program's. About 13 minutes, 10 of them for the
# game clock; options go to mesurer.py, e.g. --secondes 60 for a shortened
# clock run (its 10-minute drift is then extrapolated, and says so), or
# --lancement-seul for the launch figures alone, in a minute or two.
# TABULO_BENCH_BUILD names another build tree, e.g. a developer's build/,
# which keeps its own settings and its tests.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${TABULO_BENCH_BUILD:-$racine/build-bench}"
. "$racine/bench/construire.sh"
construire_banc "$build" tabulo tabulo_minimal tabulo_lancement tabulo_horloge

. "$racine/bench/xvfb.sh"
xvfb_prive
DISPLAY="$AFFICHAGE" dbus-run-session -- /usr/bin/python3 "$racine/bench/mesurer.py" "$build" "$@"
