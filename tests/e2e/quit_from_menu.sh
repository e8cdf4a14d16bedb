#!/bin/bash
# "&Quit" ends the program at once, with the network window open, leaving no process behind.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

"$program_dir/lonevector" &
game_pid=$!
startup=$(wait_window '\.:: Lone Vector ::\.') || fail "the startup window did not show"
menu_keys alt+g n m n
wait_window 'Form1' > /dev/null || fail "the network window did not show"
xdotool windowfocus --sync "$startup" 2> /dev/null
menu_keys alt+g q
wait_exit "$game_pid" || fail "Quit did not end the program"
[ "$exit_code" = "0" ] || fail "the program ended with code $exit_code"
echo "Quit ended the program with the network window open"
