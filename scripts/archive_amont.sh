#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the upstream tarball of Tabulo's Debian source package,
# <folder>/tabulo_<version>.orig.tar.xz (by default in the folder above the
# tree, where dpkg-buildpackage looks for it): the files git tracks, as they
# are in the tree, so that what is being tried is what gets packaged,
# debian/ left out, and git's and the CI service's own files (.gitignore,
# .ci/), under tabulo-<version>/. The same files give the same
# bytes: names sorted, every date the last commit's, owner root.
# Why a tarball at all: debian/README.source.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
destination="$(cd "${1:-$racine/..}" && pwd)"
cd "$racine"
if [ ! -e .git ]; then
  echo "$racine n'est pas un dépôt git : l'archive est faite des fichiers que git suit" >&2
  exit 1
fi
version="$(sed -n 's/^project(Tabulo VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)"
paquet="$(dpkg-parsechangelog -S Version)"
if [ -z "$version" ] || [ "${paquet%-*}" != "$version" ]; then
  echo "debian/changelog nomme la version $paquet, CMakeLists.txt la version $version" >&2
  exit 1
fi
archive="$destination/tabulo_$version.orig.tar.xz"
date="$(git log -1 --format=%ct)"
# A tracked file deleted from the tree is not in the tarball either.
git ls-files -z | while IFS= read -r -d '' f; do
  case "$f" in debian/* | .*) ;; *) if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi ;; esac
done | tar --create --null --no-recursion --sort=name --format=gnu \
         --mtime="@$date" --owner=0 --group=0 --numeric-owner --mode=go-w,a+rX \
         --transform="s|^|tabulo-$version/|S" --files-from=- \
     | xz -6 -T1 > "$archive.tmp"
mv "$archive.tmp" "$archive"
echo "$archive"
