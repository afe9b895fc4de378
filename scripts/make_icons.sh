#!/usr/bin/env bash
# Remakes the programs' icons (committed; run again only to change them): a
# "Z" on a rounded square, in the players' violet for the atelier and in slate
# for the command-line builder, at the sizes Explorer asks for.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

icon() {  # icon OUT.ico BACKGROUND MARK
  local out=$1 background=$2 mark=$3 sizes=()
  for size in 16 24 32 48 64 256; do
    local radius=$((size / 5)) point=$((size * 3 / 4))
    convert -size "${size}x${size}" xc:none -fill "$background" \
      -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $radius,$radius" \
      -fill white -font DejaVu-Sans-Bold -pointsize "$point" -gravity center -annotate +0+0 Z \
      -fill "$mark" -draw "rectangle $((size * 2 / 3)),$((size * 5 / 6)) $((size - size / 8)),$((size - size / 12))" \
      "$work/$size.png"
    sizes+=("$work/$size.png")
  done
  convert "${sizes[@]}" "$out"
}

icon "$root/atelier/resources/zelto-atelier.ico" "#5A5F96" "#F2C14E"
icon "$root/builder/resources/zelto-build.ico" "#3C4650" "#7FB3D5"
