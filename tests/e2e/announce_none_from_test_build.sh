#!/bin/bash
# A test build started as a host sends no UDP at all: the local network extras are off in every
# build the tests use, with LONEVECTOR_LAN_EXTRAS unset. The host waits in a network namespace of its
# own with an interface that could carry announcements (one end of a veth pair whose other end is in
# the same namespace, at 198.51.100.2/24 and 2001:db8::2/64), and the namespace's own counters of UDP
# datagrams sent
# must stay at 0. The same host with LONEVECTOR_LAN_EXTRAS=1 must make them grow, so the counters
# do see announcements.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/netns.bash"
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/network_windows.bash"

game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  remove_namespaces
}
trap cleanup EXIT

# Starts a host in a fresh namespace $1 with environment $2... and waits 3 s into its wait.
host_for_a_while() {
  make_namespace "$1"
  in_ns "$1" ip link add lan0 type veth peer name lan1
  in_ns "$1" ip link set lan1 up
  in_ns "$1" ip addr add 198.51.100.2/24 brd + dev lan0
  in_ns "$1" ip addr add 2001:db8::2/64 nodad dev lan0
  in_ns "$1" ip link set lan0 up
  [ "$(udp_sent "$1")" = 0 ] || fail "namespace $1 has sent UDP before the game started"
  in_ns "$1" env -u LONEVECTOR_LAN_EXTRAS "${@:2}" "$program_dir/lonevector" 2> /dev/null &
  game_pid=$!
  create_network_game "$DISPLAY"
  sleep 3
}

quit_host() {
  xdotool key Escape
  wait_exit "$game_pid" 10 || fail "Esc did not end the host"
  game_pid=
}

host_for_a_while quiet
sent=$(udp_sent quiet)
quit_host
[ "$sent" = 0 ] || fail "a test build, as a waiting host, sent $sent UDP datagrams"

host_for_a_while heard LONEVECTOR_LAN_EXTRAS=1
sent=$(udp_sent heard)
quit_host
[ "$sent" -ge 2 ] || fail "with LONEVECTOR_LAN_EXTRAS=1 the host sent $sent UDP datagrams in 3 s, expected announcements"
echo "a test build's host sends no UDP; with the extras switched on it announces ($sent datagrams in 3 s)"
