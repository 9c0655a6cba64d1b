#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer and the
# sanitizers in build-fuzz/ (TABULO_FUZZ) and runs each for a while, from its
# corpus, on a copy of it: ./scripts/fuzz.sh [seconds per target, 60].
# With --fusionner, the inputs that found new paths are merged into the
# corpus of the checkout, which ctest replays in every build. clang and its
# run-time libraries are installed here when missing; the plain build and
# tests need neither.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$racine/build-fuzz"
secondes=60
fusionner=0
for argument in "$@"; do
  case "$argument" in
    --fusionner) fusionner=1 ;;
    *) secondes="$argument" ;;
  esac
done
"$racine/scripts/dependances.sh"
"$racine/scripts/dependances.sh" clang libclang-rt-14-dev

cibles=(lecture enregistrement faits noms)
CC=clang CXX=clang++ cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTABULO_FUZZ=ON >/dev/null
cmake --build "$dossier" --parallel "$(nproc)" --target "${cibles[@]/#/fuzz_}"

travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
statut=0
for cible in "${cibles[@]}"; do
  corpus="$racine/tests/fuzz/corpus/$cible"
  mkdir -p "$travail/$cible"
  echo "== fuzz_$cible, $secondes s"
  set +e
  "$dossier/bin/fuzz_$cible" -max_total_time="$secondes" -max_len=4096 -artifact_prefix="$dossier/" \
    "$travail/$cible" "$corpus" >"$travail/$cible.log" 2>&1
  issue=$?
  set -e
  grep -E "^Done|property broken|SUMMARY|Test unit written" "$travail/$cible.log" || true
  if [ "$issue" -ne 0 ]; then
    statut=1
    echo "fuzz_$cible broke a property; the input is kept in $dossier (crash-...)"
  fi
  if [ "$fusionner" -eq 1 ]; then
    "$dossier/bin/fuzz_$cible" -merge=1 -max_len=4096 "$corpus" "$travail/$cible" 2>&1 | grep "MERGE-OUTER: .* new files"
  fi
done
exit $statut
