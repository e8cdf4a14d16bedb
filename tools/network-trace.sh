#!/usr/bin/env bash
# Runs a command under strace and counts where it tried to send: every connect(), and every
# sendto()/sendmsg() that names a destination, grouped by address (loopback ports together) and by
# whether anything left ("ENETUNREACH" means the kernel had no route: nothing was sent).
# Local sockets (Unix, netlink) are left out. Usage: tools/network-trace.sh CMD...
# Example: (cd build && ../tools/network-trace.sh ../tools/isolated.sh ctest -j2)
set -euo pipefail
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
status=0
strace -f -qq -e trace=connect,sendto,sendmsg -o "$trace" "$@" || status=$?
python3 - "$trace" <<'PY'
import collections, re, sys
pattern = re.compile(r'(connect|sendto|sendmsg)\(\d+, .*?(?:sin_port=htons\((\d+)\), sin_addr=inet_addr\("([^"]+)"\)'
                     r'|sin6_port=htons\((\d+)\).*?inet_pton\(AF_INET6, "([^"]+)")')
counts = collections.Counter()
for line in open(sys.argv[1], errors="replace"):
    m = pattern.search(line)
    if not m:
        continue
    call = "connect" if m.group(1) == "connect" else "send"
    address = m.group(3) or m.group(5)
    port = m.group(2) or m.group(4)
    loopback = address.startswith("127.") or address in ("::1", "::ffff:127.0.0.1")
    where = f"{address} (loopback)" if loopback else f"{address} port {port}"
    if "ENETUNREACH" in line:
        where += ", ENETUNREACH"
    counts[(call, where)] += 1
if not counts:
    print("no connect() or addressed send at all")
for (call, where), n in sorted(counts.items(), key=lambda item: (-item[1], item[0])):
    print(f"{n:6d}  {call:8s} {where}")
PY
exit "$status"
