#!/usr/bin/env bash
# The Windows zip: made from dist/ by scripts/package.sh, it holds the three
# programs as built, examples that build as they are, the guide as a page
# whose pictures are inside the zip, and a read-me in Windows' own format.
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bash "$root/scripts/package.sh" --no-build > "$work/log" 2>&1 || { cat "$work/log"; exit 1; }
version=$(sed -n 's/^#define ZELTO_VERSION_TEXT "\(.*\)"$/\1/p' "$root/content/resource_contract.h")
zip="$root/dist/zelto-$version-windows.zip"
[ -f "$zip" ] || { echo "FAIL: no $zip"; exit 1; }
unzip -q "$zip" -d "$work/unzipped" || fail "the zip does not unpack"
top="$work/unzipped/zelto-$version"

for program in zelto-atelier.exe zelto.exe zelto-build.exe; do
  cmp -s "$top/$program" "$root/dist/$program" || fail "$program is not the one built in dist/"
  # Explorer shows a program's first icon group: each has one.
  wrestool -l --type=14 "$top/$program" | grep -q "type=group_icon" || fail "$program has no icon"
done

for source in "$top"/exemples/*/quiz.toml; do
  kind=$(basename "$(dirname "$source")")
  "$root/dist/zelto-build" "$source" -o "$work/$kind.exe" --player "$root/dist/zelto.exe" > "$work/$kind.log" 2>&1 \
    || fail "the $kind example in the zip does not build: $(cat "$work/$kind.log")"
  grep -q "attention" "$work/$kind.log" && fail "the $kind example in the zip builds with warnings: $(cat "$work/$kind.log")"
done
ls "$top"/exemples/*/*.sh > /dev/null 2>&1 && fail "the scripts that made the media are not for authors"

page="$top/guide/guide-auteur.html"
[ -f "$page" ] || fail "no guide page"
grep -q "<table>" "$page" || fail "the guide's tables are not rendered"
grep -q "L'atelier : faire un quiz dans une fen" "$page" || fail "the guide has no atelier chapter"
for picture in $(grep -o '<img [^>]*src="[^"]*"' "$page" | sed 's/.*src="//; s/"$//'); do
  [ -f "$top/guide/$picture" ] || fail "the guide shows $picture, which is not in the zip"
done
grep -q '<img ' "$page" || fail "the guide has no screenshot"
grep -q 'id="premier-quiz"' "$page" || fail "the guide's sections have no anchors for F1"

readme="$top/LISEZMOI.txt"
[ -f "$readme" ] || fail "no LISEZMOI.txt"
grep -qv $'\r$' "$readme" && fail "LISEZMOI.txt does not have Windows line endings"

if [ $failures -ne 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "package checks passed"
