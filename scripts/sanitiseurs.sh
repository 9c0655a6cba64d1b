#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tabulo with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitiseurs/ (TABULO_SANITISEURS) and runs every test with it: a
# memory error, a leak or undefined behaviour fails the test that met it.
# Arguments go to ctest (-R, -j...). The sanitizers' run-time libraries come
# with g++ (libasan, libubsan); they are installed here when missing.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$racine/build-sanitiseurs"
"$racine/scripts/dependances.sh"
"$racine/scripts/dependances.sh" libasan8 libubsan1

cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULO_SANITISEURS=ON \
  -DTABULO_WERROR=ON >/dev/null
cmake --build "$dossier" --parallel "$(nproc)"

# Stop at the first report.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$racine/scripts/lsan.supp:print_suppressions=0"
cd "$dossier"
ctest --output-on-failure --timeout 1200 "$@"
