#!/usr/bin/env bash
# Runs a command with no network but loopback, so that nothing it does reaches the machine's LAN or
# its name server: in a network namespace of its own where only "lo" is up. Tests that need more
# make their own namespaces inside this one.
#
# As root: a plain network namespace (root stays the same root). As another user: a user namespace
# that maps the user to root just long enough to bring "lo" up, then a second one that maps them
# back to their own uid. Staying mapped to root would let the command read and write files whose
# permissions forbid it to the user, and tests of unwritable folders would pass for the wrong reason.
# Where the system allows neither, the command runs as it is and one line says so.
#
# Inside, LV_NETWORK_ISOLATION is "namespace"; after the fallback it is "off".
# Usage: tools/isolated.sh CMD...
set -euo pipefail

if [ "${LV_NETWORK_ISOLATION:-}" = namespace ]; then
  exec "$@"
fi

ip_command=$(PATH="$PATH:/usr/sbin:/sbin" command -v ip || true)
# Brings loopback up, then runs the rest of the line (CMD, or the step that drops root first).
lo_then_run='"$0" link set lo up && exec "$@"'

if [ -n "$ip_command" ]; then
  if [ "$(id -u)" = 0 ]; then
    if unshare --net true 2> /dev/null; then
      export LV_NETWORK_ISOLATION=namespace
      exec unshare --net sh -c "$lo_then_run" "$ip_command" "$@"
    fi
  elif unshare --user --map-root-user --net true 2> /dev/null; then
    export LV_NETWORK_ISOLATION=namespace
    exec unshare --user --map-root-user --net sh -c "$lo_then_run" "$ip_command" \
      unshare --user --map-user="$(id -u)" --map-group="$(id -g)" -- "$@"
  fi
fi

echo "tools/isolated.sh: this system allows no network namespace here; the tests run NOT isolated" \
  "from the network" >&2
export LV_NETWORK_ISOLATION=off
exec "$@"
