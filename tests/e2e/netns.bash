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

# A home network behind a router, and the outside beyond it:
#   home    h0 198.51.100.2/24, default route via the router
#   router  r0 198.51.100.1/24 (home side), r1 203.0.113.1/24 (outside side); forwards, masquerades
#           what goes out on r1 (nftables), and drops what comes in unless a mapping lets it
#   outside o0 203.0.113.2/24
make_home_network() {
  make_namespace home
  make_namespace router
  make_namespace outside
  link_namespaces home h0 198.51.100.2/24 router r0 198.51.100.1/24
  link_namespaces router r1 203.0.113.1/24 outside o0 203.0.113.2/24
  ip -n "$(ns home)" route add default via 198.51.100.1
  in_ns router sysctl -qw net.ipv4.ip_forward=1
  # The table and chains are named as miniupnpd's nftables back end expects them (its defaults).
  in_ns router nft -f - <<'NFT' || fail "cannot set up the router's nftables"
table inet filter {
  chain forward {
    type filter hook forward priority 0; policy drop;
    ct state established,related accept
    iifname "r0" oifname "r1" accept
    jump miniupnpd
  }
  chain miniupnpd {
  }
  chain prerouting {
    type nat hook prerouting priority -100; policy accept;
    jump prerouting_miniupnpd
  }
  chain postrouting {
    type nat hook postrouting priority 100; policy accept;
    jump postrouting_miniupnpd
    oifname "r1" masquerade
  }
  chain prerouting_miniupnpd {
  }
  chain postrouting_miniupnpd {
  }
}
NFT
}

# Starts miniupnpd in the router with NAT-PMP and UPnP on, listening on the home side only; its
# configuration, lease file and log in folder $1. Its outside address, in a documentation range,
# counts as private to it, so it asks a STUN responder outside for it (stun_responder.py), which
# also shows it that nothing filters.
start_router_daemon() {
  local dir=$1 uuid
  command -v nft > /dev/null && [ -x /usr/sbin/miniupnpd ] ||
    { echo "SKIP: nftables or miniupnpd-nftables is not installed (tools/install-deps.sh)" >&2; exit 77; }
  in_ns outside python3 "$(dirname "${BASH_SOURCE[0]}")/stun_responder.py" 203.0.113.2 3478 &
  uuid=$(cat /proc/sys/kernel/random/uuid)
  cat > "$dir/miniupnpd.conf" <<CONF
ext_ifname=r1
listening_ip=r0
http_port=0
enable_natpmp=yes
enable_upnp=yes
secure_mode=yes
system_uptime=yes
lease_file=$dir/leases
uuid=$uuid
ext_perform_stun=yes
ext_stun_host=203.0.113.2
ext_stun_port=3478
allow 1024-65535 198.51.100.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
CONF
  ip netns exec "$(ns router)" /usr/sbin/miniupnpd -f "$dir/miniupnpd.conf" -d -P "$dir/miniupnpd.pid" > "$dir/miniupnpd.log" 2>&1 &
  router_daemon_pid=$!
  for _ in $(seq 100); do
    grep -q "Listening for NAT-PMP" "$dir/miniupnpd.log" && return 0
    sleep 0.1
  done
  cat "$dir/miniupnpd.log" >&2
  fail "miniupnpd did not start"
}

# The router's port mappings, as miniupnpd keeps them in nftables: one "dnat" rule each.
router_mappings() { in_ns router nft list chain inet filter prerouting_miniupnpd | grep -c dnat; }
