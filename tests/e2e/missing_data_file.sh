#!/bin/bash
# A missing or bad arcade.dat: the first game shows "Corrupt game file!" and the program ends after
# OK with status 1, without ever showing the game window, and one line on standard error names the
# file and what is wrong with it. A file cut short after its header plays level 1 with no
# instructions, as the rules have it, and one line on standard error says so; so does one given
# with --data in its place.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program_dir/lonevector" "$folder/"
cp -r "$program_dir/art" "$folder/" 2>/dev/null

# play_refused WHAT: starts a single-player game and expects the refusal ending in ": WHAT".
play_refused() {
  "$folder/lonevector" 2> "$folder/stderr" &
  game_pid=$!
  wait_window '\.:: Lone Vector ::\.' > /dev/null || fail "$1: the startup window did not show"
  menu_keys alt+g n s

  box=$(wait_window 'Lone Vector') || fail "$1: no message box"
  size=$(window_size "$box")
  [ "$size" != "1920x1080" ] || fail "$1: the game window showed instead of the message box"
  # The box's only button is OK, and it has the focus.
  xdotool key Return
  wait_exit "$game_pid" || fail "$1: the program did not end after OK"
  [ "$exit_code" = "1" ] || fail "$1: the program ended with code $exit_code"
  expected="lonevector: $folder/arcade.dat: $1"
  grep -qxF -- "$expected" "$folder/stderr" || fail "$1: expected '$expected' on stderr, got: $(cat "$folder/stderr")"
  echo "$1: message box ($size), '$expected', exit status 1"
}

play_refused "missing"
mkdir "$folder/arcade.dat"
play_refused "not a file"
rmdir "$folder/arcade.dat"
printf 'QXGAME' > "$folder/arcade.dat"
play_refused 'wrong header: 6 bytes, too short to begin with "QXGAME "'
printf 'PK\3\4 a zip file, not a game file' > "$folder/arcade.dat"
play_refused 'wrong header: it does not begin with "QXGAME "'

# play_cut_short DATA_FILE [ARGUMENT...]: the header alone, at DATA_FILE: the game plays on, an empty
# level 1, and says why on standard error, naming the file it plays.
play_cut_short() {
  local data=$1
  shift
  printf 'QXGAME \x18\0\0\0\0\0\0\0\x18\0\0\0\x01\0\0\0' > "$data"
  "$folder/lonevector" "$@" 2> "$folder/stderr" &
  game_pid=$!
  wait_window '\.:: Lone Vector ::\.' > /dev/null || fail "cut short: the startup window did not show"
  menu_keys alt+g n s
  expected="lonevector: $data (23 bytes) ends before level 1's table entry: the level plays with no instructions and never ends"
  eventually "$patience" grep -qxF -- "$expected" "$folder/stderr" || fail "cut short: expected '$expected' on stderr, got: $(cat "$folder/stderr")"
  # Qt's own warnings (a session without a runtime folder) carry the program's name too; they are not the game's.
  [ "$(grep '^lonevector:' "$folder/stderr" | grep -vc 'QStandardPaths')" = 1 ] || fail "cut short: more than one line of the game's: $(cat "$folder/stderr")"
  wait_window 'Lone Vector' > /dev/null || fail "cut short: the game window did not show"
  xdotool key Escape
  wait_exit "$game_pid" || fail "cut short: the program did not end after Esc"
  [ "$exit_code" = "0" ] || fail "cut short: the program ended with code $exit_code"
  echo "cut short: the game played on, '$expected', exit status 0"
}

play_cut_short "$folder/arcade.dat"
# A level designer's own file, given with --data, is played in place of the program folder's
# arcade.dat, which need not be there at all.
rm "$folder/arcade.dat"
mkdir "$folder/mine"
play_cut_short "$folder/mine/levels.dat" --data "$folder/mine/levels.dat"
