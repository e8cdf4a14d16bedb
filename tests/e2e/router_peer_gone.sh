#!/bin/bash
# The other player leaves a game played across the router (netns.bash, with miniupnpd mapping the
# host's port): the host's corner says "The other player has left" and the game goes on, with no
# box. Three ways the peer goes:
# - stopped (SIGSTOP) for longer than the keep-alive needs to give up: its system still answers, so
#   it has NOT left;
# - killed: its system closes the connection, the line comes at once (within 10 s, before the
#   keep-alive's first probe could have found it gone);
# - vanished: the router drops everything to and from it, the line comes once the keep-alive gives
#   up (about 20 s; a connection without one would wait for hours).
# With LV_E2E_SHOTS=DIR the screenshots are kept there.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/namespace_games.bash"

# A host at home and a game outside joined to it through the router's mapping, both planes flying;
# the host's standard error in $work/host.err.
play_across_the_router() {
  DISPLAY=$host_screen game_in home 2> "$work/host.err" &
  host_pid=$!
  create_network_game "$host_screen"
  eventually "$patience" grep -q "friend joins at 203.0.113.1" "$work/host.err" || fail "no mapping: $(cat "$work/host.err")"
  DISPLAY=$join_screen game_in outside 2> "$work/join.err" &
  join_pid=$!
  open_join_window "$join_screen"
  on "$join_screen" xdotool type --delay 50 '203.0.113.1'
  on "$join_screen" xdotool key Tab Return
  focus_window "$join_screen" 'Lone Vector'
  eventually "$patience" screen_shows "$host_screen" "$work/host.png" 480:on 1440:on || fail "the outside game did not join"
}

host_says_left() { grep -q "lonevector: The other player has left." "$work/host.err"; }

# Whether the host's screen changes within a second: its game goes on.
host_moves() {
  on "$host_screen" import -window root "$work/after1.png"
  sleep 1
  on "$host_screen" import -window root "$work/after2.png"
  [ "$(compare -metric AE "$work/after1.png" "$work/after2.png" null: 2>&1)" != 0 ]
}

end_host() {
  focus_window "$host_screen" 'Lone Vector'
  on "$host_screen" xdotool key Escape
  wait_exit "$host_pid" || fail "Esc did not end the host"
  host_pid=
}

make_home_network
start_router_daemon "$work"

play_across_the_router
kill -STOP "$join_pid"
sleep 25
host_says_left && fail "a peer that is still there, only stopped, counted as gone"
kill -CONT "$join_pid"
sleep 1
kill -9 "$join_pid"
wait "$join_pid" 2> /dev/null
join_pid=
eventually 10 host_says_left || fail "the host did not say within 10 s that the killed peer left"
sleep 1
on "$host_screen" import -window root "$shots/peer_left.png"
grep -q "Network error" "$work/host.err" && fail "the peer leaving brought an error"
end_host
play_across_the_router
in_ns router nft insert rule inet filter forward drop
gone_ms=$(now_ms)
eventually "$patience" host_says_left || fail "the host did not notice within $patience s that the peer vanished"
gone_ms=$(($(now_ms) - gone_ms))
# The game goes on: enemies still rise on the host's screen.
eventually "$patience" host_moves || fail "the host's game stood still after the peer vanished"
end_host
echo "peer gone: not while only stopped for 25 s; killed: said within 10 s; vanished: said after $gone_ms ms"
