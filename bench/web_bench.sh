#!/usr/bin/env bash
# The web page against the executable: sizes for the examples and a
# 96-picture quiz, the time until the first box takes input in headless
# chromium (the 96-picture page against a one-question page), and the time
# from a key press to the verdict. Figures only; nothing is checked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
builder=${ZELTO_BUILDER:-$root/dist/zelto-build}
player=${ZELTO_PLAYER:-$root/dist/zelto.exe}
for f in "$builder" "$player" "$root/tests/web/node_modules/puppeteer-core"; do
  [ -e "$f" ] || { echo "web_bench: $f missing (run scripts/build.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$root/bench/tools/photo_quiz.sh" "$work/photos" 800x600
printf 'genre = "texte"\ntitre = "Vide"\ncodes = ["A"]\n[[question]]\ntexte = "Q"\nreponse = "R"\n' > "$work/empty.toml"

list="$work/quizzes"
: > "$list"
for kind in texte image son video; do echo "$kind $root/examples/$kind/quiz.toml" >> "$list"; done
echo "96-photos $work/photos/quiz.toml" >> "$list"
echo "empty $work/empty.toml" >> "$list"
while read -r name source; do
  "$builder" "$source" -o "$work/$name.exe" --player "$player" > /dev/null
  "$builder" --web "$source" -o "$work/$name.html" > /dev/null
  "$builder" --scorm "$source" -o "$work/$name.zip" > /dev/null
done < "$list"

NODE_PATH="$root/tests/web/node_modules" node "$root/bench/web_bench.mjs" "$work" "$list"
