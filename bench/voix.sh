#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A question heard after it is shown: builds tabulo_voix_bench as the game is
# built (build-bench/, or TABULO_BENCH_BUILD) and runs it offscreen; it starts
# its own PulseAudio null sink and speech-dispatcher. Budget 300 ms from the
# question's display to its first sound. About half a minute.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${TABULO_BENCH_BUILD:-$racine/build-bench}"
. "$racine/bench/construire.sh"
construire_banc "$build" tabulo_voix_bench
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.multimedia*=false" "$build/bin/tabulo_voix_bench"
