# Shared by the end-to-end scripts: runs the calling script again inside a virtual 1920 x 1080
# screen, and small helpers that wait for the game's windows, its menus, its end or anything else a
# test expects: each waits on the thing itself, never for a fixed time. A script that starts a
# display server of its own (Weston, for the game on Wayland) sets LV_E2E_OWN_DISPLAY=1 before
# sourcing this.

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

# How long a test waits for what it expects (a window, a line on stderr, the program's end) before
# it fails, in seconds. Long on purpose: on a machine that is building beside the tests a window can
# take many seconds to show, and a test that passes never waits this out.
patience=60

# Runs COMMAND... until it succeeds, for up to SECONDS of the clock (however long each try takes);
# returns 1 if it never did. Whatever the successful try prints is the output. Between tries it
# pauses 0.1 s, or as long as the try took: a check that takes screenshots never takes more than
# half the machine from the games it watches.
#   eventually SECONDS COMMAND...
eventually() {
  local deadline=$((SECONDS + $1)) started pause
  while :; do
    started=${EPOCHREALTIME/./}
    "${@:2}" && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    pause=$((${EPOCHREALTIME/./} - started))  # microseconds
    [ "$pause" -ge 100000 ] || pause=100000
    sleep "$((pause / 1000000)).$(printf '%06d' $((pause % 1000000)))"
  done
}

# As eventually, with the test's patience, and fails the test saying what it waited for.
#   wait_until WHAT COMMAND...
wait_until() {
  eventually "$patience" "${@:2}" || fail "waited $patience s for $1"
}

# The screen of DISPLAY (":N.S", or ":N" for screen 0), to which the searches below keep.
screen_number() {
  local screen=${DISPLAY##*.}
  [ "$screen" = "$DISPLAY" ] && screen=0
  echo "$screen"
}

# The id of a visible window on this screen whose title is exactly $1 (a pattern), if there is one.
window_id() {
  xdotool search --screen "$(screen_number)" --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .
}

# Waits up to $2 seconds (the test's patience if not given) for a visible window whose title is
# exactly $1; prints its id.
wait_window() {
  eventually "${2:-$patience}" window_id "$1"
}

# Width x height of window $1.
window_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'
}

# The game's open menus on this screen: the only windows of the game that no window manager would
# place (override-redirect). Their window type is no guide: Qt marks a menu shown again as normal.
menus_open() {
  local id count=0
  for id in $(xdotool search --screen "$(screen_number)" --onlyvisible --classname lonevector 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && count=$((count + 1))
  done
  echo "$count"
}
menus_at_least() { [ "$(menus_open)" -ge "$1" ]; }

# Walks the menus with the keyboard, as a player does: each key but the last opens one more menu,
# and the next key goes only once that menu is up; the last key chooses. `menu_keys alt+g n s`
# is Game, New, Single player.
menu_keys() {
  local depth=0 key deadline
  for key in "${@:1:$# - 1}"; do
    depth=$((depth + 1))
    deadline=$((SECONDS + patience))
    # A key that reaches a window before it takes the keyboard (a game still starting on a busy
    # machine) is lost: pressed again, as a player would, until the menu opens.
    until xdotool key "$key" && eventually 3 menus_at_least "$depth"; do
      [ "$SECONDS" -lt "$deadline" ] || fail "waited $patience s for menu $depth to open after $key"
    done
  done
  xdotool key "${@: -1}"
}

# Waits up to $2 seconds (the test's patience if not given) for process $1 (a child of this shell)
# to end; sets exit_code.
wait_exit() {
  eventually "${2:-$patience}" process_gone "$1" || return 1
  wait "$1"
  exit_code=$?
}
process_gone() { ! kill -0 "$1" 2> /dev/null; }
