#!/usr/bin/env bash
# Installs the Debian packages Tabulo needs to build, run and be tested, and only
# those that are missing, so running it again costs nothing.
set -euo pipefail

paquets=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  qt6-charts-dev libqt6opengl6-dev libgl-dev libsodium-dev
  fonts-liberation2
  xvfb xdotool x11-utils imagemagick poppler-utils dbus-x11 openbox
  sox pulseaudio pulseaudio-utils
)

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
