#!/bin/bash
# The update check against a stand-in server on the loopback interface: the program sends the
# one-line request, asks the question about the newer build, and after "No" shows the news in the
# purple box. LONEVECTOR_UPDATE_HOST points the program at the stand-in instead of the maker.
set -u
program_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/common.bash"

work=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
printf 'version:7\r\nnews:Two new levels are out\r\nand a third one soon\r\n' > "$work/arcade_info.txt"

# Starts a stand-in server for one game ($1 names the run): its port in $work/port.$1, what the game
# sent in $work/request.$1.
start_server() {
  python3 "$(dirname "$0")/update_server.py" "$work/port.$1" "$work/request.$1" "$work/arcade_info.txt" &
  server_pid=$!
  for _ in $(seq 100); do [ -s "$work/port.$1" ] && break; sleep 0.1; done
  [ -s "$work/port.$1" ] || fail "$1: the stand-in server did not start"
}

# Quits through the startup window's menu; the program must end with status 0.
quit_from_menu() {
  xdotool windowfocus --sync "$startup" && xdotool key alt+g && sleep 0.3 && xdotool key q
  wait_exit "$game_pid" 10 || fail "$1: Quit did not end the program"
  [ "$exit_code" = "0" ] || fail "$1: the program ended with code $exit_code"
}

# Yellow pixels (the news text) in the news box at the top left, below the menu bar.
news_pixels() {
  import -window root "$1"
  convert "$1" -crop 600x100+0+0 +repage -fx 'r>0.8 && g>0.8 && b<0.3 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}

start_server no
LONEVECTOR_UPDATE_HOST="127.0.0.1:$(cat "$work/port.no")" "$program_dir/lonevector" &
game_pid=$!
startup=$(wait_window '\.:: Lone Vector ::\.' 20) || fail "the startup window did not show"
question=$(wait_window 'Lone Vector' 20) || fail "no question about the new version"
before=$(news_pixels "$work/question.png")
[ "$before" = "0" ] || fail "news shown before the question was answered ($before yellow pixels)"
cmp -s "$work/request.no" <(printf 'GET /arcade_info.txt\n\r') || fail "the request was $(od -c "$work/request.no")"

xdotool windowfocus --sync "$question" && xdotool key Escape  # No
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Lone Vector$' > /dev/null 2>&1 || break
  sleep 0.1
done
sleep 0.5
after=$(news_pixels "$work/news.png")
[ "$after" -gt 100 ] || fail "no news in the news box ($after yellow pixels)"

quit_from_menu No
echo "update question asked and news shown ($after yellow pixels)"

# Yes: the download address goes to the desktop's browser (BROWSER, as xdg-open uses it), and the
# news still shows once the question is answered.
printf '#!/bin/sh\necho "$@" > "%s"\n' "$work/browsed" > "$work/browser"
chmod +x "$work/browser"
start_server yes
BROWSER="$work/browser" LONEVECTOR_UPDATE_HOST="127.0.0.1:$(cat "$work/port.yes")" "$program_dir/lonevector" &
game_pid=$!
startup=$(wait_window '\.:: Lone Vector ::\.' 20) || fail "Yes: the startup window did not show"
question=$(wait_window 'Lone Vector' 20) || fail "Yes: no question about the new version"
xdotool windowfocus --sync "$question" && xdotool key Return  # Yes, the default button
for _ in $(seq 50); do [ -s "$work/browsed" ] && break; sleep 0.1; done
[ "$(cat "$work/browsed" 2>/dev/null)" = "http://127.0.0.1:$(cat "$work/port.yes")/arcade.zip" ] ||
  fail "Yes opened '$(cat "$work/browsed" 2>/dev/null)'"
sleep 0.5
after=$(news_pixels "$work/news-yes.png")
[ "$after" -gt 100 ] || fail "Yes: no news in the news box ($after yellow pixels)"
quit_from_menu Yes
echo "Yes opened $(cat "$work/browsed") and the news showed"
