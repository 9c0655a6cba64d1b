#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes Tabulo's Debian source and binary packages as a distribution builds
# them: the upstream tarball (scripts/archive_amont.sh), a clean copy of the
# tree unpacked from it with the tree's debian/ beside, and
# dpkg-buildpackage -us -uc in that copy, which runs the quick tests
# (ctest -L unit). Everything lands in <folder>, build/paquet by default,
# emptied first: the tarballs, the .dsc, the .deb, the .changes and the
# build's log, construction.log.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
sortie="${1:-$racine/build/paquet}"
# 77: what the suite counts as a test skipped.
for outil in dpkg-buildpackage dh git xz; do
  if ! command -v "$outil" > /dev/null; then
    echo "$outil manque (scripts/dependances.sh l'installe)" >&2
    exit 77
  fi
done
rm -rf "$sortie"
mkdir -p "$sortie"
sortie="$(cd "$sortie" && pwd)"
archive="$("$racine/scripts/archive_amont.sh" "$sortie")"
version="$(basename "$archive" .orig.tar.xz)"
version="${version#tabulo_}"
arbre="$sortie/tabulo-$version"
tar -xf "$archive" -C "$sortie"
git -C "$racine" ls-files -z debian | tar -C "$racine" --create --null --files-from=- | tar -x -C "$arbre"
cd "$arbre"
export DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
dpkg-buildpackage -us -uc > "$sortie/construction.log" 2>&1 || {
  tail -n 60 "$sortie/construction.log" >&2
  echo "dpkg-buildpackage échoue : $sortie/construction.log" >&2
  exit 1
}
ls "$sortie"
