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
  wait_until "$1: the stand-in server to start" test -s "$work/port.$1"
}

# Quits through the startup window's menu; the program must end with status 0.
quit_from_menu() {
  xdotool windowfocus --sync "$startup" && menu_keys alt+g q
  wait_exit "$game_pid" || fail "$1: Quit did not end the program"
  [ "$exit_code" = "0" ] || fail "$1: the program ended with code $exit_code"
}

# Yellow pixels (the news text) in the news box at the top left, below the menu bar.
news_pixels() {
  import -window root "$1"
  convert "$1" -crop 600x100+0+0 +repage -fx 'r>0.8 && g>0.8 && b<0.3 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}
news_shows() { [ "$(news_pixels "$1")" -gt 100 ]; }
no_question() { ! window_id 'Lone Vector' > /dev/null; }

start_server no
LONEVECTOR_UPDATE_HOST="127.0.0.1:$(cat "$work/port.no")" "$program_dir/lonevector" &
game_pid=$!
startup=$(wait_window '\.:: Lone Vector ::\.') || fail "the startup window did not show"
question=$(wait_window 'Lone Vector') || fail "no question about the new version"
before=$(news_pixels "$work/question.png")
[ "$before" = "0" ] || fail "news shown before the question was answered ($before yellow pixels)"
cmp -s "$work/request.no" <(printf 'GET /arcade_info.txt\n\r') || fail "the request was $(od -c "$work/request.no")"

xdotool windowfocus --sync "$question" && xdotool key Escape  # No
wait_until "the question to close after Esc" no_question
eventually "$patience" news_shows "$work/news.png" ||
  fail "no news in the news box ($(news_pixels "$work/news.png") yellow pixels)"
after=$(news_pixels "$work/news.png")

quit_from_menu No
echo "update question asked and news shown ($after yellow pixels)"

# Yes: the download address goes to the desktop's browser (BROWSER, as xdg-open uses it), and the
# news still shows once the question is answered.
printf '#!/bin/sh\necho "$@" > "%s"\n' "$work/browsed" > "$work/browser"
chmod +x "$work/browser"
start_server yes
BROWSER="$work/browser" LONEVECTOR_UPDATE_HOST="127.0.0.1:$(cat "$work/port.yes")" "$program_dir/lonevector" &
game_pid=$!
startup=$(wait_window '\.:: Lone Vector ::\.') || fail "Yes: the startup window did not show"
question=$(wait_window 'Lone Vector') || fail "Yes: no question about the new version"
xdotool windowfocus --sync "$question" && xdotool key Return  # Yes, the default button
wait_until "Yes: the browser to be called" test -s "$work/browsed"
[ "$(cat "$work/browsed")" = "http://127.0.0.1:$(cat "$work/port.yes")/arcade.zip" ] ||
  fail "Yes opened '$(cat "$work/browsed")'"
eventually "$patience" news_shows "$work/news-yes.png" ||
  fail "Yes: no news in the news box ($(news_pixels "$work/news-yes.png") yellow pixels)"
after=$(news_pixels "$work/news-yes.png")
quit_from_menu Yes
echo "Yes opened $(cat "$work/browsed") and the news showed"
