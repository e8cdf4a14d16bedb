#!/bin/bash
# Screenshots of the game under a virtual 1920 x 1080 screen: the title window (docs/startup.png),
# a single-player game a few seconds in (docs/game.png) and a two-player game (docs/game_2pl.png).
# Builds nothing. Usage: tools/screenshot.sh <program folder> [output folder, default docs/]
source "$(dirname "$0")/screenshot-preamble.bash" "$@"
# No update server: the news box stays empty.
export LONEVECTOR_UPDATE_HOST=
# Runs this script again on a virtual screen; wait_window and fail.
source "$here/tests/e2e/common.bash"

# Waits for the window whose title is exactly $1, or stops with its name.
wait_title() {
  wait_window "$1" 10 > /dev/null || fail "no window '$1'"
}

# Starts the game, opens the menu item reached by the keys "$@" after Alt+G and N.
start_game() {
  "$program_dir/lonevector" 2> /dev/null &
  game_pid=$!
  wait_title '\.:: Lone Vector ::\.'
  sleep 1
}

open_game() {
  xdotool key alt+g && sleep 0.3 && xdotool key n && sleep 0.3
  for key in "$@"; do
    xdotool key "$key" && sleep 0.3
  done
  wait_title 'Lone Vector'
}

end_game() {
  xdotool key Escape
  wait "$game_pid" || true
}

# A few seconds of play: the mouse sweeps the mouse plane across the screen firing, and in a
# two-player game the keyboard plane moves right and fires too.
play() {
  for step in $(seq 70); do
    xdotool mousemove $((200 + (step * 37) % 1400)) 400 click 1
    if [ "${1:-}" = two ]; then
      xdotool key Return
      [ $((step % 12)) -eq 0 ] && xdotool key Right
    fi
    sleep 0.12
  done
}

start_game
xdotool mousemove 1900 1070  # the pointer stays out of the title picture
import -window root "$out_dir/startup.png"
open_game s
play
import -window root "$out_dir/game.png"
end_game

start_game
open_game m 1
play two
import -window root "$out_dir/game_2pl.png"
end_game
echo "screenshots in $out_dir: startup.png game.png game_2pl.png"
