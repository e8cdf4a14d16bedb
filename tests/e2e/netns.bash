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

# The games in the namespaces reach the X server through its socket file, not its abstract socket
# (that one belongs to a network namespace), and /tmp/.X11-unix is shared with every X server on
# this computer: one started later on the same display number in a network namespace of its own
# replaces the file. So, once on the virtual screen, the file is hard-linked into a folder of this
# run, checked to lead to this very server (a mark on its root window, read through the link from
# a network namespace with no abstract socket), and mounted over /tmp/.X11-unix for each game.
lv_x11_dir=
if [ -n "${LV_E2E_INSIDE_XVFB:-}" ] && [ -n "${DISPLAY:-}" ]; then
  lv_x11_dir=$(mktemp -d)
  lv_display=${DISPLAY#:}
  ln "/tmp/.X11-unix/X${lv_display%%.*}" "$lv_x11_dir/" &&
    xprop -root -f LV_NETNS_MARK 8s -set LV_NETNS_MARK "run $$" &&
    unshare --net --mount sh -c 'mount --bind "$0" /tmp/.X11-unix && exec xprop -root LV_NETNS_MARK' \
      "$lv_x11_dir" 2> /dev/null | grep -q "\"run $$\"" ||
    { echo "FAIL: the virtual screen's socket was replaced by another X server's before the test began" >&2
      rm -rf "$lv_x11_dir"; exit 1; }
fi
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

# Runs a command in namespace $1 (an X client there reaches this test's virtual screen).
in_ns() {
  if [ -n "$lv_x11_dir" ]; then
    ip netns exec "$(ns "$1")" sh -c 'mount --bind "$0" /tmp/.X11-unix && exec "$@"' "$lv_x11_dir" "${@:2}"
  else
    ip netns exec "$(ns "$1")" "${@:2}"
  fi
}

remove_namespaces() {
  local name pid
  for name in "${lv_namespaces[@]}"; do
    for pid in $(ip netns pids "$name" 2> /dev/null); do kill -9 "$pid" 2> /dev/null; done
    ip netns del "$name" 2> /dev/null
  done
  lv_namespaces=()
  [ -n "$lv_x11_dir" ] && rm -rf "$lv_x11_dir"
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

# Starts miniupnpd in the router with UPnP on, and NAT-PMP too unless $2 is "upnp-only", listening
# on the home side only; its configuration, lease file and log in folder $1. Its outside address, in
# a documentation range, counts as private to it, so it asks a STUN responder outside for it
# (stun_responder.py, started with the first daemon), which also shows it that nothing filters.
start_router_daemon() {
  local dir=$1 uuid natpmp=yes
  [ "${2:-}" = upnp-only ] && natpmp=no
  command -v nft > /dev/null && [ -x /usr/sbin/miniupnpd ] ||
    { echo "SKIP: nftables or miniupnpd-nftables is not installed (tools/install-deps.sh)" >&2; exit 77; }
  [ -n "${stun_started:-}" ] ||
    in_ns outside python3 "$(dirname "${BASH_SOURCE[0]}")/stun_responder.py" 203.0.113.2 3478 &
  stun_started=1
  uuid=$(cat /proc/sys/kernel/random/uuid)
  cat > "$dir/miniupnpd.conf" <<CONF
ext_ifname=r1
listening_ip=r0
http_port=0
enable_natpmp=$natpmp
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
  # It serves once STUN has answered and its sockets are open: logged last for NAT-PMP's, for UPnP
  # alone for the HTTP one (its SSDP sockets follow at once, before a game can ask).
  local ready="Listening for NAT-PMP/PCP traffic"
  [ "$natpmp" = yes ] || ready="HTTP listening on port"
  if ! eventually "$patience" grep -q "$ready" "$dir/miniupnpd.log"; then
    cat "$dir/miniupnpd.log" >&2
    fail "miniupnpd did not start"
  fi
}

# The router's port mappings, as miniupnpd keeps them in nftables: one "dnat" rule each.
router_mappings() { in_ns router nft list chain inet filter prerouting_miniupnpd | grep -c dnat; }
no_router_mappings() { [ "$(router_mappings)" = 0 ]; }

# Runs the game ($program_dir/lonevector) in namespace $1 with the extras on and no update server;
# meant for "game_in NS &", whose pid is then the game's.
game_in() {
  exec ip netns exec "$(ns "$1")" sh -c '[ -z "$0" ] || mount --bind "$0" /tmp/.X11-unix && exec "$@"' \
    "$lv_x11_dir" env LONEVECTOR_LAN_EXTRAS=1 LONEVECTOR_UPDATE_HOST= "$program_dir/lonevector"
}
