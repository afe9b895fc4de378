#!/usr/bin/env bash
# The C++ sources are laid out as .clang-format says: a change that is not
# fails here with the lines clang-format would rewrite (mend them with
# `clang-format-14 -i FILE`).
set -uo pipefail
root=$1
cd "$root" || exit 1
mapfile -t sources < <(find app atelier bench builder checking content media panel tests web win32 \
  -name node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources found under $root"; exit 1; }
clang-format-14 --dry-run -Werror "${sources[@]}"
