# Sourced by the end-to-end scripts that need a network of their own: network namespaces joined by
# veth pairs, addressed only in the documentation ranges (198.51.100.0/24, 203.0.113.0/24,
# 2001:db8::/32), so nothing they send could mean anything anywhere else. Everything made here
# (namespaces, and with them their interfaces and the processes in them) is removed when the script
# exits, also when it fails. Making namespaces needs root: without it the script is skipped.

if [ "$(id -u)" != 0 ] || ! command -v ip > /dev/null; then
  echo "SKIP: making network namespaces needs root and the ip command (iproute2); run the suite as root" >&2
  exit 77
fi

lv_namespaces=()
# The name of namespace $1 of this run: unique, so runs side by side do not meet.
ns() { echo "lv$$-$1"; }

make_namespace() {
  local name
  name=$(ns "$1")
  ip netns add "$name" || fail "cannot make network namespace $name"
  lv_namespaces+=("$name")
  ip -n "$name" link set lo up
}

# A veth pair from namespace $1 (interface $2, address $3) to namespace $4 (interface $5, address $6).
link_namespaces() {
  ip link add "$2" netns "$(ns "$1")" type veth peer name "$5" netns "$(ns "$4")" ||
    fail "cannot link $1 and $4"
  ip -n "$(ns "$1")" addr add "$3" brd + dev "$2"
  ip -n "$(ns "$4")" addr add "$6" brd + dev "$5"
  ip -n "$(ns "$1")" link set "$2" up
  ip -n "$(ns "$4")" link set "$5" up
}

# Runs a command in namespace $1.
in_ns() { ip netns exec "$(ns "$1")" "${@:2}"; }

remove_namespaces() {
  local name pid
  for name in "${lv_namespaces[@]}"; do
    for pid in $(ip netns pids "$name" 2> /dev/null); do kill -9 "$pid" 2> /dev/null; done
    ip netns del "$name" 2> /dev/null
  done
  lv_namespaces=()
}

# UDP datagrams namespace $1 has sent so far, over IPv4 and IPv6.
udp_sent() {
  local v4 v6
  v4=$(in_ns "$1" awk '/^Udp: [0-9]/ { print $5 }' /proc/net/snmp)
  v6=$(in_ns "$1" awk '$1 == "Udp6OutDatagrams" { print $2 }' /proc/net/snmp6)
  echo $((v4 + ${v6:-0}))
}
