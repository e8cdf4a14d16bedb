#!/bin/bash
# The desktop entry, the AppStream metadata and the man pages as the build made them, checked by
# the validators a distribution runs. Exits 77 (skipped) when none of them is installed.
#   validators.sh PACKAGING_BUILD_FOLDER
set -u
folder=$1
ran=0 failures=0

check() {
  local what=$1
  shift
  ran=$((ran + 1))
  if output=$("$@" 2>&1) && ! grep -qiE 'warning|error' <<< "$output"; then
    echo "ok: $what"
  else
    echo "FAILED: $what: $*" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
}

if command -v desktop-file-validate > /dev/null; then
  for entry in "$folder"/*.desktop; do check "$(basename "$entry")" desktop-file-validate "$entry"; done
fi
if command -v appstreamcli > /dev/null; then
  for info in "$folder"/*.metainfo.xml; do
    check "$(basename "$info")" appstreamcli validate --no-net --pedantic --explain "$info"
  done
fi
if command -v groff > /dev/null; then
  for page in "$folder"/man/*.6; do check "$(basename "$page")" groff -man -ww -z -Tutf8 "$page"; done
fi
[ "$ran" -gt 0 ] || { echo "no validator installed"; exit 77; }
[ "$failures" -eq 0 ] || exit 1
echo "$ran files valid"
