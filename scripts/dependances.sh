#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages listed in scripts/paquets.txt, and only those
# that are missing, so running it again costs nothing. Given package names,
# installs those instead: what a script needs beyond the build and its tests
# (the sanitizers' run-time libraries, clang for the fuzz targets).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -gt 0 ]; then
  paquets=("$@")
else
  # One name a line; '#' starts a comment.
  mapfile -t paquets < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$racine/scripts/paquets.txt")
fi

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if [ ${#manquants[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installation de : ${manquants[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
