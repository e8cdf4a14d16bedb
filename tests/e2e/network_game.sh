#!/bin/bash
# Two copies of the game on two screens of one virtual display: one creates a network game from the
# menu, the other joins 127.0.0.1 with real key presses. Both must show both planes where a network
# game puts them, and a move of the joining side's mouse must move its plane on the host's screen.
# With LV_E2E_SHOTS=DIR the screenshots are kept there.
set -u
program_dir=$(cd "$1" && pwd)
export LV_VIRTUAL_SCREENS=2
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/network_windows.bash"

shots=${LV_E2E_SHOTS:-$(mktemp -d)}
mkdir -p "$shots"
host_screen="${DISPLAY%.*}.0"
join_screen="${DISPLAY%.*}.1"
# A port of its own, so that runs side by side and a game on port 1200 do not meet.
LONEVECTOR_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export LONEVECTOR_PORT

host_pid=
join_pid=
cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  [ -n "$join_pid" ] && kill "$join_pid" 2>/dev/null
  [ -z "${LV_E2E_SHOTS:-}" ] && rm -rf "$shots"
}
trap cleanup EXIT

"$program_dir/lonevector" 2> "$shots/host.err" &
host_pid=$!
DISPLAY=$host_screen
create_network_game "$host_screen"
eventually "$patience" screen_shows "$host_screen" "$shots/host_waiting.png" 24:on 480:off ||
  fail "the host's plane does not wait at the top left"

DISPLAY=$join_screen
"$program_dir/lonevector" 2> "$shots/join.err" &
join_pid=$!
open_join_window "$join_screen"
on "$join_screen" xdotool type --delay 50 '127.0.0.1'
on "$join_screen" xdotool key Tab Return
focus_window "$join_screen" 'Lone Vector'

# On a 1920 pixel screen the host's plane stands at the left quarter (480 px), the joining side's
# at the right quarter (1440 px), on both screens; nothing is left where the host's plane waited
# (360 twips: 24 px). The checks come early, before the first enemies reach the planes at the top
# (about eight seconds).
eventually "$patience" screen_shows "$host_screen" "$shots/host.png" 480:on 1440:on 24:off ||
  fail "the host's screen does not show both planes in their places"
eventually "$patience" screen_shows "$join_screen" "$shots/join.png" 480:on 1440:on 24:off ||
  fail "the joining side's screen does not show both planes in their places"

# The joining side steers: its plane follows the mouse on both screens.
on "$join_screen" xdotool mousemove --screen 1 960 540
eventually "$patience" screen_shows "$host_screen" "$shots/host_moved.png" 915:on 1440:off ||
  fail "the joining side's move did not reach the host's screen"
eventually "$patience" screen_shows "$join_screen" "$shots/join_moved.png" 915:on 1440:off ||
  fail "the joining side's plane did not follow its mouse"

on "$join_screen" xdotool key Escape
focus_window "$host_screen" 'Lone Vector'
on "$host_screen" xdotool key Escape
wait_exit "$join_pid" || fail "Esc did not end the joining side"
[ "$exit_code" = "0" ] || fail "the joining side ended with code $exit_code"
join_pid=
wait_exit "$host_pid" || fail "Esc did not end the host"
[ "$exit_code" = "0" ] || fail "the host ended with code $exit_code"
host_pid=
echo "network game: both sides show both planes, the joining side's moves reach the host"
