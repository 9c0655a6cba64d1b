#!/usr/bin/env bash
# Installs what is missing, builds Tabulo and runs every test with ctest.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
"$racine/scripts/construire.sh"
cd "$racine/build"
ctest --output-on-failure --timeout 600 "$@"
