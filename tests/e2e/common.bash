# Shared by the end-to-end scripts: runs the calling script again inside a virtual 1920 x 1080
# screen, and small helpers to wait for windows of the game. A script that starts a display server
# of its own (Weston, for the game on Wayland) sets LV_E2E_OWN_DISPLAY=1 before sourcing this.

if [ -z "${LV_E2E_INSIDE_XVFB:-}" ] && [ -z "${LV_E2E_OWN_DISPLAY:-}" ]; then
  export LV_E2E_INSIDE_XVFB=1
  exec "$(dirname "${BASH_SOURCE[0]}")/../../tools/virtual-screen.sh" "$0" "$@"
fi

# A sanitizer build of the program: system libraries' end-of-run memory is not the game's leak. The
# list of suppressions used is not printed, so that the tests that read the game's stderr see only
# the game's lines (a real leak is still reported, and fails).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}:print_suppressions=0"

fail() {
  echo "FAIL: $*" >&2
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
  exit 1
}

# Waits up to $2 seconds for a visible window whose title is exactly $1; prints its id.
wait_window() {
  local title=$1 seconds=$2 id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Width x height of window $1.
window_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'
}

# Waits up to $2 seconds for process $1 (a child of this shell) to end; sets exit_code.
wait_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      exit_code=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}
