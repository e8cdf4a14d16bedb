#!/bin/bash
# Screenshots of a network game's end for one side, two copies of the game on two virtual screens
# joined over loopback: the host's plane blown up, on the host's screen ("You are out",
# docs/network_out_host.png) and on the joining side's a moment later, its explosion played out
# (docs/network_out_join.png). The host's mouse sweeps the screen until enemy fire takes its plane
# out; a run in which the joining side's plane goes first is played again.
# Builds nothing. Usage: tools/screenshot-network.sh <program folder> [output folder, default docs/]
source "$(dirname "$0")/screenshot-preamble.bash" "$@"
export LONEVECTOR_UPDATE_HOST=
export LV_VIRTUAL_SCREENS=2
source "$here/tests/e2e/common.bash"
source "$here/tests/e2e/network_windows.bash"

host_screen="${DISPLAY%.*}.0"
join_screen="${DISPLAY%.*}.1"
LONEVECTOR_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export LONEVECTOR_PORT
work=$(mktemp -d)
host_pid=
join_pid=
end_games() {
  [ -n "$host_pid" ] && kill "$host_pid" 2> /dev/null
  [ -n "$join_pid" ] && kill "$join_pid" 2> /dev/null
  wait 2> /dev/null || true
  host_pid= join_pid=
}
trap 'end_games; rm -rf "$work"' EXIT

# Whether screen $1 shows a headline ("You are out") in its middle: pixels of the headline's own
# colour, which neither the sea nor the sprites have.
says_out() {
  on "$1" import -window root -crop 1920x120+0+440 +repage "$work/middle.png"
  local count
  count=$(convert "$work/middle.png" -fuzz 2% -fill black +opaque 'rgb(235,240,255)' -fill white \
    -opaque 'rgb(235,240,255)' -format '%[fx:round(mean*w*h)]' info:)
  [ "$count" -gt 200 ]
}

# Starts both games and joins them; true once both show both planes in their places.
start_games() {
  DISPLAY=$host_screen "$program_dir/lonevector" 2> /dev/null &
  host_pid=$!
  create_network_game "$host_screen"
  DISPLAY=$join_screen "$program_dir/lonevector" 2> /dev/null &
  join_pid=$!
  open_join_window "$join_screen"
  on "$join_screen" xdotool type --delay 50 '127.0.0.1'
  on "$join_screen" xdotool key Tab && sleep 0.2 && on "$join_screen" xdotool key Return
  focus_window "$join_screen" 'Lone Vector'
  eventually 20 screen_shows "$host_screen" "$work/top.png" 480:on 1440:on
}

for attempt in 1 2 3 4 5; do
  start_games || fail "the two games did not meet"
  for step in $(seq 600); do
    on "$host_screen" xdotool mousemove --screen 0 $((100 + (step * 53) % 1720)) 540
    sleep 0.1
    [ $((step % 5)) -eq 0 ] && says_out "$host_screen" && break
  done
  if says_out "$host_screen" && ! says_out "$join_screen"; then
    sleep 1.5  # the explosions play out: ten ticks of 50 ms
    on "$host_screen" import -window root "$out_dir/network_out_host.png"
    on "$join_screen" import -window root "$out_dir/network_out_join.png"
    says_out "$join_screen" && { end_games; continue; }
    echo "screenshots in $out_dir: network_out_host.png network_out_join.png"
    exit 0
  fi
  echo "attempt $attempt: the host's plane was not the first one out; again" >&2
  end_games
done
fail "the host's plane never went out first"
