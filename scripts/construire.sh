#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Tabulo in build/ (Release with debug info). Further
# arguments go to the configure step, as scripts/tests.sh gives
# -DTABULO_WERROR=ON.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$racine/build" --parallel "$(nproc)"
