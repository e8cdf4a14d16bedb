#!/bin/bash
# A join to an address and port where nothing listens: the box "Network error!", and beside it one
# line that says why, on standard error at once and on the battlefield after OK, where the game
# window stays until Esc ends the program normally.
# With LV_E2E_SHOTS=DIR the screenshot is kept there.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

shots=${LV_E2E_SHOTS:-$(mktemp -d)}
mkdir -p "$shots"
trap '[ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null; [ -z "${LV_E2E_SHOTS:-}" ] && rm -rf "$shots"' EXIT
# A loopback port that was free a moment ago and that nobody listens on now.
LONEVECTOR_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export LONEVECTOR_PORT

# Waits for window $1 and gives it the keyboard (no window manager hands it over).
focus() {
  local id
  id=$(wait_window "$1") || fail "no window '$1'"
  xdotool windowfocus --sync "$id"
}

# The box is the small window named like the game's: the game window is the whole screen.
box() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Lone Vector$' 2>/dev/null); do
    [ "$(window_size "$id")" != "1920x1080" ] && echo "$id" && return 0
  done
  return 1
}
no_box() { ! box > /dev/null; }

# Bright words in the middle rows of the battlefield (the sea there stays below 0.4).
words_in_the_middle() {
  local middle
  import -window root "$shots/join_nowhere.png"
  middle=$(convert "$shots/join_nowhere.png" -crop 1920x120+0+470 +repage -format '%[fx:maxima]' info:)
  awk -v m="$middle" 'BEGIN { exit !(m > 0.7) }'
}

"$program_dir/lonevector" 2> "$shots/join.err" &
game_pid=$!
focus '\.:: Lone Vector ::\.'
menu_keys alt+g n m n
focus 'Form1'
xdotool key alt+j
focus 'Remote server'
xdotool type --delay 50 '127.0.0.1'
xdotool key Tab Return

expected="lonevector: Could not connect: nothing is listening at 127.0.0.1 port $LONEVECTOR_PORT. Esc to quit."
wait_until 'the "Network error!" box' box > /dev/null
box=$(box)
# The reason is said before the box is answered: nothing waits for the player.
eventually "$patience" grep -qxF -- "$expected" "$shots/join.err" ||
  fail "expected '$expected' on stderr, got: $(cat "$shots/join.err")"
import -window "$box" "$shots/box.png"
xdotool windowfocus --sync "$box" && xdotool key Return
wait_until 'the box to close after Return' no_box

# The game window stays, with the words in its middle rows and nothing moving.
focus 'Lone Vector'
[ "$(window_size "$(window_id 'Lone Vector')")" = "1920x1080" ] || fail "the game window did not stay"
wait_until 'words in the middle of the battlefield' words_in_the_middle
kill -0 "$game_pid" 2>/dev/null || fail "the program ended"

xdotool key Escape
wait_exit "$game_pid" || fail "Esc did not end the program"
[ "$exit_code" = "0" ] || fail "the program ended with code $exit_code"
game_pid=
[ "$(grep -cxF -- "$expected" "$shots/join.err")" = 1 ] || fail "the reason said more than once: $(cat "$shots/join.err")"
echo "join to nowhere: \"Network error!\", then '$expected' on stderr and on the battlefield; Esc ends it"
