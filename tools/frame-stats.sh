#!/usr/bin/env bash
# Measures how the game draws, as the X server sees it: for each build folder given, the game runs on
# a virtual screen of its own; the title window is watched while it stands still, then a one-player
# game is played with the arrows and Enter, then paused with P. For each stretch the table gives the
# window's repaints per second, the time between them, how much of the window each one covered and
# the game's CPU use. Two build folders (an old main and a new build, say) come out side by side.
# Usage: tools/frame-stats.sh [--size WxH] [--seconds N] BUILD_DIR [SECOND_BUILD_DIR]
#   --size     the virtual screen (default 1920x1080)
#   --seconds  how long the game is played and measured (default 60); the title and the pause are
#              measured for 10 s each
# LV_FRAME_STATS_SHOTS=DIR keeps a screenshot of each build at the end of play and while paused.
# Needs no window manager. Installs the DAMAGE extension's headers when they are missing (the
# watcher, tools/frame-stats/damage_watch.c, is compiled on each run, so any old build folder can
# be measured).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
still_seconds=10

fail() {
  echo "frame-stats: $*" >&2
  exit 1
}

# Stopwatch in microseconds, and the game's CPU time in clock ticks (utime + stime).
now_us() { echo "${EPOCHREALTIME/./}"; }
cpu_ticks() {
  local stat fields
  stat=$(< "/proc/$1/stat") || return 1
  # The name in parentheses may hold spaces; the fields after it, from the third on, do not.
  read -r -a fields <<< "${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# Waits up to $2 seconds for a visible window named exactly $1 other than $3; prints its id.
wait_window() {
  local id
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$game_pid" 2> /dev/null || return 1
    id=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | grep -vx "${3:-none}" | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The plane sweeps the screen, four seconds each way, firing five times a second, until the
# microsecond clock passes $1. The arrow is pressed ten times a second rather than held: the
# server's key repeat stops at the first press of Enter.
drive() {
  local until=$1 step=0 arrow=Right
  while [ "$(now_us)" -lt "$until" ]; do
    step=$((step + 1))
    if [ $((step % 2)) -eq 0 ]; then
      xdotool key "$arrow" Return
    else
      xdotool key "$arrow"
    fi
    if [ $((step % 40)) -eq 0 ]; then
      [ "$arrow" = Left ] && arrow=Right || arrow=Left
    fi
    sleep 0.1
  done
}

# Watches window $2 for $3 seconds as phase $1 (playing: while driving the game) and adds a line to
# the phase table.
measure() {
  local phase=$1 window=$2 seconds=$3 log="$LV_FRAME_STATS_WORK/$build_number-$1.damage"
  local cpu_before cpu_after start end
  cpu_before=$(cpu_ticks "$game_pid") || fail "$build_dir: the game ended before '$phase'"
  start=$(now_us)
  "$LV_FRAME_STATS_WORK/damage_watch" "$window" "$seconds" > "$log" &
  watch_pid=$!
  if [ "$phase" = playing ]; then
    drive $((start + seconds * 1000000))
  fi
  wait "$watch_pid" || fail "$build_dir: the damage watcher failed during '$phase'"
  watch_pid=
  end=$(now_us)
  cpu_after=$(cpu_ticks "$game_pid") || fail "$build_dir: the game ended during '$phase'"
  printf '%s\t%s\t%s\t%s\t%s\n' "$label" "$phase" "$log" \
    "$(awk -v t=$((cpu_after - cpu_before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { print t / hz }')" \
    "$(awk -v us=$((end - start)) 'BEGIN { print us / 1e6 }')" >> "$LV_FRAME_STATS_WORK/phases.tsv"
}

shot() {
  [ -n "${LV_FRAME_STATS_SHOTS:-}" ] || return 0
  import -window root "$LV_FRAME_STATS_SHOTS/frame-stats-$build_number-$1.png"
}

# One build, on the virtual screen tools/virtual-screen.sh made for it (see the end of the file).
if [ -n "${LV_FRAME_STATS_INSIDE:-}" ]; then
  build_number=$1 label=$2 build_dir=$3 play_seconds=$4
  game_pid='' watch_pid=''
  trap '[ -n "$watch_pid" ] && kill "$watch_pid" 2> /dev/null; [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null; true' EXIT
  # Today's builds print nothing per frame; a build that can log its frames is kept quiet too, so
  # that writing the log is not measured.
  LONEVECTOR_LAN_EXTRAS=0 LONEVECTOR_UPDATE_HOST='' LONEVECTOR_FRAME_LOG='' SDL_AUDIODRIVER=dummy \
    "$build_dir/lonevector" 2> "$LV_FRAME_STATS_WORK/$build_number-game.err" &
  game_pid=$!
  startup=$(wait_window '\.:: Lone Vector ::\.' 20) ||
    fail "$build_dir: the title window did not show; the game said: $(tail -n 5 "$LV_FRAME_STATS_WORK/$build_number-game.err")"
  sleep 1
  measure title "$startup" "$still_seconds"

  xdotool key alt+g && sleep 0.3 && xdotool key n && sleep 0.3 && xdotool key s
  game=$(wait_window 'Lone Vector' 20) || fail "$build_dir: the game window did not show"
  sleep 1
  measure playing "$game" "$play_seconds"
  shot playing

  # The pause box carries the game's name too. P does nothing while the interlude between levels
  # is up, so it is pressed again until the box shows.
  paused=''
  for _ in 1 2 3 4 5; do
    xdotool key p
    wait_window 'Lone Vector' 4 "$game" > /dev/null && { paused=yes; break; }
  done
  [ -n "$paused" ] || fail "$build_dir: no PAUSE MODE box after P"
  sleep 0.5
  measure paused "$game" "$still_seconds"
  shot paused
  exit 0
fi

usage() {
  echo "usage: $0 [--size WxH] [--seconds N] BUILD_DIR [SECOND_BUILD_DIR]" >&2
  exit 2
}
size=1920x1080
play_seconds=60
while [ $# -gt 0 ]; do
  case $1 in
    --size) [ $# -ge 2 ] || usage; size=$2; shift 2 ;;
    --seconds) [ $# -ge 2 ] || usage; play_seconds=$2; shift 2 ;;
    -h | --help) usage ;;
    -*) usage ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
[[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || fail "--size wants WIDTHxHEIGHT, such as 1920x1080, not '$size'"
[[ $play_seconds =~ ^[1-9][0-9]*$ ]] || fail "--seconds wants a whole number of seconds, not '$play_seconds'"
for dir in "$@"; do
  [ -x "$dir/lonevector" ] || fail "no program $dir/lonevector: BUILD_DIR is a build folder with the game built in it"
  [ -f "$dir/arcade.dat" ] || fail "no $dir/arcade.dat: build the content too (target lonevector_content)"
done
if [ -n "${LV_FRAME_STATS_SHOTS:-}" ]; then
  mkdir -p "$LV_FRAME_STATS_SHOTS"
  LV_FRAME_STATS_SHOTS=$(cd "$LV_FRAME_STATS_SHOTS" && pwd)
  export LV_FRAME_STATS_SHOTS
fi

# What this script needs beyond the game's own tools/install-deps.sh: the DAMAGE extension's headers.
packages=(gcc libc6-dev pkg-config libxcb-damage0-dev python3 xvfb x11-utils xdotool util-linux)
[ -n "${LV_FRAME_STATS_SHOTS:-}" ] && packages+=(imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

LV_FRAME_STATS_WORK=$(mktemp -d)
export LV_FRAME_STATS_WORK
screen_pid=
# A build runs in a session of its own, so that one signal ends the virtual screen, the game and the
# watcher together, on an error here as on Ctrl-C.
cleanup() {
  [ -n "$screen_pid" ] && kill -TERM -- "-$screen_pid" 2> /dev/null
  [ -n "$screen_pid" ] && wait "$screen_pid" 2> /dev/null
  rm -rf "$LV_FRAME_STATS_WORK"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck disable=SC2046  # pkg-config's flags are words of their own
cc -std=c11 -O2 -Wall -o "$LV_FRAME_STATS_WORK/damage_watch" "$here/tools/frame-stats/damage_watch.c" \
  $(pkg-config --cflags --libs xcb-damage xcb)

number=0
labels=()
for dir in "$@"; do
  number=$((number + 1))
  label=$dir
  [[ " ${labels[*]-} " == *" $label "* ]] && label="$dir ($number)"
  labels+=("$label")
  echo "measuring $dir: title ${still_seconds} s, playing ${play_seconds} s, paused ${still_seconds} s" >&2
  LV_FRAME_STATS_INSIDE=1 LV_SCREEN_SIZE=$size \
    setsid "$here/tools/virtual-screen.sh" "$0" "$number" "$label" "$(cd "$dir" && pwd)" "$play_seconds" &
  screen_pid=$!
  status=0
  wait "$screen_pid" || status=$?
  screen_pid=
  [ "$status" -eq 0 ] || fail "measuring $dir failed (status $status)"
done

echo "Xvfb $size, no window manager; repaints as the X server's DAMAGE extension reports them"
echo
python3 "$here/tools/frame-stats/summarize.py" "$LV_FRAME_STATS_WORK/phases.tsv"
