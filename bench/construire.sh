# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts. construire_banc BUILD TARGET... builds
# the benchmark programs as the game is built (RelWithDebInfo): a new tree
# without the tests; an existing one (TABULO_BENCH_BUILD=build, a
# developer's) only gains the benchmarks and keeps its settings, its tests
# and its compiler cache.
construire_banc() {
  local build="$1"
  shift
  if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S "$racine" -B "$build" -DTABULO_BENCH=ON >/dev/null
  else
    cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULO_BENCH=ON \
      -DBUILD_TESTING=OFF >/dev/null
  fi
  cmake --build "$build" --target "$@" >/dev/null
}
