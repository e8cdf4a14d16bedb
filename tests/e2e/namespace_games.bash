# Sourced by the end-to-end scripts that play two games on two virtual screens inside network
# namespaces of their own (netns.bash), after they set program_dir. Gives them a work folder, the
# folder for screenshots (LV_E2E_SHOTS, else the work folder), the two screens, and the pids of the
# host, the joining game and the router's daemon, each stopped on exit, even when stopped with
# SIGSTOP, before the namespaces and the work folder go. A failure shows what the games said.
source "$(dirname "$0")/netns.bash"
export LV_VIRTUAL_SCREENS=2
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/network_windows.bash"

work=$(mktemp -d)
shots=${LV_E2E_SHOTS:-$work}
mkdir -p "$shots"
host_screen="${DISPLAY%.*}.0"
join_screen="${DISPLAY%.*}.1"
host_pid=
join_pid=
router_daemon_pid=
cleanup() {
  local status=$? pid
  [ "$status" = 0 ] || tail -n 5 "$work"/*.err >&2 2> /dev/null
  for pid in "$join_pid" "$host_pid" "$router_daemon_pid"; do
    [ -n "$pid" ] && kill -CONT "$pid" 2> /dev/null && kill "$pid" 2> /dev/null
  done
  remove_namespaces
  rm -rf "$work"
}
trap cleanup EXIT
