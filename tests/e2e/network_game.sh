#!/bin/bash
# Two copies of the game on two screens of one virtual display: one creates a network game from the
# menu, the other joins 127.0.0.1 with real key presses. Both must show both planes where a network
# game puts them, and a move of the joining side's mouse must move its plane on the host's screen.
# With LV_E2E_SHOTS=DIR the screenshots are kept there.
set -u
program_dir=$(cd "$1" && pwd)
export LV_VIRTUAL_SCREENS=2
source "$(dirname "$0")/common.bash"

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

on() { DISPLAY=$1 "${@:2}"; }

# Waits for window $2 on screen $1 and gives it the keyboard: with no window manager the keys
# would otherwise go to the window under the pointer, on whichever screen that is.
focus_window() {
  local screen=$1 id=
  for _ in $(seq 200); do
    id=$(on "$screen" xdotool search --screen "${screen##*.}" --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window '$2' on $screen"
  sleep 0.5
  on "$screen" xdotool windowfocus "$id"
  sleep 0.2
}

# Opens "Play network game" in the startup window of screen $1.
open_network_window() {
  local screen=$1
  focus_window "$screen" '\.:: Lone Vector ::\.'
  on "$screen" xdotool key alt+g && sleep 0.3 && on "$screen" xdotool key n && sleep 0.3 &&
    on "$screen" xdotool key m && sleep 0.3 && on "$screen" xdotool key n
  focus_window "$screen" 'Form1'
}

# Brightest value (0..1) of the w x h box at x,y of screenshot $1.
brightest() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -format '%[fx:maxima]' info:
}
bright() { awk -v m="$1" 'BEGIN { exit !(m > 0.7) }'; }  # the background stays below 0.4

# A plane is 60 x 66 pixels at Top 200 twips (13 px). On a 1920 pixel screen the host's plane
# stands at the left quarter (480 px), the joining side's at the right quarter (1440 px).
expect_planes_at() {
  local shot=$1 what=$2 x
  for x in "${@:3}"; do
    bright "$(brightest "$shot" "$x" 13 60 66)" || fail "$what: no plane at x=$x px"
  done
}

"$program_dir/lonevector" 2> "$shots/host.err" &
host_pid=$!
DISPLAY=$host_screen
open_network_window "$host_screen"
on "$host_screen" xdotool key alt+c
focus_window "$host_screen" 'Lone Vector'
sleep 1
on "$host_screen" import -window root "$shots/host_waiting.png"

DISPLAY=$join_screen
"$program_dir/lonevector" 2> "$shots/join.err" &
join_pid=$!
open_network_window "$join_screen"
on "$join_screen" xdotool key alt+j
focus_window "$join_screen" 'Remote server'
on "$join_screen" xdotool type --delay 50 '127.0.0.1'
on "$join_screen" xdotool key Tab && sleep 0.2 && on "$join_screen" xdotool key Return
focus_window "$join_screen" 'Lone Vector'
# Early, before the first enemies reach the planes at the top (about eight seconds).
sleep 1

on "$host_screen" import -window root "$shots/host.png"
on "$join_screen" import -window root "$shots/join.png"
expect_planes_at "$shots/host.png" "host's screen" 480 1440
expect_planes_at "$shots/join.png" "joining side's screen" 480 1440
# Nothing of either plane remains where they waited for the connection (360,200 twips: 24 px).
bright "$(brightest "$shots/host.png" 24 13 60 66)" && fail "host's plane still at its waiting place"

# The joining side steers: its plane follows the mouse on both screens.
on "$join_screen" xdotool mousemove --screen 1 960 540
sleep 0.5
on "$host_screen" import -window root "$shots/host_moved.png"
on "$join_screen" import -window root "$shots/join_moved.png"
bright "$(brightest "$shots/host_moved.png" 1440 13 60 66)" && fail "the remote plane did not leave 1440 px"
bright "$(brightest "$shots/host_moved.png" 900 13 120 66)" || fail "the remote plane is not near 960 px"
bright "$(brightest "$shots/join_moved.png" 900 13 120 66)" || fail "the joining side's plane is not near 960 px"

on "$join_screen" xdotool key Escape
focus_window "$host_screen" 'Lone Vector'
on "$host_screen" xdotool key Escape
wait_exit "$join_pid" 10 || fail "Esc did not end the joining side"
[ "$exit_code" = "0" ] || fail "the joining side ended with code $exit_code"
join_pid=
wait_exit "$host_pid" 10 || fail "Esc did not end the host"
[ "$exit_code" = "0" ] || fail "the host ended with code $exit_code"
host_pid=
echo "network game: both sides show both planes, the joining side's moves reach the host"
