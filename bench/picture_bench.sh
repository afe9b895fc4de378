#!/usr/bin/env bash
# Pictures as authors have them, in one run on the same files: 48 phone
# photos of 4032 x 3024 (a quarter of them with EXIF Orientation 6 and a
# quarter with 8, GPS tag and all) and 96 pictures of 1600 x 1200. Wall and
# processor time of dist/zelto-build, of zelto-build.exe under Wine, and of
# `djpeg -scale 1/8` over the same files (one process per photo, the floor of
# a decoder that scales in the DCT domain), with the ratios; the quiz's size;
# and the PSNR of a fitted picture against a careful reference resize.
# ZELTO_BASELINE_BUILDER, if set, is an older zelto-build measured beside.
# Figures only; nothing is checked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
builder=${ZELTO_BUILDER:-$root/dist/zelto-build}
windows_builder=${ZELTO_WINDOWS_BUILDER:-$root/dist/zelto-build.exe}
player=${ZELTO_PLAYER:-$root/dist/zelto.exe}
baseline=${ZELTO_BASELINE_BUILDER:-}
runs=${ZELTO_BENCH_RUNS:-3}
for f in "$builder" "$player"; do
  [ -f "$f" ] || { echo "picture_bench: $f missing (run scripts/build.sh)" >&2; exit 1; }
done
command -v djpeg > /dev/null || { echo "picture_bench: djpeg missing (libjpeg-turbo-progs)" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2> /dev/null || true; wineserver -w 2> /dev/null || true; fi
  rm -rf "$work" || true
}
trap cleanup EXIT

# An EXIF block (orientation, camera make, a GPS directory) spliced in after
# the start-of-image marker, as a phone writes it.
with_exif() {  # file orientation
  python3 - "$1" "$2" <<'PY'
import struct, sys
name, orientation = sys.argv[1], int(sys.argv[2])
tiff = b"MM\0*" + struct.pack(">I", 8) + struct.pack(">H", 3)
tiff += struct.pack(">HHI4s", 0x010F, 2, 4, b"Zlt\0")
tiff += struct.pack(">HHIHH", 0x0112, 3, 1, orientation, 0)
tiff += struct.pack(">HHII", 0x8825, 4, 1, 0) + struct.pack(">I", 0)
body = b"Exif\0\0" + tiff
data = open(name, "rb").read()
open(name, "wb").write(data[:2] + b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body + data[2:])
PY
}

make_set() {  # folder count width height quality
  local dir=$1 count=$2 w=$3 h=$4 quality=$5
  mkdir -p "$dir"
  convert -size "${w}x${h}" plasma:fractal -blur 0x1.5 -quality "$quality" "$dir/base.jpg"
  {
    echo 'genre = "image"'
    echo 'titre = "Banc d'"'"'essai"'
    printf 'codes = ['
    for q in $(seq 1 "$count"); do printf '"C%d", ' "$q"; done
    echo ']'
  } > "$dir/quiz.toml"
  for q in $(seq 1 "$count"); do
    name=$(printf 'p%02d.jpg' "$q")
    convert "$dir/base.jpg" -roll "+$((q * 37))+$((q * 23))" -quality "$quality" "$dir/$name"
    printf '[[question]]\nimage = "%s"\nreponse = "R%d"\n' "$name" "$q" >> "$dir/quiz.toml"
  done
  rm "$dir/base.jpg"
}

echo "picture_bench: making the pictures..."
make_set "$work/photos" 48 4032 3024 92
for q in $(seq 1 48); do
  case $((q % 4)) in
  1) with_exif "$(printf '%s/photos/p%02d.jpg' "$work" "$q")" 6 ;;
  2) with_exif "$(printf '%s/photos/p%02d.jpg' "$work" "$q")" 8 ;;
  3) with_exif "$(printf '%s/photos/p%02d.jpg' "$work" "$q")" 1 ;;
  esac
done
make_set "$work/medium" 96 1600 1200 88

# Best of $runs: "wall processor" seconds (processor = user + system of the
# command and its children).
best() {
  local best_wall="" best_cpu="" t wall user sys
  for _ in $(seq 1 "$runs"); do
    t=$( { TIMEFORMAT='%R %U %S'; time "$@" > /dev/null 2>&1; } 2>&1 )
    read -r wall user sys <<< "$t"
    if [ -z "$best_wall" ] || python3 -c "import sys; sys.exit(0 if $wall < $best_wall else 1)"; then
      best_wall=$wall
      best_cpu=$(python3 -c "print(f'{$user + $sys:.2f}')")
    fi
  done
  echo "$best_wall $best_cpu"
}

djpeg_loop() {
  for f in "$1"/p*.jpg; do djpeg -scale 1/8 -outfile /dev/null "$f"; done
}

have_wine=0
if [ -f "$windows_builder" ] && command -v wine > /dev/null; then
  export WINEPREFIX="$work/wine" WINEDEBUG=-all
  wineboot -i > /dev/null 2>&1
  wineserver -w
  wineserver -p  # kept running, so that its start is not measured
  have_wine=1
fi

row() {  # label wall cpu floor_wall
  printf '  %-34s %7s s wall %7s s processor   %5.2fx the djpeg loop\n' "$1" "$2" "$3" \
    "$(python3 -c "print($2 / $4)")"
}

for set in photos medium; do
  dir=$work/$set
  count=$(ls "$dir"/p*.jpg | wc -l)
  size=$(identify -format '%wx%h' "$dir/p01.jpg")
  total=$(cat "$dir"/p*.jpg | wc -c)
  echo "picture_bench: $count pictures of $size, $((total / 1024 / 1024)) MB of JPEG (best of $runs runs, $(nproc) cores)"
  read -r floor_wall floor_cpu <<< "$(best djpeg_loop "$dir")"
  row "djpeg -scale 1/8, one per file" "$floor_wall" "$floor_cpu" "$floor_wall"
  read -r wall cpu <<< "$(best "$builder" "$dir/quiz.toml" -o "$dir/linux.exe" --player "$player")"
  row "zelto-build" "$wall" "$cpu" "$floor_wall"
  if [ "$have_wine" = 1 ]; then
    read -r wall cpu <<< "$(best wine "$windows_builder" "$dir/quiz.toml" -o "$dir/windows.exe" --player "$player")"
    row "zelto-build.exe under Wine" "$wall" "$cpu" "$floor_wall"
    cmp -s "$dir/linux.exe" "$dir/windows.exe" && same="same bytes" || same="DIFFERENT bytes"
    echo "  Linux and Windows quizzes: $same"
  fi
  if [ -n "$baseline" ]; then
    read -r wall cpu <<< "$(best "$baseline" "$dir/quiz.toml" -o "$dir/baseline.exe" --player "$player")"
    row "baseline zelto-build" "$wall" "$cpu" "$floor_wall"
    echo "  quiz size: $(wc -c < "$dir/linux.exe") bytes (baseline $(wc -c < "$dir/baseline.exe"))"
  else
    echo "  quiz size: $(wc -c < "$dir/linux.exe") bytes"
  fi
  read -r wall cpu <<< "$(best "$builder" "$dir/quiz.toml" -o "$dir/kept.exe" --player "$player" --keep-originals)"
  echo "  --keep-originals: $wall s wall, quiz $(wc -c < "$dir/kept.exe") bytes"
done

# Quality: fitted photos against ImageMagick's Lanczos resize, in linear
# light, of the same upright photo: question 1 (Orientation 6) and question 3
# (Orientation 1, so that an older builder that ignores the tag compares too).
quality() {  # exe question label
  wrestool -x --raw --type=IMG --name=$((400 + $2)) "$1" > "$work/fitted.jpg"
  local wh psnr
  wh=$(identify -format '%wx%h' "$work/fitted.jpg")
  convert "$(printf '%s/photos/p%02d.jpg' "$work" "$2")" -auto-orient -colorspace RGB -filter Lanczos \
    -resize "$wh!" -colorspace sRGB "$work/reference.png"
  psnr=$(compare -metric PSNR "$work/fitted.jpg" "$work/reference.png" null: 2>&1 || true)
  echo "  $3, question $2: stored $wh, PSNR $psnr dB against the reference"
}
echo "picture_bench: quality of fitted photos (PSNR against a Lanczos reference resize)"
for q in 1 3; do
  quality "$work/photos/linux.exe" $q "zelto-build"
  if [ -n "$baseline" ]; then quality "$work/photos/baseline.exe" $q "baseline zelto-build"; fi
done
