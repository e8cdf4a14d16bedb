#!/bin/bash
# "&Quit" ends the program at once, with the network window open, leaving no process behind.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

"$program_dir/lonevector" &
game_pid=$!
startup=$(wait_window '\.:: Lone Vector ::\.' 20) || fail "the startup window did not show"
xdotool key alt+g && sleep 0.3 && xdotool key n && sleep 0.3 && xdotool key m && sleep 0.3 && xdotool key n
wait_window 'Form1' 10 > /dev/null || fail "the network window did not show"
xdotool windowfocus --sync "$startup" 2> /dev/null
xdotool key alt+g && sleep 0.3 && xdotool key q
wait_exit "$game_pid" 10 || fail "Quit did not end the program"
[ "$exit_code" = "0" ] || fail "the program ended with code $exit_code"
echo "Quit ended the program with the network window open"
