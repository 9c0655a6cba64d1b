#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Tabulo with warnings as errors and runs
# the tests with ctest; arguments go to ctest, so that `-L unit` runs the
# quick ones only (README, "Running part of the suite").
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
"$racine/scripts/construire.sh" -DTABULO_WERROR=ON
cd "$racine/build"
ctest --output-on-failure --timeout 600 "$@"
