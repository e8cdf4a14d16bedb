#!/bin/bash
# Screenshots of the front end under a virtual 1920 x 1080 screen: the update question over the
# startup window with the news box filled (docs/update_question.png), and the about box as its
# animation starts, midway and at its end (docs/about_start.png, about_middle.png, about_end.png).
# A stand-in update server on the loopback interface sends the news first and the newer build a
# moment later, so the question comes up over news already shown. Builds nothing.
# Usage: tools/screenshot-front-end.sh <program folder> [output folder, default docs/]
source "$(dirname "$0")/screenshot-preamble.bash" "$@"
# The update server is the stand-in below.
# Runs this script again on a virtual screen; wait_window and fail.
source "$here/tests/e2e/common.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'news:Two new levels are out: the Canyon and the Night Raid. Build 7 also brings gamepads.' > "$work/news"
printf 'version:7\r\nnews:Two new levels are out: the Canyon and the Night Raid.\r\nBuild 7 also brings gamepads.\r\n' > "$work/file"
python3 "$here/tests/e2e/update_server.py" "$work/port" "$work/request" "$work/news" "$work/file" &
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done

LONEVECTOR_UPDATE_HOST="127.0.0.1:$(cat "$work/port")" "$program_dir/lonevector" 2> /dev/null &
game_pid=$!
startup=$(wait_window '\.:: Lone Vector ::\.' 10) || fail "the startup window did not show"
xdotool mousemove 1900 1070  # the pointer stays out of the pictures
question=$(wait_window 'Lone Vector' 10) || fail "the update question did not show"
sleep 0.5
import -window root "$out_dir/update_question.png"
xdotool windowfocus --sync "$question" && xdotool key Escape
sleep 0.5

xdotool windowfocus --sync "$startup" && xdotool key alt+a && sleep 0.3 && xdotool key g
wait_window 'About the game' 10 > /dev/null || fail "the about box did not show"
import -window root "$out_dir/about_start.png"
sleep 0.2
import -window root "$out_dir/about_middle.png"
sleep 2
import -window root "$out_dir/about_end.png"
xdotool key Return  # "OK"
sleep 0.3
xdotool windowfocus --sync "$startup" && xdotool key alt+g && sleep 0.3 && xdotool key q
wait "$game_pid" || true
echo "screenshots in $out_dir: update_question.png about_start.png about_middle.png about_end.png"
