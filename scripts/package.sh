#!/usr/bin/env bash
# Makes dist/zelto-VERSION-windows.zip, everything a teacher on Windows needs:
# the atelier, the player, the command-line builder, the example quizzes with
# their media, and the author's guide as an HTML page with its screenshots
# (taken from these very programs: needs the Windows build's window probe).
# Usage: scripts/package.sh [--no-build]   (--no-build: package dist/ as it is)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "${1:-}" != --no-build ]; then scripts/build.sh; fi

version=$(sed -n 's/^#define ZELTO_VERSION_TEXT "\(.*\)"$/\1/p' content/resource_contract.h)
name=zelto-$version
work=build/package
stage=$work/$name
rm -rf "$work"
mkdir -p "$stage/guide/screenshots" "$stage/exemples"

for program in zelto-atelier.exe zelto.exe zelto-build.exe; do
  [ -f "dist/$program" ] || { echo "package: dist/$program is missing (run scripts/build.sh)" >&2; exit 1; }
  cp "dist/$program" "$stage/"
done

# The examples as an author has them: the source and its media, not the
# scripts that made the media.
for example in examples/*/; do
  kind=$(basename "$example")
  mkdir -p "$stage/exemples/$kind"
  find "$example" -maxdepth 1 -type f ! -name '*.sh' -exec cp {} "$stage/exemples/$kind/" \;
done

# Debian's own Python, which has the markdown module of python3-markdown.
/usr/bin/python3 scripts/guide_html.py docs/guide-auteur.md "$stage/guide/guide-auteur.html"
# Its screenshots, taken now from the programs being packaged, under Wine.
prefix=${ZELTO_E2E_PREFIX:-}
if [ -z "$prefix" ]; then
  prefix=$work/wine-prefix
  python3 tests/e2e/zelto_e2e.py make-prefix "$prefix"
fi
ZELTO_DIST="$root/dist" ZELTO_PROBE="$root/build/windows/tests/e2e/probe/probe.exe" ZELTO_E2E_PREFIX="$prefix" \
  ZELTO_SCREENSHOTS="$stage/guide/screenshots" python3 -B tests/e2e/test_guide_screenshots.py

# Read first, in Windows' own line endings and code page.
python3 - "$stage/LISEZMOI.txt" "$version" <<'PY'
import sys
text = """Zelto {version}

Pour faire un quiz : double-cliquez sur zelto-atelier.exe.
Le guide de l'auteur : guide\\guide-auteur.html (sa première page suffit pour commencer).
Des quiz d'exemple : le dossier exemples.

zelto.exe est le lecteur : l'atelier le copie dans chaque quiz qu'il crée ;
gardez-le à côté de zelto-atelier.exe.
zelto-build.exe fait les quiz sans fenêtre : déposez un fichier .toml sur lui.
""".format(version=sys.argv[2])
with open(sys.argv[1], "wb") as f:
    f.write(text.replace("\n", "\r\n").encode("cp1252"))
PY

zip="dist/$name-windows.zip"
rm -f "$zip"
(cd "$work" && zip -q -r -X "$root/$zip" "$name")
echo "Packaged: $zip ($(du -h "$zip" | cut -f1))"
