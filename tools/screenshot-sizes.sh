#!/bin/bash
# Screenshots of the title window on small and big screens (docs/startup_800x600.png,
# startup_1280x720.png, startup_3840x2160.png), to see that the news box and the menu bar hide
# nothing of the title picture, and of a single-player game on a 4K screen (docs/sea_3840x2160.png),
# to see the sea whole. Each size runs on a virtual screen of its own. Builds nothing.
# Usage: tools/screenshot-sizes.sh <program folder> [output folder, default docs/]
source "$(dirname "$0")/screenshot-preamble.bash" "$@"
# No update server: the news box stays empty.
export LONEVECTOR_UPDATE_HOST=

if [ -z "${LV_SCREENSHOT_SIZE:-}" ]; then
  for size in 800x600 1280x720 3840x2160; do
    LV_SCREENSHOT_SIZE=$size LV_SCREEN_SIZE=$size "$0" "$program_dir" "$out_dir"
  done
  echo "screenshots in $out_dir: startup_800x600.png startup_1280x720.png startup_3840x2160.png sea_3840x2160.png"
  exit 0
fi

# From here on, on a virtual screen of LV_SCREENSHOT_SIZE; wait_window and fail.
source "$here/tests/e2e/common.bash"
width=${LV_SCREENSHOT_SIZE%x*}
height=${LV_SCREENSHOT_SIZE#*x}

"$program_dir/lonevector" 2> /dev/null &
game_pid=$!
wait_window '\.:: Lone Vector ::\.' 10 > /dev/null || fail "the startup window did not show"
sleep 1
xdotool mousemove $((width - 2)) $((height - 2))  # the pointer stays out of the title picture
import -window root "$out_dir/startup_$LV_SCREENSHOT_SIZE.png"
if [ "$LV_SCREENSHOT_SIZE" = 3840x2160 ]; then
  xdotool key alt+g && sleep 0.3 && xdotool key n && sleep 0.3 && xdotool key s
  wait_window 'Lone Vector' 10 > /dev/null || fail "the game window did not show"
  xdotool mousemove $((width / 2)) $((height / 3))  # the plane in the middle, out of the corner
  sleep 3  # the first enemies rising
  import -window root "$out_dir/sea_$LV_SCREENSHOT_SIZE.png"
fi
xdotool key Escape
sleep 0.3
kill "$game_pid" 2> /dev/null || true
wait "$game_pid" || true
