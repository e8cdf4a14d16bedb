#!/bin/bash
# The game and its tools on the command line, as a new user tries them: --help and --version print
# and exit 0 without a display; wrong command lines say what is wrong on standard error and exit 2;
# bad input to the level tool is reported against the text it read, escaped and cut short.
#   command_line.sh PROGRAM_FOLDER
set -u
dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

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

game=$dir/lonevector
expect 0 "Controls:" - "$game" --help
expect 0 "Environment:" - "$game" -h
expect 0 "$dir" - "$game" --help  # where this copy finds its content
expect 0 "Lone Vector 6" - "$game" --version
expect 2 - "unknown option '--fullscreen'" "$game" --fullscreen
expect 2 - "Try 'lonevector --help'" "$game" -x
expect 2 - "unexpected argument 'arcade.dat'" "$game" arcade.dat
expect 2 - "unknown option '-platform'" "$game" -platform offscreen
# The man page repeats the help's environment variables: one added to the help goes there too.
man_page=$dir/packaging/man/lonevector.6
for name in $("$game" --help | sed -n '/^Environment:/,/^$/p' | awk 'NR > 1 && NF { print $1 }'); do
  grep -qF -- "$name" "$man_page" || { echo "FAILED: $name of --help is not in $man_page" >&2; failures=$((failures + 1)); }
done

tool=$dir/arcade-dat
expect 0 "usage: arcade-dat" - "$tool" --help
expect 2 - "no command given" "$tool"
expect 2 - "unknown command 'build'" "$tool" build x.txt
expect 2 - "compile takes TEXT OUT, not 1 argument" "$tool" compile x.txt
expect 2 - "unknown command 'playtest'" "$tool" playtest X.dat  # lonevector-sim --playtest now
expect 1 - "cannot read $work/none.dat: missing" "$tool" check "$work/none.dat"
expect 1 - "cannot read $work: not a file" "$tool" check "$work"

# An empty text is refused against the text, and nothing is written.
: > "$work/empty.txt"
expect 1 - "$work/empty.txt: error: the radio chatter's exclusion list has no entries" "$tool" compile "$work/empty.txt" "$work/out.dat"
grep -qF "out.dat" "$work/err" && { echo "FAILED: the empty text's findings name out.dat" >&2; failures=$((failures + 1)); }
[ -e "$work/out.dat" ] && { echo "FAILED: a refused text wrote out.dat" >&2; failures=$((failures + 1)); }
# A finding of the compiled file points at the text line that wrote it.
printf 'level 1\nkill 5 next-level\nlevel 2\nexclude 0\n' > "$work/zero.txt"
expect 1 - "$work/zero.txt:4: error: exclusion entry 0" "$tool" compile "$work/zero.txt" "$work/out.dat"
# Binary garbage: control bytes shown escaped, and the flood cut short with a count.
head -c 20000 /dev/urandom | tr '\n' '\001' | fold -b -w 40 > "$work/garbage.txt"
expect 1 - "more" "$tool" compile "$work/garbage.txt" "$work/out.dat"
if LC_ALL=C grep -q '[^[:print:]]' "$work/err"; then
  echo "FAILED: arcade-dat echoed unprintable bytes" >&2
  failures=$((failures + 1))
fi
[ "$(wc -l < "$work/err")" -le 51 ] || { echo "FAILED: $(wc -l < "$work/err") lines of errors" >&2; failures=$((failures + 1)); }

sim=$dir/lonevector-sim
expect 0 "usage: lonevector-sim" - "$sim" --help
expect 2 - "no scenario given" "$sim"
expect 2 - "--program-folder $work/nowhere: not a folder" "$sim" --program-folder "$work/nowhere" x.json
expect 2 - "--program-folder needs a folder" "$sim" x.json --program-folder
expect 2 - "unknown option '--fast'" "$sim" --fast x.json
# The playtest: its count of games checked before the file is read, then the file, then the game's verdict.
expect 2 - "--playtest: the number of games must be a whole number from 1 to 1000, not '0'" "$sim" --playtest X.dat 0
expect 2 - "--playtest takes DAT [N], not 3 arguments" "$sim" --playtest X.dat 1 2
expect 2 - "--playtest comes first" "$sim" x.json --playtest X.dat
expect 1 - "cannot read $work/none.dat: missing" "$sim" --playtest "$work/none.dat"
printf 'QXGAME?' > "$work/refused.dat"
expect 1 'seed 2: the game refuses the file ("Corrupt game file!")' - "$sim" --playtest "$work/refused.dat" 2

[ "$failures" -eq 0 ] || exit 1
echo "the game and its tools answer their command lines"
