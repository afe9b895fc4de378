#!/usr/bin/env bash
# Hostile inputs through the real command line, as an attacker or bad luck
# brings them: sources made to exhaust the parser (keys of thousands of
# parts, values nested thousands deep), a huge text, a source past its size,
# thousands of mistakes alike, names Windows refuses, media past their size
# or read with the memory capped, a damaged extension at --extract and an
# extraction onto a full disk. Each gets its French line and its exit code:
# never a crash, nothing written, no English from a library.
# The release builder is used (the sanitizers' own memory defeats ulimit);
# zelto-build.exe, under Wine with Windows' 1 Mo stack, gets the deep sources.
# Arguments: zelto-build, zelto-build.exe (may be absent), the player.
set -uo pipefail
builder=$1
windows_builder=$2
player=$3
[ -x "$builder" ] && [ -f "$player" ] || { echo "SKIP: $builder or $player missing; run scripts/build.sh"; exit 77; }

work=$(mktemp -d)
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2> /dev/null
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A text quiz whose fourth line is given, then one question.
quiz_with() {  # folder, fourth line (python expression)
  mkdir -p "$1"
  python3 - "$1/quiz.toml" "$2" <<'PY'
import sys
line = eval(sys.argv[2])
head = 'genre = "texte"\ntitre = "Hostile"\ncodes = ["UN"]\n'
open(sys.argv[1], "w").write(head + line + '\n\n[[question]]\ntexte = "Q ?"\nreponse = "R"\n')
PY
}

# Runs a builder in the case's folder; checks the exit code, the exact line,
# that no output was written and that nothing but French came out.
expect() {  # name, builder command (words), status, line, arguments...
  local name=$1 run=$2 status=$3 line=$4
  shift 4
  local dir="$work/$name"
  (cd "$dir" && timeout 300 $run "$@" < /dev/null > "$dir/out" 2>&1)
  local got=$?
  sed -i 's/\r$//' "$dir/out"  # a Windows console's line ends
  [ "$got" -eq "$status" ] || fail "$name ($run): exit $got, expected $status: $(head -c 600 "$dir/out")"
  grep -qxF -- "$line" "$dir/out" || fail "$name ($run): wanted the line
$line
got: $(head -c 600 "$dir/out")"
  grep -qiE "terminate|bad_alloc|what\(\)|error|exception|segmentation|core dumped" "$dir/out" \
    && fail "$name ($run): not plain French: $(head -c 300 "$dir/out")"
  [ ! -e "$dir/quiz.exe" ] || fail "$name ($run): an output was written"
}

parts="'.'.join(['a'] * 20000)"
quiz_with "$work/deep-key" "$parts + ' = 1'"
quiz_with "$work/deep-header" "'[' + $parts + ']'"
quiz_with "$work/deep-tables" "'x = ' + '{a = ' * 50000 + '1' + '}' * 50000"
quiz_with "$work/deep-lists" "'x = ' + '[' * 50000 + '1' + ']' * 50000"
quiz_with "$work/huge-text" "'sous_titre = \"' + 'x' * 900000 + '\"'"
quiz_with "$work/huge-source" "'# ' + 'x' * (2 * 1024 * 1024 - 200)"
quiz_with "$work/zero-byte" "'\"avant\\\\u0000après\" = 1'"
quiz_with "$work/many-mistakes" "'\\n'.join('champ%d = 1' % i for i in range(20000))"

too_many_parts="quiz.toml:4: erreur : nom à plus de 8 parties séparées par des points : un quiz n'emploie que des noms simples, comme titre = \"Mon quiz\" ou [[question]]"
too_deep="quiz.toml:4: erreur : trop de listes imbriquées les unes dans les autres (16 au plus)"
deep_cases=(
  "deep-key|$too_many_parts"
  "deep-header|$too_many_parts"
  "deep-tables|$too_deep"
  "deep-lists|$too_deep"
)
source_cases=(
  "${deep_cases[@]}"
  "huge-text|quiz.toml:4: erreur : sous_titre : texte trop long : 900000 octets (au plus 259)"
  "huge-source|quiz.toml: erreur : impossible de lire le fichier du quiz : fichier trop volumineux : 2 Mo (1 Mo au plus)"
  "zero-byte|quiz.toml:4: erreur : avant\\u0000après : champ inconnu (voir docs/guide-auteur.md pour la liste des champs)"
  "many-mistakes|quiz.toml: … et 19995 autres erreurs du même genre, qui ne sont pas montrées"
)
for c in "${source_cases[@]}"; do
  expect "${c%%|*}" "$builder" 1 "${c#*|}" quiz.toml -o quiz.exe --player "$player"
done
lines=$(wc -l < "$work/many-mistakes/out")
[ "$lines" -le 10 ] || fail "20000 mistakes alike take $lines lines"

# Names Windows refuses, and a name too long, for the quiz itself.
mkdir -p "$work/names"
cp "$work/deep-key/quiz.toml" "$work/names/quiz.toml"
sed -i '4d' "$work/names/quiz.toml"
long=$(printf 'a%.0s' $(seq 1 300))
expect names "$builder" 1 "zelto-build : « NUL » est un nom réservé par Windows (comme CON, PRN, AUX, NUL, COM1 ou LPT1) : choisissez un autre nom" \
  quiz.toml -o NUL --player "$player"
expect names "$builder" 1 "zelto-build : « con.exe » est un nom réservé par Windows (comme CON, PRN, AUX, NUL, COM1 ou LPT1) : choisissez un autre nom" \
  quiz.toml -o con.exe --player "$player"
expect names "$builder" 1 "zelto-build : nom trop long : « $(printf 'a%.0s' $(seq 1 40))… » a 304 caractères (255 au plus)" \
  quiz.toml -o "$long.exe" --player "$player"
[ -z "$(ls "$work/names" | grep -v -e '^quiz.toml$' -e '^out$')" ] || fail "names: files left: $(ls "$work/names")"

# Clips: one past its size is refused unread; one the memory cannot hold is
# said so in French; together past the quiz's size they are refused unread.
clip_quiz() {  # folder, clip size in Mo...
  mkdir -p "$1"
  local folder=$1 n=0
  shift
  { echo 'genre = "son"'; echo 'titre = "Sons"'; printf 'codes = ['; for _ in "$@"; do printf '"C", '; done; echo ']'; } \
    > "$folder/quiz.toml"
  for size in "$@"; do
    n=$((n + 1))
    printf 'ID3\3\0\0\0\0\0\0' > "$folder/clip$n.mp3"
    truncate -s "${size}M" "$folder/clip$n.mp3"  # sparse: no disk used
    printf '\n[[question]]\nson = "clip%d.mp3"\nreponse = "R%d"\n' "$n" "$n" >> "$folder/quiz.toml"
  done
}
clip_quiz "$work/clip-too-large" 600
expect clip-too-large "$builder" 1 "quiz.toml:6: erreur : question 1, son : clip1.mp3 : fichier trop volumineux : 600 Mo (512 Mo au plus)" \
  quiz.toml -o quiz.exe --player "$player"
clip_quiz "$work/clips-too-large" 400 400 400
expect clips-too-large "$builder" 1 "quiz.toml: erreur : les sons et vidéos du quiz font 1,2 Go ensemble ; un quiz en contient 1 Go au plus : retirez-en, ou raccourcissez-les" \
  quiz.toml -o quiz.exe --player "$player"
clip_quiz "$work/memory-short" 300
printf 'ulimit -v %d && exec "%s" "$@"\n' $((200 * 1024)) "$builder" > "$work/capped.sh"
bash "$work/capped.sh" --version > /dev/null || fail "the builder does not even start under 200 Mo"
expect memory-short "bash $work/capped.sh" 1 \
  "quiz.toml:6: erreur : question 1, son : clip1.mp3 : mémoire insuffisante pour lire ce fichier (300 Mo) : fermez d'autres programmes, ou allégez-le" \
  quiz.toml -o quiz.exe --player "$player"

# --extract of a quiz whose extension is damaged: the source comes out, and
# the author is told what it lost.
mkdir -p "$work/extension"
cat > "$work/extension/quiz.toml" <<'TOML'
genre = "texte"
titre = "Réponses"
accents = "tolérés"
codes = ["UN"]

[[question]]
texte = "Capitale de la France ?"
reponse = ["PARIS", "LUTECE"]
TOML
"$builder" "$work/extension/quiz.toml" -o "$work/extension/built.exe" --player "$player" > /dev/null || fail "the extension quiz builds"
python3 - "$work/extension/built.exe" <<'PY' || fail "PATCH 106 damaged in place"
import subprocess, sys
exe = sys.argv[1]
old = subprocess.run(["wrestool", "-x", "--raw", "--type=PATCH", "--name=106", exe], capture_output=True, check=True).stdout
data = open(exe, "rb").read()
assert old and data.count(old) == 1
open(exe, "wb").write(data.replace(old, b"\xff" * len(old)))
PY
expect extension "$builder" 0 "zelto-build : built.exe : attention : ressource PATCH 106 abîmée : les réponses acceptées en plus de la première, les réglages accents et typographie et le lien du quiz sont perdus ; le quiz.toml extrait ne les a pas, et un quiz refait à partir de lui jugerait les élèves autrement" \
  --extract built.exe -o extrait
grep -q 'reponse = "PARIS"' "$work/extension/extrait/quiz.toml" || fail "the extracted source keeps the first answer"

# --extract onto a full disk: nothing of it is left.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/small" && mount -t tmpfs -o size=1m tmpfs "$work/small" 2> /dev/null; then
  mounted="$work/small"
  clip_quiz "$work/full-disk" 2
  "$builder" "$work/full-disk/quiz.toml" -o "$work/full-disk/built.exe" --player "$player" > /dev/null \
    || fail "the clip quiz builds"
  expect full-disk "$builder" 1 "zelto-build : built.exe : écriture de $work/small/extrait/question-01.mp3 impossible : disque plein" \
    --extract built.exe -o "$work/small/extrait"
  [ -z "$(ls -A "$work/small")" ] || fail "full disk: the extraction left $(ls -A "$work/small")"
else
  echo "SKIP (visible): no small tmpfs here (root and mount needed); extraction onto a full disk not checked"
fi

# The Windows builder: the deep sources (a 1 Mo stack) and a reserved name.
if [ -f "$windows_builder" ] && command -v wine > /dev/null; then
  export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d"
  wineboot -i > /dev/null 2>&1
  wineserver -w
  for c in "${deep_cases[@]}"; do
    expect "${c%%|*}" "wine $windows_builder" 1 "${c#*|}" quiz.toml -o quiz.exe --player "$player"
  done
  expect names "wine $windows_builder" 1 "zelto-build : « NUL » est un nom réservé par Windows (comme CON, PRN, AUX, NUL, COM1 ou LPT1) : choisissez un autre nom" \
    quiz.toml -o NUL --player "$player"
else
  echo "SKIP (visible): $windows_builder or wine missing; the Windows builder's stack not checked"
fi

if [ $failures -ne 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "all hostile inputs refused in French"
