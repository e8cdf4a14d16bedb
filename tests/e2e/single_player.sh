#!/bin/bash
# Opens a single-player game from the menu with real key presses, checks that the game window is
# up with its plane drawn, and ends the program with Esc.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

# LV_E2E_SHOTS keeps the screenshot of the game there.
shots=${LV_E2E_SHOTS:-$(mktemp -d)}
[ -n "${LV_E2E_SHOTS:-}" ] || trap 'rm -rf "$shots"' EXIT
"$program_dir/lonevector" &
game_pid=$!

startup=$(wait_window '\.:: Lone Vector ::\.') || fail "the startup window did not show"
[ "$(window_size "$startup")" = "1920x1080" ] || fail "startup window is $(window_size "$startup")"
xprop -id "$startup" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the startup window is in the task bar"
menu_keys alt+g n s

game=$(wait_window 'Lone Vector') || fail "the game window did not show"
[ "$(window_size "$game")" = "1920x1080" ] || fail "game window is $(window_size "$game")"
xprop -id "$game" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the game window is in the task bar"
# Plane 0 stands at 360,200 twips (24,13 px, 60 x 66); the sea reaches the screen's far corner.
# The first frame may come late on a busy machine: the screen is taken again until both show.
plane= corner=
drawn() {
  import -window root "$shots/game.png"
  plane=$(convert "$shots/game.png" -crop 60x66+24+13 +repage -format '%[fx:maxima]' info:)
  corner=$(convert "$shots/game.png" -crop 40x40+1880+1040 +repage -format '%[fx:maxima]' info:)
  awk -v p="$plane" -v c="$corner" 'BEGIN { exit !(p > 0.2 && c > 0.05) }'
}
if ! eventually "$patience" drawn; then
  awk -v m="$corner" 'BEGIN { exit !(m > 0.05) }' || fail "the background does not reach the bottom-right corner (brightest $corner)"
  fail "no plane at the top left (brightest $plane)"
fi

xdotool key Escape
wait_exit "$game_pid" || fail "Esc did not end the program"
[ "$exit_code" = "0" ] || fail "the program ended with code $exit_code"
echo "single-player game opened and ended with Esc"
