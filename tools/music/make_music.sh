#!/bin/sh
# Renders every piece with the game's synthesizer, encodes it as Ogg Vorbis with sox and writes
# the playlist game.m3u beside the pieces.
# Usage: make_music.sh PATH_TO_lonevector-music OUTPUT_MUSIC_FOLDER
set -eu

synth=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out"

playlist="$work/game.m3u"
printf '#EXTM3U\n# Lone Vector: the game'\''s own music, played once in this order.\n' >"$playlist"
number=0
for name in $("$synth" list); do
  number=$((number + 1))
  "$synth" render "$number" "$work/piece.wav"
  sox "$work/piece.wav" -C 4 "$work/$name"
  mv "$work/$name" "$out/$name"
  printf '%s\n' "$name" >>"$playlist"
done
mv "$playlist" "$out/game.m3u"
echo "make_music: $number pieces in $out"
