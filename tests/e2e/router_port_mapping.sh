#!/bin/bash
# A host at home behind a router asks it to open the game's port; a game outside joins through it.
# Three network namespaces of its own (netns.bash): home (the host), router (nftables masquerade
# and a real miniupnpd with NAT-PMP and UPnP on, listening only on the home side), outside (the
# joining game). The host's waiting line names the router's outside address, the outside game joins
# it there and both planes fly; once the host quits (Esc, or SIGTERM), the mapping is gone from the
# router. A router with UPnP alone maps too. Without miniupnpd the waiting line says to forward the
# port by hand. Prints how long the mapping took
# from the host's start. With LV_E2E_SHOTS=DIR the screenshots are kept there.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/namespace_games.bash"

make_home_network
start_router_daemon "$work"

DISPLAY=$host_screen game_in home 2> "$work/host.err" &
host_pid=$!
create_network_game "$host_screen"
eventually "$patience" grep -q "friend joins at 203.0.113.1 (port 1200)" "$work/host.err" ||
  fail "the host's waiting line does not name the router's outside address: $(cat "$work/host.err")"
mapped_ms=$(($(now_ms) - created_ms))
[ "$(router_mappings)" = 1 ] || fail "miniupnpd does not hold the mapping"
sleep 1
on "$host_screen" import -window root "$shots/router_waiting_mapped.png"

DISPLAY=$join_screen game_in outside 2> "$work/join.err" &
join_pid=$!
open_join_window "$join_screen"
on "$join_screen" xdotool type --delay 50 '203.0.113.1'
on "$join_screen" xdotool key Tab Return
focus_window "$join_screen" 'Lone Vector'
eventually "$patience" screen_shows "$host_screen" "$work/host.png" 480:on 1440:on ||
  fail "the host's screen does not show the outside game's plane"
eventually "$patience" screen_shows "$join_screen" "$work/join.png" 480:on 1440:on ||
  fail "the outside game's screen does not show both planes"
# Play: the outside game's plane follows its mouse on the host's screen.
on "$join_screen" xdotool mousemove --screen 1 960 540
eventually "$patience" screen_shows "$host_screen" "$work/host_moved.png" 915:on 1440:off ||
  fail "the outside game's move did not reach the host"
on "$join_screen" import -window root "$shots/router_joined_from_outside.png"

on "$join_screen" xdotool key Escape
wait_exit "$join_pid" || fail "Esc did not end the outside game"
join_pid=
focus_window "$host_screen" 'Lone Vector'
on "$host_screen" xdotool key Escape
wait_exit "$host_pid" || fail "Esc did not end the host"
[ "$exit_code" = 0 ] || fail "the host ended with code $exit_code"
host_pid=
eventually "$patience" no_router_mappings || fail "the mapping outlived the host"

# SIGTERM ends a host the ordinary way: its mapping goes too.
DISPLAY=$host_screen game_in home 2> "$work/host2.err" &
host_pid=$!
create_network_game "$host_screen"
eventually "$patience" grep -q "friend joins at" "$work/host2.err" || fail "the second host got no mapping"
kill -TERM "$host_pid"
wait_exit "$host_pid" || fail "SIGTERM did not end the host"
host_pid=
eventually "$patience" no_router_mappings || fail "the mapping outlived a host ended by SIGTERM"

# A router that speaks UPnP alone: the mapping comes from there, and goes with the host.
kill "$router_daemon_pid"
wait "$router_daemon_pid" 2> /dev/null
start_router_daemon "$work" upnp-only
DISPLAY=$host_screen game_in home 2> "$work/host_upnp.err" &
host_pid=$!
create_network_game "$host_screen"
eventually "$patience" grep -q "friend joins at 203.0.113.1 (port 1200): the router opened it (UPnP)" \
  "$work/host_upnp.err" || fail "no mapping by UPnP: $(cat "$work/host_upnp.err")"
upnp_ms=$(($(now_ms) - created_ms))
[ "$(router_mappings)" = 1 ] || fail "miniupnpd does not hold the UPnP mapping"
focus_window "$host_screen" 'Lone Vector'
on "$host_screen" xdotool key Escape
wait_exit "$host_pid" || fail "Esc did not end the host"
host_pid=
eventually "$patience" no_router_mappings || fail "the UPnP mapping outlived the host"

# No router that answers: the line says to forward the port by hand.
kill "$router_daemon_pid"
wait "$router_daemon_pid" 2> /dev/null
router_daemon_pid=
DISPLAY=$host_screen game_in home 2> "$work/host3.err" &
host_pid=$!
create_network_game "$host_screen"
eventually "$patience" grep -q "The router did not answer: .* forward TCP port 1200 to this computer by hand" \
  "$work/host3.err" || fail "without a router the waiting line does not say to forward by hand: $(cat "$work/host3.err")"
sleep 1
on "$host_screen" import -window root "$shots/router_waiting_by_hand.png"
echo "router: mapped $mapped_ms ms after \"Create network game\" (NAT-PMP), $upnp_ms ms (UPnP only);" \
  "joined from outside; mappings removed at the end, also on SIGTERM"
