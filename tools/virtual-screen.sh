#!/usr/bin/env bash
# Runs a command on a virtual screen of its own (1920 x 1080, or LV_SCREEN_SIZE such as 3840x2160)
# and returns its exit status.
# Xvfb picks a free display itself and names it on fd 3 only once it accepts clients, so no other
# server can hold the display and no client starts too early. -noreset: by default the server
# resets when its last client leaves, and a client connecting during that reset is refused (the
# readiness check below is such a last client). Usage: tools/virtual-screen.sh CMD...
# LV_VIRTUAL_SCREENS=2 gives the server a second screen of the same size (DISPLAY :N.1), for two
# copies of the game side by side.
set -u
screens=(-screen 0 "${LV_SCREEN_SIZE:-1920x1080}x24")
[ "${LV_VIRTUAL_SCREENS:-1}" = 2 ] && screens+=(-screen 1 "${LV_SCREEN_SIZE:-1920x1080}x24")
display_file=$(mktemp)
xvfb_pid=
for attempt in 1 2 3; do
  Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3> "$display_file" 2> /dev/null &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null || break
    sleep 0.1
  done
  display=":$(head -n 1 "$display_file")"
  if [ -s "$display_file" ] && DISPLAY="$display" xdpyinfo > /dev/null 2>&1; then
    break
  fi
  echo "Xvfb did not start (attempt $attempt)" >&2
  kill "$xvfb_pid" 2> /dev/null
  wait "$xvfb_pid" 2> /dev/null
  xvfb_pid=
  : > "$display_file"
done
rm -f "$display_file"
[ -n "$xvfb_pid" ] || { echo "FAIL: no virtual screen" >&2; exit 1; }
DISPLAY="$display" "$@"
status=$?
kill "$xvfb_pid" 2> /dev/null
wait "$xvfb_pid" 2> /dev/null
exit "$status"
