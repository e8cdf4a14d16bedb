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

# A plane is 60 x 66 pixels at Top 200 twips (13 px). Takes a screenshot of the top of screen $1
# into $2 and checks places X:on (a plane there) and X:off (none there), X in pixels. Only the strip
# of the planes is taken: a whole screen takes long enough on a busy machine for the enemies to come.
screen_shows() {
  local screen=$1 shot=$2 spec x
  on "$screen" import -window root -crop 1920x100+0+0 +repage "$shot"
  for spec in "${@:3}"; do
    x=${spec%:*}
    if bright "$(brightest "$shot" "$x" 13 60 66)"; then
      [ "${spec#*:}" = on ] || return 1
    else
      [ "${spec#*:}" = off ] || return 1
    fi
  done
}

# Runs a check every half second until it passes, for up to $1 seconds.
eventually() {
  local seconds=$1
  for _ in $(seq $((seconds * 2))); do
    "${@:2}" && return 0
    sleep 0.5
  done
  return 1
}

"$program_dir/lonevector" 2> "$shots/host.err" &
host_pid=$!
DISPLAY=$host_screen
open_network_window "$host_screen"
on "$host_screen" xdotool key alt+c
focus_window "$host_screen" 'Lone Vector'
eventually 20 screen_shows "$host_screen" "$shots/host_waiting.png" 24:on 480:off ||
  fail "the host's plane does not wait at the top left"

DISPLAY=$join_screen
"$program_dir/lonevector" 2> "$shots/join.err" &
join_pid=$!
open_network_window "$join_screen"
on "$join_screen" xdotool key alt+j
focus_window "$join_screen" 'Remote server'
on "$join_screen" xdotool type --delay 50 '127.0.0.1'
on "$join_screen" xdotool key Tab && sleep 0.2 && on "$join_screen" xdotool key Return
focus_window "$join_screen" 'Lone Vector'

# On a 1920 pixel screen the host's plane stands at the left quarter (480 px), the joining side's
# at the right quarter (1440 px), on both screens; nothing is left where the host's plane waited
# (360 twips: 24 px). The checks come early, before the first enemies reach the planes at the top
# (about eight seconds).
eventually 20 screen_shows "$host_screen" "$shots/host.png" 480:on 1440:on 24:off ||
  fail "the host's screen does not show both planes in their places"
eventually 10 screen_shows "$join_screen" "$shots/join.png" 480:on 1440:on 24:off ||
  fail "the joining side's screen does not show both planes in their places"

# The joining side steers: its plane follows the mouse on both screens.
on "$join_screen" xdotool mousemove --screen 1 960 540
eventually 10 screen_shows "$host_screen" "$shots/host_moved.png" 915:on 1440:off ||
  fail "the joining side's move did not reach the host's screen"
eventually 10 screen_shows "$join_screen" "$shots/join_moved.png" 915:on 1440:off ||
  fail "the joining side's plane did not follow its mouse"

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
