#!/usr/bin/env bash
# Peak memory (maximum resident set, from /usr/bin/time) of dist/zelto-build
# on what fills it most: a video quiz of one 300 Mo clip, built then
# extracted, and a picture quiz of four progressive JPEGs of 48 million
# pixels (just under the limit; a progressive JPEG keeps all its
# coefficients while it is read), fitted on every core. With the clip's and
# the quiz's sizes for scale. ZELTO_BASELINE_BUILDER, if set, is an older
# zelto-build measured beside. Figures only; nothing is checked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
builder=${ZELTO_BUILDER:-$root/dist/zelto-build}
player=${ZELTO_PLAYER:-$root/dist/zelto.exe}
baseline=${ZELTO_BASELINE_BUILDER:-}
for f in "$builder" "$player"; do
  [ -f "$f" ] || { echo "memory_bench: $f missing (run scripts/build.sh)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "memory_bench: /usr/bin/time missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident memory of one run, in Mo.
peak() {
  /usr/bin/time -f '%M' -o "$work/peak" "$@" > /dev/null 2>&1 || true
  echo $(($(tail -1 "$work/peak") / 1024))
}

mkdir "$work/video"
printf 'RIFF\0\0\0\0AVI LIST' > "$work/video/clip.avi"
head -c $((300 * 1024 * 1024)) /dev/urandom >> "$work/video/clip.avi"
cat > "$work/video/quiz.toml" <<'TOML'
genre = "vidéo"
titre = "Un long clip"
codes = ["UN"]

[[question]]
video = "clip.avi"
reponse = "CLIP"
TOML

echo "memory_bench: making four 8000 x 6000 progressive JPEGs..."
mkdir "$work/photos"
{
  echo 'genre = "image"'
  echo 'titre = "Grandes photos"'
  echo 'codes = ["1", "2", "3", "4"]'
} > "$work/photos/quiz.toml"
for q in 1 2 3 4; do
  convert -size 8000x6000 "gradient:rgb($((q * 50)),20,90)-rgb(240,$((q * 40)),30)" -attenuate 0.3 +noise Uniform \
    -interlace JPEG -quality 85 "$work/photos/p$q.jpg"
  printf '\n[[question]]\nimage = "p%d.jpg"\nreponse = "R%d"\n' "$q" "$q" >> "$work/photos/quiz.toml"
done

measure() {  # label, builder
  local label=$1 b=$2
  local build extract photos
  build=$(peak "$b" "$work/video/quiz.toml" -o "$work/video-$label.exe" --player "$player")
  extract=$(peak "$b" --extract "$work/video-$label.exe" -o "$work/extracted-$label")
  photos=$(peak "$b" "$work/photos/quiz.toml" -o "$work/photos-$label.exe" --player "$player")
  printf '%-10s  300 Mo clip: build %5d Mo, --extract %5d Mo   4 x 48 Mpx progressive JPEGs: %5d Mo\n' \
    "$label" "$build" "$extract" "$photos"
  rm -rf "$work/extracted-$label" "$work/video-$label.exe"
}

echo "memory_bench: peak resident memory of zelto-build, $(nproc) cores ($(du -m "$work/photos" | cut -f1) Mo of photos)"
measure current "$builder"
[ -n "$baseline" ] && measure baseline "$baseline"
exit 0
