#!/usr/bin/env bash
# Drives the real zelto-build: the examples build and carry the right
# resources (as wrestool, an independent reader, lists them), extraction
# round-trips byte for byte, a failed build writes nothing, pictures are
# fitted to the player's size, and the Windows build (under Wine) writes the
# same executable as the native one.
# Real pictures nobody here made (Debian's desktop-base) come out as clean,
# upright baseline JPEGs of the player's size, from both builders alike.
# Arguments: zelto-build, candidate players separated by '|', zelto-build.exe, examples folder,
# a folder of the build tree where desktop-base is downloaded once.
set -uo pipefail
builder=$1
IFS='|' read -r -a candidates <<< "$2"
windows_builder=$3
examples=$4
desktop_base=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

player=""
for c in "${candidates[@]}"; do
  if [ -f "$c" ]; then player=$c; break; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; "$@" || fail "$what"; }

# Resource lines without their offsets, for comparing listings.
resources() { wrestool -l "$1" 2> /dev/null | sed 's/ \[.*//' | sort; }

# --- The command line itself, needs no player.
"$builder" --help > "$work/help" || fail "--help exits 0"
check "--help is in French" grep -q "Utilisation" "$work/help"
"$builder" --version | grep -q "^zelto-build [0-9]" || fail "--version"
"$builder" > /dev/null 2>&1; [ $? -ne 0 ] || fail "no argument is an error"
"$builder" --nimporte > /dev/null 2>&1; [ $? -ne 0 ] || fail "unknown option is an error"
[ "$("$builder" --try "$examples/texte/quiz.toml" 1 "pari")" = "Quasiment" ] || fail "--try near miss"
[ "$("$builder" --try "$examples/texte/quiz.toml" 1 "  Paris ")" = "BRAVO" ] || fail "--try right answer"

# --- Several errors, all reported, nothing written, an older file untouched.
mkdir "$work/broken"
cat > "$work/broken/quiz.toml" <<'TOML'
genre = "image"
titre = "A|B"
codes = ["un", "deux"]

[[question]]
image = "absente.jpg"
reponse = "R"
TOML
echo OLD > "$work/broken/out.exe"
"$builder" "$work/broken/quiz.toml" -o "$work/broken/out.exe" --player "${player:-/nonexistent}" 2> "$work/errors"
[ $? -ne 0 ] || fail "a broken quiz fails"
check "the old output is untouched" grep -qx OLD "$work/broken/out.exe"
[ "$(ls "$work/broken" | wc -l)" -eq 2 ] || fail "no temporary file left: $(ls "$work/broken")"
check "error on the title" grep -q "quiz.toml:2: erreur : titre" "$work/errors"
check "error on the codes" grep -q "quiz.toml:3: erreur : codes" "$work/errors"
check "error on the picture" grep -q "quiz.toml:6: erreur : question 1, image : fichier introuvable" "$work/errors"
check "error count" grep -q "3 erreurs : rien n'a été écrit." "$work/errors"

if [ -z "$player" ]; then
  echo "SKIP: no player executable found (${candidates[*]}); run scripts/build.sh"
  [ $failures -eq 0 ] && exit 77 || exit 1
fi
echo "player: $player"
resources "$player" | grep -v -e "--type='PATCH'" -e "--type='IMG'" > "$work/player-resources"

# --- Every example builds, carries its quiz and keeps the player's resources.
for kind in texte image son video; do
  out="$work/$kind.exe"
  "$builder" "$examples/$kind/quiz.toml" -o "$out" --player "$player" > /dev/null || { fail "$kind builds"; continue; }
  resources "$out" > "$work/$kind.list"
  check "$kind: PATCH 104" grep -qx -- "--type='PATCH' --name=104 --language=0" "$work/$kind.list"
  check "$kind: PATCH 105" grep -qx -- "--type='PATCH' --name=105 --language=0" "$work/$kind.list"
  if [ "$kind" != texte ]; then
    for q in 401 402 403 404; do
      check "$kind: IMG $q" grep -qx -- "--type='IMG' --name=$q --language=0" "$work/$kind.list"
    done
  fi
  missing=$(comm -23 "$work/player-resources" "$work/$kind.list")
  [ -z "$missing" ] || fail "$kind: player resources lost: $missing"

  # Extract, rebuild with the originals kept: the same executable, byte for byte.
  "$builder" --extract "$out" -o "$work/$kind-extracted" > /dev/null || { fail "$kind extracts"; continue; }
  "$builder" "$work/$kind-extracted/quiz.toml" -o "$work/$kind-again.exe" --player "$player" --keep-originals \
    > /dev/null 2>&1 || { fail "$kind rebuilds from its extraction"; continue; }
  cmp -s "$out" "$work/$kind-again.exe" || fail "$kind: extract then build differs"
  # Building over the built quiz itself: no growth.
  "$builder" "$examples/$kind/quiz.toml" -o "$work/$kind-over.exe" --player "$out" > /dev/null 2>&1
  cmp -s "$out" "$work/$kind-over.exe" || fail "$kind: building over a built quiz differs"
done
check "answer pictures" grep -qx -- "--type='IMG' --name=10404 --language=0" "$work/image.list"

# --- Web outputs: a page and a SCORM package of every example, beside the
# source by default, the same bytes every time, replacing only their own kind.
for kind in texte image son video; do
  web="$work/web-$kind"
  mkdir -p "$web" && cp -r "$examples/$kind/." "$web/"
  "$builder" --web "$web/quiz.toml" > /dev/null || { fail "$kind: the page builds"; continue; }
  "$builder" --scorm "$web/quiz.toml" > /dev/null || fail "$kind: the SCORM package builds"
  [ "$(unzip -Z1 "$web/quiz.zip" 2> /dev/null | tr '\n' ' ')" = "imsmanifest.xml index.html " ] \
    || fail "$kind: the package holds the manifest and the page"
  unzip -tq "$web/quiz.zip" > /dev/null || fail "$kind: the package is a sound zip"
  cp "$web/quiz.html" "$web/first.html"
  "$builder" --web "$web/quiz.toml" > /dev/null || fail "$kind: the page builds over its own page"
  cmp -s "$web/quiz.html" "$web/first.html" || fail "$kind: the same quiz makes the same page"
done
echo "<html>mes notes</html>" > "$work/web-texte/notes.html"
"$builder" --web "$work/web-texte/quiz.toml" -o "$work/web-texte/notes.html" 2> "$work/errors" \
  && fail "a page over a file that is not one refused"
check "the refusal says why" grep -q "notes.html existe déjà et n'est pas une page de quiz Zelto" "$work/errors"
check "the file is left alone" grep -qx "<html>mes notes</html>" "$work/web-texte/notes.html"
"$builder" --scorm "$work/web-texte/quiz.toml" -o "$work/web-texte/quiz.html" 2> /dev/null \
  && fail "a package over a page refused"
mkdir "$work/avi" && cp "$here/../e2e/clips/rouge.avi" "$work/avi/"
printf 'genre = "vidéo"\ntitre = "T"\ncodes = ["a"]\n[[question]]\nreponse = "rouge"\nvideo = "rouge.avi"\n' \
  > "$work/avi/quiz.toml"
"$builder" --web "$work/avi/quiz.toml" 2> "$work/errors" && fail "an AVI clip stops a page"
check "the AVI clip is named with what to do" \
  grep -q "quiz.toml:6: erreur : question 1, video : rouge.avi est une vidéo AVI.*convertissez-la en MP4" "$work/errors"
[ ! -e "$work/avi/quiz.html" ] || fail "nothing is written for an AVI clip"
"$builder" "$work/avi/quiz.toml" -o "$work/avi/quiz.exe" --player "$player" > /dev/null || fail "the AVI quiz still makes an executable"

# --- Pictures are fitted to exactly the size the player shows them at.
mkdir "$work/fit"
convert -size 301x300 gradient:red-blue "$work/fit/large.jpg"
convert -size 120x80 gradient:green-white "$work/fit/small.jpg"
cat > "$work/fit/quiz.toml" <<'TOML'
genre = "image"
titre = "Taille"
codes = ["1", "2"]
[[question]]
image = "large.jpg"
reponse = "A"
[[question]]
image = "small.jpg"
reponse = "B"
TOML
size_of() { identify -format '%wx%h' "$1"; }
for mode in fitted kept; do
  flag=""; [ $mode = kept ] && flag=--keep-originals
  "$builder" "$work/fit/quiz.toml" -o "$work/fit/$mode.exe" --player "$player" $flag > /dev/null || fail "fit quiz builds"
  wrestool -x --raw --type=IMG --name=401 "$work/fit/$mode.exe" > "$work/fit/$mode-401.jpg"
  wrestool -x --raw --type=IMG --name=402 "$work/fit/$mode.exe" > "$work/fit/$mode-402.jpg"
  cmp -s "$work/fit/small.jpg" "$work/fit/$mode-402.jpg" || fail "$mode: a picture that fits is stored unchanged"
done
[ "$(size_of "$work/fit/fitted-401.jpg")" = 260x259 ] || fail "301x300 fitted to 260x259, got $(size_of "$work/fit/fitted-401.jpg")"
cmp -s "$work/fit/large.jpg" "$work/fit/kept-401.jpg" || fail "--keep-originals stores the picture as given"

# --- Real pictures: the JPEGs and PNGs of Debian's desktop-base package.
real_pictures=""
if [ -n "$desktop_base" ]; then
  if [ ! -d "$desktop_base/tree" ]; then
    mkdir -p "$desktop_base"
    if (cd "$desktop_base" && apt-get download desktop-base > download.log 2>&1) \
      && dpkg-deb -x "$desktop_base"/desktop-base_*.deb "$desktop_base/tree.part"; then
      mv "$desktop_base/tree.part" "$desktop_base/tree"
    fi
  fi
  [ -d "$desktop_base/tree" ] || echo "SKIP (visible): desktop-base could not be downloaded; real pictures not checked"
fi
if [ -d "$desktop_base/tree" ]; then
  mkdir "$work/real"
  n=0
  # Every JPEG and the first PNGs by path, each under a plain name.
  while read -r f; do
    n=$((n + 1))
    ext=${f##*.}
    cp "$f" "$work/real/p$n.$ext"
    echo "$f" > "$work/real/from-$n"
    printf '[[question]]\nimage = "p%d.%s"\nreponse = "R%d"\n' "$n" "$ext" "$n" >> "$work/real/questions"
  done < <( (find "$desktop_base/tree" -name '*.jpg' | sort; find "$desktop_base/tree" -name '*.png' | sort | head -40) )
  {
    echo 'genre = "image"'
    echo 'titre = "Images de Debian"'
    printf 'codes = ['
    for q in $(seq 1 "$n"); do printf '"C%d", ' "$q"; done
    echo ']'
    cat "$work/real/questions"
  } > "$work/real/quiz.toml"
  "$builder" "$work/real/quiz.toml" -o "$work/real/out.exe" --player "$player" > "$work/real/log" 2>&1 \
    || fail "the desktop-base quiz builds: $(cat "$work/real/log")"
  for q in $(seq 1 "$n"); do
    orig=$(ls "$work/real/p$q".jpg "$work/real/p$q".png 2> /dev/null)
    wrestool -x --raw --type=IMG --name=$((400 + q)) "$work/real/out.exe" > "$work/real/out-$q.jpg"
    # The size a viewer shows (turned by the EXIF orientation), then the player's rule.
    expected=$(identify -format '%w %h %[orientation]\n' "$orig" | head -1 | python3 -c '
import sys
w, h, o = sys.stdin.read().split()
w, h = int(w), int(h)
if o in ("LeftTop", "RightTop", "RightBottom", "LeftBottom"): w, h = h, w
if w > 260 or h > 260:
    s = min(260 / w, 260 / h)
    w, h = max(1, int(w * s)), max(1, int(h * s))
print("%dx%d" % (w, h))')
    got=$(identify -format '%wx%h' "$work/real/out-$q.jpg" 2> /dev/null)
    [ "$got" = "$expected" ] || fail "$(cat "$work/real/from-$q"): stored $got, expected $expected"
  done
  python3 "$here/jpeg_check.py" "$work"/real/out-*.jpg || fail "real pictures: stored JPEGs not clean baseline"
  echo "real pictures: $n from desktop-base checked"
  real_pictures=$work/real/quiz.toml
fi

# --- The Windows builder writes the same executable (under Wine), pictures
# kept as given and pictures fitted alike: both link the same libraries.
# --- zelto-build.exe runs on a bare Windows: it imports Windows' own DLLs only
# (the picture libraries and the C++ runtime are linked in).
if [ -f "$windows_builder" ] && command -v x86_64-w64-mingw32-objdump > /dev/null; then
  foreign=$(x86_64-w64-mingw32-objdump -p "$windows_builder" | sed -n 's/.*DLL Name: //p' \
    | grep -viE '^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|msvcrt|ws2_32|comdlg32|comctl32)\.dll$')
  [ -z "$foreign" ] || fail "zelto-build.exe needs DLLs that Windows does not have: $foreign"
fi

if [ -f "$windows_builder" ] && command -v wine > /dev/null; then
  # With a terminal as its input, zelto-build.exe would get a console of its
  # own under Wine and wait for a key before ending.
  exec < /dev/null
  export WINEPREFIX="$work/wine" WINEDEBUG=-all
  wineboot -i > /dev/null 2>&1; wineserver -w
  for kind in son image; do
    "$builder" "$examples/$kind/quiz.toml" -o "$work/$kind-native.exe" --player "$player" --keep-originals > /dev/null
    timeout 120 wine "$windows_builder" "$examples/$kind/quiz.toml" -o "$work/$kind-win.exe" --player "$player" \
      --keep-originals < /dev/null > "$work/win-out" 2>&1 || fail "zelto-build.exe builds $kind: $(cat "$work/win-out")"
    cmp -s "$work/$kind-native.exe" "$work/$kind-win.exe" || fail "zelto-build.exe and zelto-build differ on $kind"
  done
  # Fitted: the examples, the size checks and the real pictures.
  for quiz in "$examples/image/quiz.toml" "$work/fit/quiz.toml" $real_pictures; do
    name=$(basename "$(dirname "$quiz")")
    "$builder" "$quiz" -o "$work/$name-fitted-native.exe" --player "$player" > /dev/null 2>&1
    timeout 120 wine "$windows_builder" "$quiz" -o "$work/$name-fitted-win.exe" --player "$player" < /dev/null > "$work/win-out" 2>&1 \
      || fail "zelto-build.exe builds $name: $(cat "$work/win-out")"
    if ! cmp -s "$work/$name-fitted-native.exe" "$work/$name-fitted-win.exe"; then
      differing=""
      for id in $(wrestool -l "$work/$name-fitted-native.exe" | sed -n "s/.*--type='IMG' --name=\([0-9]*\).*/\1/p"); do
        cmp -s <(wrestool -x --raw --type=IMG --name="$id" "$work/$name-fitted-native.exe") \
          <(wrestool -x --raw --type=IMG --name="$id" "$work/$name-fitted-win.exe") || differing+=" IMG $id"
      done
      fail "zelto-build.exe and zelto-build differ on $name with pictures fitted:${differing:- outside the pictures}"
    fi
  done
  wine "$windows_builder" --try "$examples/texte/quiz.toml" 2 "rme" < /dev/null 2> /dev/null | grep -q "^Quasiment" \
    || fail "zelto-build.exe --try"
  # The page and the package too, byte for byte: the same judge, data and pictures.
  mkdir -p "$work/web-native" "$work/web-windows"
  for output in web:html scorm:zip; do
    file="formes.${output#*:}"
    timeout 120 wine "$windows_builder" "--${output%%:*}" "$examples/image/quiz.toml" -o "$work/web-windows/$file" \
      < /dev/null > "$work/win-out" 2>&1 || fail "zelto-build.exe --${output%%:*}: $(cat "$work/win-out")"
    "$builder" "--${output%%:*}" "$examples/image/quiz.toml" -o "$work/web-native/$file" > /dev/null
    cmp -s "$work/web-native/$file" "$work/web-windows/$file" \
      || fail "zelto-build.exe and zelto-build make different ${output#*:} files"
  done

  # Windows users without a terminal: the builder and the player side by side,
  # a source dropped on the builder (its one argument), a double-click (none).
  mkdir -p "$work/windows/quiz"
  cp "$windows_builder" "$work/windows/zelto-build.exe"
  cp "$player" "$work/windows/zelto.exe"
  cp "$examples/texte/quiz.toml" "$work/windows/quiz/capitales.toml"
  "$builder" "$examples/texte/quiz.toml" -o "$work/capitales-native.exe" --player "$player" > /dev/null
  dropped="Z:${work//\//\\}\\windows\\quiz\\capitales.toml"
  (cd "$work/windows" && timeout 120 wine zelto-build.exe "$dropped" < /dev/null > "$work/drop-out" 2>&1) \
    || fail "a dropped source builds: $(cat "$work/drop-out")"
  cmp -s "$work/capitales-native.exe" "$work/windows/quiz/capitales.exe" || fail "the dropped source makes capitales.exe beside it"
  (cd "$work/windows" && timeout 120 wine zelto-build.exe < /dev/null > "$work/none-out" 2>&1)
  [ $? -eq 2 ] || fail "no argument exits 2"
  grep -q "Utilisation" "$work/none-out" || fail "no argument shows the help"
  (cd "$work/windows" && timeout 120 wine zelto-build.exe '/?' < /dev/null > "$work/help-out" 2>&1) || fail "/? exits 0"
  grep -q "faites glisser le fichier quiz.toml sur zelto-build.exe" "$work/help-out" || fail "/? shows the Windows help"
  grep -q 'C:\\Quiz\\quiz.toml' "$work/help-out" || fail "the Windows help gives Windows paths"
  # Alone on its console (a terminal of its own here, as a double-click gives
  # one), it waits for a key before its window closes.
  if command -v script > /dev/null; then
    (sleep 5; printf x) | (cd "$work/windows" && timeout 120 script -qfc "wine zelto-build.exe" /dev/null) \
      > "$work/console-out" 2>&1
    grep -q "Appuyez sur une touche pour fermer cette fen" "$work/console-out" \
      || fail "alone on its console, it waits for a key: $(cat -v "$work/console-out" | tail -3)"
  fi
  wineserver -k 2> /dev/null
else
  echo "note: $windows_builder or wine missing, Windows builder not compared"
fi

if [ $failures -ne 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "all builder command-line checks passed"
