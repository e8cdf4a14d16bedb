#!/bin/bash
# Every line the game writes on standard error begins with "lonevector: ", its own warnings and
# Qt's alike: a player who started it from a script or a desktop file can tell whose line it is.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

err=$(mktemp)
trap 'rm -f "$err"' EXIT
# A port that is no number and no runtime folder: one warning of ours and one of Qt's.
env -u XDG_RUNTIME_DIR LONEVECTOR_PORT=twelve LONEVECTOR_LAN_EXTRAS=0 LONEVECTOR_UPDATE_HOST= \
  "$program_dir/lonevector" 2> "$err" &
game_pid=$!
wait_window '\.:: Lone Vector ::\.' > /dev/null || fail "the startup window did not show"
menu_keys alt+g q
wait_exit "$game_pid" || fail "Quit did not end the program"

grep -qF 'lonevector: LONEVECTOR_PORT="twelve" is not a port number' "$err" ||
  fail "no port warning on stderr: $(cat "$err")"
grep -q 'XDG_RUNTIME_DIR' "$err" || fail "Qt did not warn of the runtime folder: $(cat "$err")"
unnamed=$(grep -v '^lonevector: ' "$err")
[ -z "$unnamed" ] || fail "lines without the program's name: $unnamed"
echo "$(wc -l < "$err") lines on stderr, each beginning with 'lonevector: '"
