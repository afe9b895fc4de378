#!/usr/bin/env bash
# Writes FOLDER/quiz.toml, a picture quiz of 96 photos of WIDTHxHEIGHT (one
# fractal picture, each question a different crop of it, so that no two
# files are alike), for the benchmarks.
# Usage: photo_quiz.sh FOLDER WIDTHxHEIGHT
set -euo pipefail
folder=$1
size=$2
mkdir -p "$folder"
convert -size "$size" plasma:fractal -blur 0x0.8 -quality 88 "$folder/base.jpg"
{
  echo 'genre = "image"'
  echo 'titre = "Banc d'"'"'essai"'
  printf 'codes = ['
  for q in $(seq 1 96); do printf '"C%d", ' "$q"; done
  echo ']'
} > "$folder/quiz.toml"
for q in $(seq 1 96); do
  name=$(printf 'p%02d.jpg' "$q")
  convert "$folder/base.jpg" -roll "+$((q * 16))+$((q * 11))" -quality 88 "$folder/$name"
  printf '[[question]]\nimage = "%s"\nreponse = "R%d"\n' "$name" "$q" >> "$folder/quiz.toml"
done
rm "$folder/base.jpg"
