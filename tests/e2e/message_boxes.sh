#!/bin/bash
# The game's message boxes with real key presses: a level whose first instruction the game does not
# know shows "Unknown instruction #9" over the game window, the game stands still behind it and
# plays on after OK; P shows "PAUSE MODE" and Enter goes on; a host that sends a plane ID other
# than 0 or 1 gets "Network error: no Plane ID !" and the game goes on after OK.
# With LV_E2E_SHOTS=DIR the screenshots with each box up are kept there.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

folder=$(mktemp -d)
host_pid=
trap '[ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null; rm -rf "$folder"' EXIT
cp "$program_dir/lonevector" "$folder/"
cp -r "$program_dir/art" "$folder/" 2>/dev/null
cat > "$folder/level.txt" << 'LEVEL'
level 1
init op 9
init lives 3
init enemy-kinds 1
init enemy-fire off
kill 200 next-level
exclude 7
LEVEL
"$program_dir/arcade-dat" compile "$folder/level.txt" "$folder/arcade.dat" > /dev/null 2>&1 ||
  fail "the level text did not compile"

# The windows titled "Lone Vector" that are not as large as the screen: message boxes.
box() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Lone Vector$' 2>/dev/null); do
    [ "$(window_size "$id")" != "1920x1080" ] && echo "$id" && return 0
  done
  return 1
}
no_box() { ! box > /dev/null; }
game_window_up() {
  xdotool search --onlyvisible --name '^Lone Vector$' | while read -r id; do window_size "$id"; done |
    grep -qx 1920x1080
}
# Whether the screen changes within half a second (the battlefield moves).
moves() {
  import -window root "$folder/a.png"
  sleep 0.5
  import -window root "$folder/b.png"
  ! cmp -s <(convert "$folder/a.png" rgb:-) <(convert "$folder/b.png" rgb:-)
}
# A game that stands still behind a box: once the last frames before the box are drawn, which on
# a busy machine may take a while, the screen stops changing (a game that runs on never does).
stands_still() { ! moves; }

"$folder/lonevector" 2> "$folder/stderr" &
game_pid=$!
wait_window '\.:: Lone Vector ::\.' > /dev/null || fail "the startup window did not show"
menu_keys alt+g n s

# The level start posts its box; it comes up over the game window, which stands still behind it.
wait_until "the box for the unknown instruction" box > /dev/null
unknown=$(box)
eventually "$patience" game_window_up || fail "the game window is not up behind the box"
wait_until "the game to stand still behind the unknown instruction's box" stands_still
[ -n "${LV_E2E_SHOTS:-}" ] && cp "$folder/a.png" "$LV_E2E_SHOTS/unknown_instruction.png"
xdotool windowfocus --sync "$unknown" && xdotool key Return
wait_until "Enter to close the unknown instruction's box" no_box
wait_until "the game to go on after the unknown instruction's box" moves

# P pauses behind "PAUSE MODE"; Enter goes on.
game=$(xdotool search --onlyvisible --name '^Lone Vector$' | head -n 1)
xdotool windowfocus --sync "$game" && xdotool key p
wait_until "P to show the pause box" box > /dev/null
pause=$(box)
wait_until "the game to stand still behind the pause box" stands_still
[ -n "${LV_E2E_SHOTS:-}" ] && cp "$folder/a.png" "$LV_E2E_SHOTS/pause.png"
xdotool windowfocus --sync "$pause" && xdotool key Return
wait_until "Enter to close the pause box" no_box
wait_until "the game to go on after the pause box" moves
xdotool key Escape
wait_exit "$game_pid" || fail "Esc did not end the program"
[ "$exit_code" = "0" ] || fail "the program ended with code $exit_code"
echo "unknown instruction and pause: boxes over a still game, play went on after each"

# A host on loopback that answers the joining side with plane ID 5.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# It marks the file $2 once it listens, and writes what the game sends it to the file $3.
python3 - "$port" "$folder/host-listens" "$folder/host-heard" << 'HOST' &
import socket, sys
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", int(sys.argv[1])))
server.listen(1)
open(sys.argv[2], "w").close()
peer, _ = server.accept()
peer.sendall(b"BE 5")
with open(sys.argv[3], "wb") as heard:
    while data := peer.recv(4096):
        heard.write(data)
        heard.flush()
HOST
host_pid=$!
wait_until "the stand-in host to listen" test -e "$folder/host-listens"
LONEVECTOR_PORT=$port "$program_dir/lonevector" 2> "$folder/stderr" &
game_pid=$!
wait_window '\.:: Lone Vector ::\.' > /dev/null || fail "the startup window did not show (network)"
menu_keys alt+g n m n
form=$(wait_window 'Form1') || fail "the network window did not show"
xdotool windowfocus --sync "$form" && xdotool key alt+j
connect=$(wait_window 'Remote server') || fail "the join window did not show"
xdotool windowfocus --sync "$connect" && xdotool type --delay 50 '127.0.0.1'
xdotool key Tab Return
wait_until "the box for the host's plane ID 5" box > /dev/null
noid=$(box)
xdotool windowfocus --sync "$noid" && xdotool key Return
wait_until "Enter to close the plane ID box" no_box
# The game goes on: the plane follows the mouse, and the host hears where it went.
heard_before=$(stat -c %s "$folder/host-heard" 2> /dev/null || echo 0)
heard_since() { tail -c +$((heard_before + 1)) "$folder/host-heard" 2> /dev/null | grep -q "$1"; }
xdotool mousemove 900 500
wait_until "the game to tell the host where its plane went after the plane ID box" heard_since FRIEND
kill -0 "$game_pid" 2> /dev/null || fail "the game ended after the plane ID box"
game=$(xdotool search --onlyvisible --name '^Lone Vector$' | head -n 1)
[ "$(window_size "$game")" = "1920x1080" ] || fail "the game window is gone after the plane ID box"
xdotool windowfocus --sync "$game" && xdotool key Escape
wait_exit "$game_pid" || fail "Esc did not end the network game"
[ "$exit_code" = "0" ] || fail "the network game ended with code $exit_code"
echo "plane ID 5: the box, then the game went on"
