#!/bin/bash
# The game on Wayland, with no X display at all: Weston's headless backend at 1920 x 1080, the game
# on Qt's wayland platform. Opens a single-player game from the menu with real key presses (the
# headless backend has no keyboard: weston_keyboard.c, built here, adds one), plays a little,
# pauses and quits with Esc; the program must end with 0 and write nothing to stderr.
# Exits 77 (skipped) where Weston, its module headers or Qt's wayland platform are missing.
set -u
program_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
LV_E2E_OWN_DISPLAY=1 source "$here/common.bash"

qt_wayland=(/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so)
if ! command -v weston > /dev/null || ! command -v weston-screenshooter > /dev/null ||
  ! pkg-config --exists libweston-10 || [ ! -e "${qt_wayland[0]}" ]; then
  echo "no Weston 10 with its module headers, or no Qt wayland platform: skipped"
  exit 77
fi

work=$(mktemp -d)
weston_pid=
cleanup() {
  local status=$?
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2> /dev/null
  if [ "$status" -ne 0 ] && [ -s "$work/stderr" ]; then
    echo "the game's stderr:" >&2
    cat "$work/stderr" >&2
  fi
  [ -n "$weston_pid" ] && kill "$weston_pid" 2> /dev/null && wait "$weston_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# LV_E2E_SHOTS keeps the screenshots there.
shots=${LV_E2E_SHOTS:-$work}

cc -std=c11 -D_POSIX_C_SOURCE=200809L -Wall -Wextra -Werror -shared -fPIC -o "$work/weston_keyboard.so" \
  "$here/weston_keyboard.c" $(pkg-config --cflags --libs libweston-10) || fail "the test keyboard did not build"

# A runtime folder of Weston's own (Wayland wants it private) and a socket name no desktop uses.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=lonevector-e2e-$$
export LV_WESTON_KEYS=$XDG_RUNTIME_DIR/keys
mkfifo "$LV_WESTON_KEYS"
# No animations: a closing box hands the keyboard back to the game at once, not after its fade.
# A key repeats after five seconds, so a key held until its menu shows is never typed twice, even
# on a busy machine.
cat > "$work/weston.ini" << 'EOF'
[core]
idle-time=0
[keyboard]
repeat-delay=5000
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
# --debug lets weston-screenshooter and weston-debug's scene graph in.
weston --backend=headless-backend.so --use-pixman --width=1920 --height=1080 --socket="$WAYLAND_DISPLAY" \
  --config="$work/weston.ini" --debug --modules="$work/weston_keyboard.so" > "$work/weston.log" 2>&1 &
weston_pid=$!
weston_ready() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && grep -q 'keyboard ready' "$work/weston.log"; }
eventually "$patience" weston_ready || { cat "$work/weston.log" >&2; fail "Weston did not start"; }

# Evdev key codes (linux/input-event-codes.h).
readonly KEY_ESC=1 KEY_P=25 KEY_ENTER=28 KEY_S=31 KEY_G=34 KEY_N=49 KEY_LEFTALT=56 KEY_RIGHT=106

# Presses the keys together, holds them a moment as a hand would, and lets go.
press() {
  local code
  for code; do echo "down $code"; done > "$LV_WESTON_KEYS"
  sleep 0.15
  for code; do echo "up $code"; done > "$LV_WESTON_KEYS"
}

# Presses keys that open a menu and holds them until the game has $1 menus open (or for 4.5 s, short
# of the repeat delay). Weston
# grants a menu's popup only for the serial of the latest key event, so keys let go before the game
# asks for it, as on a busy machine, would leave the menu shut.
press_for_menu() {
  local menus=$1 code until
  shift
  for code; do echo "down $code"; done > "$LV_WESTON_KEYS"
  until=$(($(date +%s%N) / 1000000 + 4500))
  while [ "$(weston-debug scene-graph 2> /dev/null | grep -c "role xdg_popup, PID $game_pid,")" -lt "$menus" ] &&
    [ "$(($(date +%s%N) / 1000000))" -lt "$until" ]; do
    sleep 0.1
  done
  for code; do echo "up $code"; done > "$LV_WESTON_KEYS"
}

# The places of the game's windows titled $1, as Weston's scene graph has them, one line each:
# "(x, y) -> (right, bottom)". Only Wayland surfaces of the game's own process count.
game_windows() {
  weston-debug scene-graph 2> /dev/null | awk -v title="$1" -v pid="$game_pid" '
    /role xdg_toplevel, PID / {
      mine = index($0, "PID " pid ",") > 0 && index($0, "top-level window \047" title "\047 of ") > 0
      next
    }
    mine && /position:/ { sub(/^[ \t]*position: /, ""); print; mine = 0 }'
}

# Exactly $2 windows titled $1, if so; prints their places.
windows_are() {
  local found
  found=$(game_windows "$1")
  [ "$(printf '%s' "$found" | grep -c .)" = "$2" ] && printf '%s\n' "$found"
}
# Waits for exactly $2 windows titled $1; prints their places.
wait_windows() { eventually "$patience" windows_are "$1" "$2"; }

screenshot() {
  (cd "$work" && rm -f wayland-screenshot-*.png && weston-screenshooter && mv wayland-screenshot-*.png "$shots/$1")
}

brightest() {
  convert "$shots/$1" -crop "$2" +repage -format '%[fx:maxima]' info:
}

# Plane 0 stands at 360,200 twips (24,13 px, 60 x 66); the sea reaches the screen's far corner.
plane_at_home() { awk -v m="$(brightest "$1" 60x66+24+13)" 'BEGIN { exit !(m > 0.2) }'; }
sea_in_corner() { awk -v m="$(brightest "$1" 40x40+1880+1040)" 'BEGIN { exit !(m > 0.05) }'; }
# The first frame may come late on a busy machine: the screen is taken again until both show.
game_drawn() { screenshot game.png && plane_at_home game.png && sea_in_corner game.png; }
# The plane's white is gone from its corner; the sea's brightest streaks stay near 0.3.
plane_gone_from_home() {
  screenshot played.png && awk -v m="$(brightest played.png 60x66+24+13)" 'BEGIN { exit !(m < 0.6) }'
}
# Nothing changes in half a second, below Weston's panel (whose clock may turn over).
stands_still() {
  screenshot paused.png && sleep 0.5 && screenshot paused-later.png || return 1
  moved=$(compare -metric AE "$shots/paused.png[1920x1040+0+40]" "$shots/paused-later.png[1920x1040+0+40]" null: 2>&1)
  [ "$moved" = "0" ]
}

env -u DISPLAY QT_QPA_PLATFORM=wayland "$program_dir/lonevector" 2> "$work/stderr" &
game_pid=$!

startup=$(wait_windows '.:: Lone Vector ::.' 1) || fail "the startup window did not show"
[ "$startup" = "(0, 0) -> (1920, 1080)" ] || fail "the startup window is at $startup"
press_for_menu 1 $KEY_LEFTALT $KEY_G && press_for_menu 2 $KEY_N && press $KEY_S

game=$(wait_windows 'Lone Vector' 1) || fail "the game window did not show"
[ "$game" = "(0, 0) -> (1920, 1080)" ] || fail "the game window is at $game"
if ! eventually "$patience" game_drawn; then
  sea_in_corner game.png || fail "the background does not reach the bottom-right corner"
  fail "no plane at the top left"
fi

# Held, the arrow repeats at the pace Weston announces; the plane leaves its corner and fires.
echo "down $KEY_RIGHT" > "$LV_WESTON_KEYS"
eventually "$patience" plane_gone_from_home
left=$?
echo "up $KEY_RIGHT" > "$LV_WESTON_KEYS"
[ "$left" = 0 ] || fail "the plane did not leave the top left with the right arrow held"
press $KEY_ENTER

# Paused, the box is a window of its own over the game, and nothing moves behind it: once the last
# frames before the box are drawn the screen stops changing (a game that runs on never does).
press $KEY_P
wait_windows 'Lone Vector' 2 > /dev/null || fail "P showed no pause box"
moved=
eventually "$patience" stands_still || fail "the game went on behind the pause box ($moved pixels changed)"

press $KEY_ENTER
wait_windows 'Lone Vector' 1 > /dev/null || fail "Enter did not close the pause box"
press $KEY_ESC
wait_exit "$game_pid" || fail "Esc did not end the program"
game_pid=
[ "$exit_code" = "0" ] || fail "the program ended with code $exit_code"
# The game and Qt say nothing on a clean run: any line is a warning to look at.
[ -s "$work/stderr" ] && fail "the game wrote to stderr on Wayland"
echo "single-player game played, paused and ended with Esc on Wayland"
