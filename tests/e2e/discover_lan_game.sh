#!/bin/bash
# A joining game lists a host of its own network once it announces itself and joins it from the
# list with the keys alone; the host stops announcing once joined. Both games run in the namespace "home" of a
# network of the test's own (netns.bash), the joining side's join dialog already open when the host
# starts. Prints how long from "Create network game" to the listing. With LV_E2E_SHOTS=DIR the
# screenshots are kept there.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/namespace_games.bash"

# True once the list of games in the join dialog (window $1) shows a row: dark text on its light
# background. The list (100 px high) is the last thing in the dialog, 16 px above its bottom edge,
# from 24 px in.
list_shows_a_game() {
  local x y
  eval "$(on "$join_screen" xdotool getwindowgeometry --shell "$1")"
  x=$((X + 30)) y=$((Y + HEIGHT - 112))
  on "$join_screen" import -window root -crop "200x20+$x+$y" +repage "$work/list.png"
  awk -v m="$(convert "$work/list.png" -format '%[fx:minima]' info:)" 'BEGIN { exit !(m < 0.5) }'
}

make_home_network

DISPLAY=$join_screen game_in home 2> "$work/join.err" &
join_pid=$!
open_join_window "$join_screen"
dialog=$(on "$join_screen" xdotool search --onlyvisible --name '^Remote server$' | head -n 1)
list_shows_a_game "$dialog" && fail "the list shows a game before any host announced one"

DISPLAY=$host_screen game_in home 2> "$work/host.err" &
host_pid=$!
create_network_game "$host_screen"
wait_until "the host to be listed" list_shows_a_game "$dialog"
listed_ms=$(($(now_ms) - created_ms))
eval "$(on "$join_screen" xdotool getwindowgeometry --shell "$dialog")"
on "$join_screen" import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$shots/join_dialog_lan_games.png"

# Down from the address box picks the first game, Enter joins it.
focus_window "$join_screen" 'Remote server'
on "$join_screen" xdotool key Down Return
focus_window "$join_screen" 'Lone Vector'
eventually "$patience" screen_shows "$host_screen" "$work/host.png" 480:on 1440:on ||
  fail "the host's screen does not show the joined game's plane"

# Joined: the host says no more. What the host's router requests send is over after a few seconds
# (more on a busy machine): the network falls silent for 3 s, where a host that went on announcing
# once a second never would.
silent_for_3_s() {
  local before
  before=$(udp_sent home)
  sleep 3
  [ "$(udp_sent home)" = "$before" ]
}
wait_until "the host to stop sending UDP after a peer joined" silent_for_3_s

on "$join_screen" xdotool key Escape
wait_exit "$join_pid" || fail "Esc did not end the joining game"
join_pid=
focus_window "$host_screen" 'Lone Vector'
on "$host_screen" xdotool key Escape
wait_exit "$host_pid" || fail "Esc did not end the host"
host_pid=
echo "discover: listed $listed_ms ms after \"Create network game\", joined from the list, announcements stopped"
