#!/bin/sh
# Records a minute of the game as it sounds: the autopilot's game with the music and every voice
# the game lets through, written by SDL's disk audio driver and encoded by sox. Prints when each
# voice starts, with its words.
# Usage: tools/recording/record_minute.sh BUILD_FOLDER [OUTPUT.ogg] [SEED] [SECONDS]
# The build folder is the program folder: lonevector-record, arcade.dat, sound/ and music/ built.
set -eu

build=$1
out=${2:-/tmp/lonevector-minute.ogg}
seed=${3:-12}
seconds=${4:-60}
here=$(cd "$(dirname "$0")" && pwd)
lines="$here/../voices/lines.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" \
  "$build/lonevector-record" --seed "$seed" --seconds "$seconds" --pace-by "$work/mix.raw" >"$work/heard.txt" \
  2>"$work/sdl.txt"
sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/mix.raw" "$out"

while read -r at what; do
  case $what in
    sound/*)
      words=$(grep "^${what#sound/} " "$lines" | cut -d'|' -f3- | sed 's/^ *//')
      printf '%s  %-40s %s\n' "$at" "$what" "$words"
      ;;
    *) printf '%s  %s\n' "$at" "$what" ;;
  esac
done <"$work/heard.txt"
echo "record_minute: $(soxi -D "$out") seconds in $out"
