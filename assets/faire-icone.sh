#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws Tabulo's icon with ImageMagick: a rounded orange tile with a large
# white multiplication sign and the tables "2..9" beneath it, at 256 pixels,
# then scaled down to the sizes desktops look for.
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
sortie="$ici/icones"
mkdir -p "$sortie"

# -define png:exclude-chunks keeps dates out of the files, so that running the
# script again changes nothing when the drawing has not changed.
png=(-strip -depth 8 -define png:exclude-chunks=date,time)

convert -size 256x256 xc:none \
  -fill '#C0501A' -draw 'roundrectangle 10,14 245,249 44,44' \
  -fill '#FF8C2A' -draw 'roundrectangle 10,8 245,240 44,44' \
  -fill '#FFB35C' -draw 'roundrectangle 22,18 233,120 36,36' \
  -fill '#FF8C2A' -draw 'rectangle 22,80 233,124' \
  -stroke '#FFFFFF' -strokewidth 30 -draw 'stroke-linecap round line 82,46 174,138' \
  -draw 'stroke-linecap round line 174,46 82,138' \
  -stroke none -fill '#1A3C8C' -font Liberation-Sans-Bold -pointsize 64 \
  -gravity south -annotate +0+28 '2..9' \
  "${png[@]}" "$sortie/tabulo-256.png"

for taille in 128 64 48 32 16; do
  convert "$sortie/tabulo-256.png" -filter Lanczos -resize "${taille}x${taille}" "${png[@]}" \
    "$sortie/tabulo-$taille.png"
done
identify "$sortie"/tabulo-*.png
