#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The student dialog with a register of 10,000 names: builds
# tabulo_registre_eleves as the game is built (RelWithDebInfo, in build-bench/
# or $TABULO_BENCH_BUILD) and runs it offscreen, then under a private Xvfb
# when Xvfb is installed. Arguments go to the program: [NOMS] [FOIS].
# Budget: the dialog open and painted in under 100 ms, and at most 3 times a
# plain sorted QListWidget filled with the same names in the same run. The
# script fails when a run is over budget.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${TABULO_BENCH_BUILD:-$racine/build-bench}"
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULO_BENCH=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target tabulo_registre_eleves >/dev/null
programme="$build/bin/tabulo_registre_eleves"

# The offscreen platform warns at every raise(): nothing to do with the figures.
QT_QPA_PLATFORM=offscreen "$programme" "$@" 2> >(grep -v "does not support raise" >&2)

if command -v Xvfb >/dev/null; then
  . "$racine/bench/xvfb.sh"
  xvfb_prive
  echo
  DISPLAY="$AFFICHAGE" QT_QPA_PLATFORM=xcb dbus-run-session -- "$programme" "$@"
fi
