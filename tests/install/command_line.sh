#!/bin/bash
# The game and its tools on the command line, as a new user tries them: --help and --version print
# and exit 0 without a display; wrong command lines say what is wrong on standard error and exit 2;
# bad input to the level tool is reported against the text it read, escaped and cut short.
#   command_line.sh PROGRAM_FOLDER MUSIC_TOOL
set -u
dir=$(cd "$1" && pwd)
music=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# The game never reaches beyond this computer, and --help and the refusals need no display.
export LONEVECTOR_UPDATE_HOST= LONEVECTOR_LAN_EXTRAS=0 QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# expect CODE STDOUT_PART STDERR_PART COMMAND...: the exit code and a fixed text in each stream
# ("" for none expected; "-" for a stream that must stay empty).
expect() {
  local code=$1 out=$2 err=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" > "$work/out" 2> "$work/err"
  local rc=$?
  local problem=""
  [ "$rc" -eq "$code" ] || problem="exit code $rc, expected $code"
  for stream in out err; do
    local want=$out
    [ "$stream" = err ] && want=$err
    if [ "$want" = "-" ]; then
      [ -s "$work/$stream" ] && problem+=" std$stream not empty"
    elif [ -n "$want" ] && ! grep -qF -- "$want" "$work/$stream"; then
      problem+=" no '$want' on std$stream"
    fi
  done
  if [ -n "$problem" ]; then
    echo "FAILED: $*:$problem" >&2
    sed 's/^/  out: /' "$work/out" | head -n 5 >&2
    sed 's/^/  err: /' "$work/err" | head -n 5 >&2
    failures=$((failures + 1))
  fi
}

# first_lines CODE STDOUT_LINE STDERR_LINE COMMAND...: the exit code and the first line of each
# stream, whole ("" for a stream that must stay empty; a trailing * matches any rest of the line).
first_lines() {
  local code=$1 out=$2 err=$3
  shift 3
  timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY "$@" > "$work/out" 2> "$work/err" < /dev/null
  local rc=$?
  local problem=""
  [ "$rc" -eq "$code" ] || problem=" exit code $rc, expected $code"
  for stream in out err; do
    local want=$out got
    [ "$stream" = err ] && want=$err
    got=$(head -n 1 "$work/$stream")
    if [ -z "$want" ]; then
      [ -s "$work/$stream" ] && problem+=" std$stream not empty"
    elif [ "${want%\*}" != "$want" ]; then
      local prefix=${want%\*}
      [ "${got:0:${#prefix}}" = "$prefix" ] || problem+=" std$stream begins '$got', expected '$want'"
    else
      [ "$got" = "$want" ] || problem+=" std$stream begins '$got', expected '$want'"
    fi
  done
  if [ -n "$problem" ]; then
    echo "FAILED: ${*@Q}:$problem" >&2
    failures=$((failures + 1))
  fi
}

game=$dir/lonevector
expect 0 "Controls:" - "$game" --help
expect 0 "Environment:" - "$game" -h
expect 0 "$dir" - "$game" --help  # where this copy finds its content
expect 2 - "Try 'lonevector --help'" "$game" -x
game_help="Usage: lonevector [--data FILE] [--help | --version]"
first_lines 0 "$game_help" "" "$game" --help
first_lines 0 "$game_help" "" "$game" -h
first_lines 0 "$game_help" "" "$game" --version --help  # help wins, in either order
first_lines 0 "$game_help" "" "$game" --help --version
first_lines 0 "Lone Vector 6" "" "$game" --version
first_lines 2 "" "lonevector: The following argument was not expected: --fullscreen" "$game" --fullscreen
first_lines 2 "" "lonevector: The following argument was not expected: -x" "$game" -x
first_lines 2 "" "lonevector: --help takes no value: --help=yes" "$game" --help=yes
first_lines 2 "" "lonevector: --version takes no value: --version=foo" "$game" --version=foo
first_lines 2 "" "lonevector: The following argument was not expected: arcade.dat" "$game" arcade.dat
first_lines 2 "" "lonevector: The following argument was not expected: arcade.dat" "$game" --version arcade.dat
first_lines 2 "" "lonevector: The following arguments were not expected: -platform offscreen" "$game" -platform offscreen
# With no arguments the game starts (on the offscreen platform here, where Qt may warn) and runs on.
first_lines 124 "" "*" timeout 3 "$game"
# Without a display the game says so in one line, with how to give one, rather than in the
# toolkit's abort.
no_display="lonevector: no display found: start the game from a desktop session, or name one with DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)"
for display in "" "DISPLAY=:97" "WAYLAND_DISPLAY=lonevector-test-none"; do
  first_lines 1 "" "$no_display" env -u QT_QPA_PLATFORM $display "$game"
  [ "$(wc -l < "$work/err")" -eq 1 ] || { echo "FAILED: $(wc -l < "$work/err") lines without a display ($display)" >&2; failures=$((failures + 1)); }
done
# Without a sound card (here a card that does not exist) one line says the game plays silently, and
# none of the sound library's own errors reach the terminal. The game is left running until the
# line comes (a busy machine may take a while to start it), and must still be running then.
no_sound="lonevector: no sound card found: the game plays without sound"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=alsa AUDIODEV=hw:97 "$game" > "$work/out" 2> "$work/err" < /dev/null &
silent=$!
deadline=$((SECONDS + 60))
until grep -qF -- "$no_sound" "$work/err" || ! kill -0 "$silent" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.1
done
if ! grep -qF -- "$no_sound" "$work/err" || ! kill -0 "$silent" 2> /dev/null; then
  echo "FAILED: without a sound card the game did not say so and play on; stderr: $(head -n 5 "$work/err")" >&2
  failures=$((failures + 1))
fi
kill "$silent" 2> /dev/null
wait "$silent" 2> /dev/null
grep -q "ALSA" "$work/err" && { echo "FAILED: the sound library's errors reached stderr" >&2; failures=$((failures + 1)); }
# The man page repeats the help's options, cheat codes and environment variables: one added to the
# help goes there too (the page writes a dash as \-).
man_page=$dir/packaging/man/lonevector.6
for name in $("$game" --help | sed -n '/^Options:/,/^$/p;/^Cheat codes/,/^$/p;/^Environment:/,/^$/p' |
  awk '$1 ~ /^-|^[a-z]+$|^[A-Z][A-Z0-9_]*$/ { print $1 }'); do
  grep -qF -- "$(printf '%s' "${name%,}" | sed 's/-/\\-/g')" "$man_page" || { echo "FAILED: $name of --help is not in $man_page" >&2; failures=$((failures + 1)); }
done
# A data file of one's own: one line and status 1 when it cannot be read, before any window.
first_lines 1 "" "lonevector: --data: cannot read $work/none.dat: missing" "$game" --data "$work/none.dat"
first_lines 1 "" "lonevector: --data: cannot read $work: not a file" "$game" --data "$work"
first_lines 1 "" "lonevector: --data: no file named" "$game" --data ""
first_lines 2 "" "lonevector: --data: 1 required FILE missing" "$game" --data
first_lines 2 "" "lonevector: --data: 1 required FILE missing" "$game" --data=

tool=$dir/arcade-dat
expect 1 - "cannot read $work: not a file" "$tool" check "$work"
tool_help="usage: arcade-dat compile TEXT OUT   compile a level text into a data file (refused if it has errors)"
first_lines 0 "$tool_help" "" "$tool" --help
first_lines 0 "$tool_help" "" "$tool" -h
first_lines 2 "" "arcade-dat: A subcommand is required" "$tool"
tool_commands="is not a command: the commands are compile, dump and check"
first_lines 2 "" "arcade-dat: build $tool_commands" "$tool" build x.txt
first_lines 2 "" "arcade-dat: frobnicate $tool_commands" "$tool" frobnicate x
first_lines 2 "" "arcade-dat: playtest $tool_commands" "$tool" playtest X.dat  # lonevector-sim --playtest now
first_lines 2 "" "arcade-dat: --help takes no value: --help=foo" "$tool" --help=foo
first_lines 0 "arcade-dat (Lone Vector) 6" "" "$tool" --version
first_lines 2 "" "arcade-dat: OUT is required" "$tool" compile x.txt
first_lines 2 "" "arcade-dat: The following argument was not expected: c" "$tool" compile a.txt b.dat c
first_lines 2 "" "arcade-dat: DAT is required" "$tool" dump
first_lines 2 "" "arcade-dat: The following argument was not expected: --strict" "$tool" check --strict x.dat
first_lines 0 "$tool_help" "" "$tool" compile --help
first_lines 1 "" "arcade-dat: cannot read $work/none.dat: missing" "$tool" check "$work/none.dat"
# The normal use: compile, dump and check a level of its own.
printf 'level 1\ninit lives 3\nexclude 7\n' > "$work/one.txt"
first_lines 0 "" "" "$tool" compile "$work/one.txt" "$work/one.dat"
first_lines 0 "level 1" "" "$tool" dump "$work/one.dat"
first_lines 0 "$work/one.dat: 1 level, 1 exclusion entry, 0 findings" "" "$tool" check "$work/one.dat"
: > "$work/empty.dat"
first_lines 1 "$work/empty.dat: 0 levels, 0 exclusion entries, 1 finding" "$work/empty.dat: error at byte 1: the file is empty: the game refuses it" \
  "$tool" check "$work/empty.dat"
# The game plays a data file of one's own given with --data (a path relative to the working directory).
first_lines 124 "" "*" timeout 3 env -C "$work" "$game" --data one.dat

# An empty text is refused against the text, and nothing is written.
: > "$work/empty.txt"
expect 1 - "$work/empty.txt: error: the radio chatter's exclusion list has no entries" "$tool" compile "$work/empty.txt" "$work/out.dat"
grep -qF "out.dat" "$work/err" && { echo "FAILED: the empty text's findings name out.dat" >&2; failures=$((failures + 1)); }
[ -e "$work/out.dat" ] && { echo "FAILED: a refused text wrote out.dat" >&2; failures=$((failures + 1)); }
# A finding of the compiled file points at the text line that wrote it.
printf 'level 1\nkill 5 next-level\nlevel 2\nexclude 0\n' > "$work/zero.txt"
expect 1 - "$work/zero.txt:4: error: exclusion entry 0" "$tool" compile "$work/zero.txt" "$work/out.dat"
# Findings alike are told once, at the first line, with the lines of the others.
printf 'level 1\nkill 600 lives 2\ninit lives -3\nkill 700 next-level\nexclude 7\n' > "$work/alike.txt"
first_lines 0 "" "$work/alike.txt:3: warning: level 1: lives -3 is below 0: each plane still flies one life, as with lives 0 or 1" \
  "$tool" compile "$work/alike.txt" "$work/out.dat"
expect 0 - "$work/alike.txt:2: warning: level 1: the kill triggers 600 and 700 (2 instructions) are never reached counting from the level start (also line 4)" \
  "$tool" compile "$work/alike.txt" "$work/out.dat"
# Binary garbage: control bytes shown escaped, and the flood cut short with a count.
head -c 20000 /dev/urandom | tr '\n' '\001' | fold -b -w 40 > "$work/garbage.txt"
expect 1 - "more" "$tool" compile "$work/garbage.txt" "$work/out.dat"
if LC_ALL=C grep -q '[^[:print:]]' "$work/err"; then
  echo "FAILED: arcade-dat echoed unprintable bytes" >&2
  failures=$((failures + 1))
fi
[ "$(wc -l < "$work/err")" -le 51 ] || { echo "FAILED: $(wc -l < "$work/err") lines of errors" >&2; failures=$((failures + 1)); }

sim=$dir/lonevector-sim
sim_help="usage: lonevector-sim [--program-folder DIR] SCENARIO"
printf '{"screen":{"width":28800,"height":16200},"mode":"single","ticks":1,"rng":{"splitmix64":1}}' > "$work/s.json"
first_lines 0 "$sim_help" "" "$sim" --help
first_lines 0 "$sim_help" "" "$sim" -h
first_lines 0 "$sim_help" "" "$sim" x.json --help
first_lines 2 "" "lonevector-sim: SCENARIO is required" "$sim"
first_lines 2 "" "lonevector-sim: The following argument was not expected: --fast" "$sim" --fast x.json
first_lines 0 "lonevector-sim (Lone Vector) 6" "" "$sim" --version
first_lines 2 "" "lonevector-sim: The following argument was not expected: b.json" "$sim" a.json b.json
first_lines 2 "" "lonevector-sim: --program-folder: 1 required DIR missing" "$sim" x.json --program-folder
first_lines 2 "" "lonevector-sim: --program-folder: Directory does not exist: $work/nowhere" "$sim" --program-folder "$work/nowhere" x.json
first_lines 2 "" "lonevector-sim: --playtest: 1 required DAT [N] missing" "$sim" --playtest
first_lines 2 "" "lonevector-sim: --playtest: At Most 2 required but received 3" "$sim" --playtest X.dat 1 2
first_lines 2 "" "lonevector-sim: SCENARIO excludes --playtest" "$sim" x.json --playtest X.dat
first_lines 2 "" "lonevector-sim: --program-folder excludes --playtest" "$sim" --program-folder "$dir" --playtest X.dat
# The playtest: its count of games checked before the file is read, then the file, then the game's verdict.
for games in 0 1001 five 2.5 ""; do
  first_lines 2 "" "lonevector-sim: --playtest: the number of games must be a whole number from 1 to 1000, not '$games'" \
    "$sim" --playtest X.dat "$games"
done
first_lines 1 "" "lonevector-sim: cannot read $work/none.dat: missing" "$sim" --playtest "$work/none.dat"
printf 'QXGAME?' > "$work/refused.dat"
first_lines 1 'seed 1: the game refuses the file ("Corrupt game file!")' "" "$sim" --playtest "$work/refused.dat" 2
expect 1 'seed 2: the game refuses the file ("Corrupt game file!")' - "$sim" --playtest "$work/refused.dat" 2
first_lines 1 "" "lonevector-sim: $work/none.json: cannot read the scenario" "$sim" "$work/none.json"
# The normal use: a scenario played in the program folder, and a playtest of the shipped levels.
first_lines 0 '{"tick":0,"clock":"on",*' "" "$sim" --program-folder "$dir" "$work/s.json"
first_lines 0 '{"tick":0,"clock":"on",*' "" "$sim" "$work/s.json" --program-folder "$dir"
first_lines 0 "seed 1: *" "" "$sim" --playtest "$dir/arcade.dat" 1

# The tools that make the game's music and its recording, as the build and the scripts call them.
record=$dir/lonevector-record
record_usage="usage: lonevector-record [--seed N] [--seconds S] [--fast | --pace-by FILE] [--program-folder DIR]"
first_lines 0 "$record_usage" "" "$record" --help
first_lines 2 "" "lonevector-record: The following argument was not expected: --loud" "$record" --loud
first_lines 2 "" "lonevector-record: --seed: 1 required N missing" "$record" --seed
first_lines 2 "" "lonevector-record: The following argument was not expected: 12" "$record" 12
first_lines 2 "" "lonevector-record: Could not convert: --seed = abc" "$record" --seed abc --fast
first_lines 2 "" "lonevector-record: --fast excludes --pace-by" "$record" --fast --pace-by "$work/mix.raw"
first_lines 0 "" "" "$record" --fast --seconds 0
first_lines 0 "" "" "$record" --seed 12 --seconds 0.5 --fast --program-folder "$dir"

music_usage="usage: lonevector-music list | render N OUT.wav"
first_lines 0 "01-scramble.ogg" "" "$music" list
first_lines 2 "" "lonevector-music: A subcommand is required" "$music"
first_lines 0 "$music_usage" "" "$music" --help
first_lines 2 "" "lonevector-music: The following argument was not expected: 1" "$music" list 1
first_lines 2 "" "lonevector-music: The following argument was not expected: play" "$music" play
first_lines 2 "" "lonevector-music: OUT is required" "$music" render 1
first_lines 2 "" "lonevector-music: The following argument was not expected: b.wav" "$music" render 1 a.wav b.wav
first_lines 2 "" "lonevector-music: N: Value 99 not in range 1 to *" "$music" render 99 "$work/piece.wav"
first_lines 2 "" "lonevector-music: N: Value one not in range 1 to *" "$music" render one "$work/piece.wav"

[ "$failures" -eq 0 ] || exit 1
echo "the game and its tools answer their command lines"
