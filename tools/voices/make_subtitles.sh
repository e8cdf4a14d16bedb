#!/bin/sh
# Writes the subtitle table of the recordings in lines.txt: one line per recording,
# "path<TAB>speaker's name<TAB>words", the words exactly as they are spoken. Words with no letter
# or digit in them give an empty text: the recording is wordless and shows nothing.
# Usage: make_subtitles.sh LINES_FILE OUTPUT_FILE
set -eu

lines=$1
out=$2
mkdir -p "$(dirname "$out")"
awk -F'|' '
  function trim(s) { gsub(/^[ \t]+|[ \t\r]+$/, "", s); return s }
  /^[ \t]*(#|$)/ { next }
  /^@/ {
    name = trim(substr($1, 2)); shown[name] = trim($6); next
  }
  {
    path = trim($1); who = trim($2)
    words = $3; for (i = 4; i <= NF; i++) words = words "|" $i
    words = trim(words)
    if (!(who in shown)) { printf "make_subtitles: unknown speaker \047%s\047 for %s\n", who, path > "/dev/stderr"; exit 1 }
    if (words !~ /[A-Za-z0-9]/) words = ""
    gsub(/\t/, " ", words)
    printf "%s\t%s\t%s\n", path, shown[who], words
  }
' "$lines" >"$out.new"
mv "$out.new" "$out"
