#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Tabulo and launches it. The game keeps its
# files in its working directory: here donnees/ at the top of the checkout,
# which git ignores and which is created on first use.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
"$racine/scripts/construire.sh"
mkdir -p "$racine/donnees"
cd "$racine/donnees"
exec "$racine/build/bin/tabulo"
