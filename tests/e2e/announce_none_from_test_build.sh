#!/bin/bash
# A test build started as a host sends no UDP at all: the local network extras are off in every
# build the tests use, with LONEVECTOR_LAN_EXTRAS unset. The host waits in a network namespace of its
# own with an interface that could carry announcements (one end of a veth pair whose other end is in
# the same namespace, at 198.51.100.2/24 and 2001:db8::2/64), and the namespace's own counters of UDP
# datagrams sent must stay at 0. The same host with LONEVECTOR_LAN_EXTRAS=1 must make them grow, so
# the counters do see announcements; the quiet host is watched at least as long as that one took.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/netns.bash"
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/network_windows.bash"

game_pid=
shot=$(mktemp --suffix=.png)
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  remove_namespaces
  rm -f "$shot"
}
trap cleanup EXIT

# Starts a host in a fresh namespace $1 with environment $2... and waits until it waits for a peer:
# its plane stands at the top left, where a waiting host announces itself.
start_host() {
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
  wait_until "the host in $1 to wait with its plane at the top left" screen_shows "$DISPLAY" "$shot" 24:on 480:off
}

quit_host() {
  xdotool key Escape
  wait_exit "$game_pid" || fail "Esc did not end the host"
  game_pid=
}

announced_twice() { [ "$(udp_sent heard)" -ge 2 ]; }

# Silence is watched for as long as a host with the extras on took for two announcements, and
# for at least 3 s: on a busy machine the quiet host gets as long to give itself away.
start_host heard LONEVECTOR_LAN_EXTRAS=1
waiting_ms=$(now_ms)
wait_until "the host with LONEVECTOR_LAN_EXTRAS=1 to announce itself" announced_twice
heard_ms=$(($(now_ms) - waiting_ms))
sent=$(udp_sent heard)
quit_host

start_host quiet
sleep "$((((heard_ms > 3000 ? heard_ms : 3000) + 999) / 1000))"
quiet=$(udp_sent quiet)
quit_host
[ "$quiet" = 0 ] || fail "a test build, as a waiting host, sent $quiet UDP datagrams"
echo "a test build's host sends no UDP; with the extras switched on it announces ($sent datagrams after $heard_ms ms)"
