#!/usr/bin/env bash
# A longer fuzzing campaign than the tests run: each target in turn for
# FUZZ_SECONDS (default 600), keeping its corpus in build/fuzz/corpus/ from
# one campaign to the next. Failing inputs land in build/fuzz/findings/.
# Usage: scripts/fuzz.sh [lzw|content|extension|source|picture|spreadsheet|outputs|pe ...]   (all of them by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-600}
targets=("$@")
((${#targets[@]})) || targets=(lzw content extension source picture spreadsheet outputs pe)

# Where each target's program and seeds are built, and the target making the seeds.
binary_of() {
  case $1 in
    pe) echo build/fuzz/tests/builder/fuzz_pe ;;
    *) echo "build/fuzz/tests/fuzz/fuzz_$1" ;;
  esac
}
seeds_of() {
  case $1 in
    pe) echo build/fuzz/tests/builder/pe-seeds ;;
    source) echo build/fuzz/tests/fuzz/source-seeds ;;
    picture) echo build/fuzz/tests/fuzz/picture-seeds ;;
    spreadsheet) echo tests/fuzz/spreadsheet_seeds ;;
    outputs) echo tests/fuzz/output-seeds ;;
    *) echo "build/fuzz/tests/fuzz/seeds/$1" ;;
  esac
}
seed_target_of() {
  case $1 in
    pe) echo fuzz_pe_seeds ;;
    source) echo fuzz_source_seeds ;;
    picture) echo fuzz_picture_seeds ;;
    *) echo fuzz_seeds ;;
  esac
}

scripts/deps.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
build_targets=()
for target in "${targets[@]}"; do
  case $target in
    lzw | content | extension | source | picture | spreadsheet | outputs | pe)
      build_targets+=("fuzz_$target" "$(seed_target_of "$target")") ;;
    *) echo "unknown fuzz target: $target (lzw, content, extension, source, picture, spreadsheet, outputs or pe)" >&2; exit 2 ;;
  esac
done
cmake --build build/fuzz -j2 --target $(printf '%s\n' "${build_targets[@]}" | sort -u)

mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  extra=()
  # Code streams long enough to fill the dictionary and reset it.
  [ "$target" = lzw ] && extra=(-max_len=16384)
  # Quiz sources (long enough for keys of thousands of parts) and player
  # images are larger than libFuzzer's default.
  [ "$target" = source ] && extra=(-max_len=131072)
  [ "$target" = pe ] && extra=(-max_len=65536)
  echo "== fuzz_$target for ${seconds}s, corpus $corpus"
  "$(binary_of "$target")" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" "${extra[@]}" \
    "$corpus" "$(seeds_of "$target")"
done
