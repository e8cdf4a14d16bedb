#!/bin/bash
# Without arcade.dat the first game shows "Corrupt game file!" and the program ends after OK,
# without ever showing the game window.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program_dir/lonevector" "$folder/"
cp -r "$program_dir/art" "$folder/" 2>/dev/null
"$folder/lonevector" &
game_pid=$!

wait_window '\.:: Lone Vector ::\.' 20 > /dev/null || fail "the startup window did not show"
xdotool key alt+g && sleep 0.3 && xdotool key n && sleep 0.3 && xdotool key s

box=$(wait_window 'Lone Vector' 20) || fail "no message box"
size=$(window_size "$box")
[ "$size" != "1920x1080" ] || fail "the game window showed instead of the message box"
# The box's only button is OK, and it has the focus.
xdotool key Return
wait_exit "$game_pid" 10 || fail "the program did not end after OK"
[ "$exit_code" = "0" ] || fail "the program ended with code $exit_code"
echo "missing arcade.dat: message box ($size), program ended"
