#!/bin/sh
# Speaks every recording of lines.txt with espeak-ng and shapes it with sox.
# Usage: make_voices.sh LINES_FILE OUTPUT_SOUND_FOLDER
# Every file is 22050 Hz, 16-bit, mono: 44100 bytes a second, the rate the game measures sounds by.
set -eu

lines=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

trim() { printf '%s' "$1" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//'; }

# Radio: telephone band, a little overdrive, hiss under the words, a squelch burst before them
# and a short roger tone after. -R keeps the noise the same on every build.
radio() {
  sox -R "$1" "$work/band.wav" highpass 350 lowpass 3200 overdrive 8 gain -n -4 pad 0.15 0.15
  length=$(soxi -D "$work/band.wav")
  sox -R -n -r 22050 -c 1 -b 16 "$work/hiss.wav" synth "$length" pinknoise vol 0.06
  sox -R -n -r 22050 -c 1 -b 16 "$work/squelch.wav" synth 0.08 whitenoise vol 0.25
  sox -R -n -r 22050 -c 1 -b 16 "$work/roger.wav" synth 0.09 sine 1400 vol 0.2
  sox -R -m -v 1 "$work/band.wav" -v 1 "$work/hiss.wav" "$work/voice.wav"
  sox -R "$work/squelch.wav" "$work/voice.wav" "$work/roger.wav" -r 22050 -b 16 -c 1 "$2"
}

# Taunt: a harsh loudspeaker with a short slap-back echo.
taunt() {
  sox -R "$1" -r 22050 -b 16 -c 1 "$2" highpass 150 overdrive 12 echo 0.8 0.6 60 0.3 gain -n -2
}

clean() {
  sox -R "$1" -r 22050 -b 16 -c 1 "$2" gain -n -2
}

speakers="$work/speakers"
: >"$speakers"
count=0
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    '' | '#'*) continue ;;
    @*)
      printf '%s\n' "${line#@}" >>"$speakers"
      continue
      ;;
  esac
  path=$(trim "$(printf '%s' "$line" | cut -d'|' -f1)")
  who=$(trim "$(printf '%s' "$line" | cut -d'|' -f2)")
  words=$(trim "$(printf '%s' "$line" | cut -d'|' -f3-)")
  speaker=$(awk -F'|' -v who="$who" '{ name = $1; gsub(/[[:space:]]/, "", name) } name == who' "$speakers")
  if [ -z "$speaker" ]; then
    echo "make_voices: unknown speaker '$who' for $path" >&2
    exit 1
  fi
  voice=$(trim "$(printf '%s' "$speaker" | cut -d'|' -f2)")
  pitch=$(trim "$(printf '%s' "$speaker" | cut -d'|' -f3)")
  speed=$(trim "$(printf '%s' "$speaker" | cut -d'|' -f4)")
  effect=$(trim "$(printf '%s' "$speaker" | cut -d'|' -f5)")

  mkdir -p "$(dirname "$out/$path")"
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$work/spoken.wav" "$words"
  "$effect" "$work/spoken.wav" "$work/shaped.wav"
  mv "$work/shaped.wav" "$out/$path"
  count=$((count + 1))
done <"$lines"
echo "make_voices: $count recordings in $out"
