#!/usr/bin/env bash
# Scenarios that cannot be played stop with a message naming the fault and a non-zero exit,
# never with a crash or a partial game.
#   bad_scenarios.sh SIM PROGRAM_FOLDER
set -uo pipefail
sim=$1 folder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The smallest data file the game accepts: the mark and a header of zeros (one empty level).
printf 'QXGAME \0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' >"$work/tiny.dat"
screen='"screen":{"width":2400,"height":6000},"mode":"single","data":"tiny.dat"'
failures=0

# expect_error MESSAGE_PART SCENARIO_TEXT
expect_error() {
  printf '%s' "$2" >"$work/case.json"
  timeout 30 "$sim" --program-folder "$folder" "$work/case.json" >"$work/out" 2>"$work/err"
  local rc=$?
  if [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ] || ! grep -qF -- "$1" "$work/err"; then
    echo "FAILED: expected an exit code 1..127 and the message '$1' for: $2" >&2
    echo "  got exit code $rc and: $(cat "$work/err")" >&2
    failures=$((failures + 1))
  fi
}

expect_error 'not valid JSON: line 1, column 2' '{'
expect_error 'not valid JSON: line 1, column 13: member "ticks" appears twice' '{"ticks":1, "ticks":2}'
expect_error 'not valid JSON' '{"ticks":1} trailing'
expect_error 'not valid JSON: line 1, column 66: nested too deeply' "$(printf '[%.0s' {1..100})"
expect_error 'scenario: expected an object, found a list' '[]'
expect_error 'scenario: unknown field "tick"' "{$screen,\"tick\":5}"
expect_error 'scenario: missing "screen"' '{"mode":"single","ticks":1,"rng":{"splitmix64":1}}'
expect_error 'screen.width: expected a whole number from 1 to 491505' "{\"screen\":{\"width\":0,\"height\":1},\"mode\":\"single\"}"
expect_error 'screen.height: expected a whole number' "{\"screen\":{\"width\":1,\"height\":1.5},\"mode\":\"single\"}"
expect_error 'mode: expected "single", "two", "host" or "join"' "{\"screen\":{\"width\":1,\"height\":1},\"mode\":\"network\"}"
expect_error 'ticks: expected a whole number from 0' "{$screen,\"ticks\":-1,\"rng\":{\"splitmix64\":1}}"
expect_error 'rng: expected exactly one of' "{$screen,\"ticks\":1,\"rng\":{}}"
expect_error 'rng.splitmix64: expected a whole number from 0 to 18446744073709551615' \
  "{$screen,\"ticks\":1,\"rng\":{\"splitmix64\":18446744073709551616}}"
expect_error 'rng.draws[1]: expected a number from 0 up to but not including 1' \
  "{$screen,\"ticks\":1,\"rng\":{\"draws\":[0.5,1]}}"
for data in none.dat . "$(printf 'a%.0s' {1..5000}).dat"; do  # missing, a folder, a name too long
  expect_error 'data: not a readable file' \
    "{\"screen\":{\"width\":1,\"height\":1},\"mode\":\"single\",\"data\":\"$data\",\"ticks\":1,\"rng\":{\"splitmix64\":1}}"
done
# A large object is read in time proportional to its size: 200,000 unknown fields.
expect_error 'scenario: unknown field "k0"' "{$(seq -f '"k%g":0' -s, 0 199999)}"
expect_error 'events[0].after: expected a whole number from 0 to 2' \
  "{$screen,\"ticks\":3,\"rng\":{\"splitmix64\":1},\"events\":[{\"after\":3,\"click\":true}]}"
expect_error 'events[0]: expected "after" and exactly one of' \
  "{$screen,\"ticks\":3,\"rng\":{\"splitmix64\":1},\"events\":[{\"after\":1,\"click\":true,\"key\":13}]}"
expect_error 'events[0].char: expected one character' \
  "{$screen,\"ticks\":3,\"rng\":{\"splitmix64\":1},\"events\":[{\"after\":1,\"char\":\"ab\"}]}"
expect_error 'events[0].connected: only the host accepts a peer' \
  "{$screen,\"ticks\":3,\"rng\":{\"splitmix64\":1},\"events\":[{\"after\":1,\"connected\":true}]}"
expect_error 'events[0].received: only a network game receives' \
  "{$screen,\"ticks\":3,\"rng\":{\"splitmix64\":1},\"events\":[{\"after\":1,\"received\":\"BE 1\"}]}"
expect_error 'events[0].received: expected characters with codes from 0 to 255' \
  "{${screen/single/join},\"ticks\":3,\"rng\":{\"splitmix64\":1},\"events\":[{\"after\":1,\"received\":\"\u0100\"}]}"
expect_error 'events[0].mouse_x: expected a whole number from 0 to 2400' \
  "{$screen,\"ticks\":3,\"rng\":{\"splitmix64\":1},\"events\":[{\"after\":1,\"mouse_x\":2401}]}"
expect_error 'events[0].click: expected true' \
  "{$screen,\"ticks\":3,\"rng\":{\"splitmix64\":1},\"events\":[{\"after\":1,\"click\":false}]}"
# The game start builds a wave of 501 enemies from 1503 draws.
expect_error 'random draws ran out at the game start' "{$screen,\"ticks\":3,\"rng\":{\"draws\":[0.5]}}"

# Draws that last through the start run out at the first tick that draws: the third enemy, spawned
# at tick 33, makes the first three move and pass under plane 0, and the first of them is taunted.
draws=$(printf '0.5,%.0s' {1..1503})
expect_error 'random draws ran out in tick 33' "{$screen,\"ticks\":40,\"rng\":{\"draws\":[${draws%,}]}}"
if [ "$(wc -l <"$work/out")" -ne 33 ]; then
  echo "FAILED: expected the 33 lines before the fault (start and ticks 1..32), got $(wc -l <"$work/out")" >&2
  failures=$((failures + 1))
fi

# Level 1 ends at its start (an init instruction with opcode 3): the interlude's end then starts
# level 2, whose wave finds the draws used up by the first one; the message names the event.
printf 'QXGAME \x18\0\0\0\0\0\0\0\x2b\0\0\0\x01\0\0\0\x20\0\0\0\x01\0\0\0\x0b\0\0\0\0\x03\0\0\0\0\0\x07\0\0\0' \
  >"$work/ends.dat"
expect_error 'random draws ran out after tick 0, at events[1]' \
  "{\"screen\":{\"width\":2400,\"height\":6000},\"mode\":\"single\",\"data\":\"ends.dat\",\"ticks\":3,\"rng\":{\"draws\":[${draws%,}]},\"events\":[{\"after\":1,\"click\":true},{\"after\":0,\"interlude_end\":true}]}"

# A scenario that is no regular file is refused, not read without end.
if timeout 30 "$sim" --program-folder "$folder" /dev/zero >/dev/null 2>"$work/err" ||
  ! grep -qF 'cannot read the scenario' "$work/err"; then
  echo "FAILED: /dev/zero as the scenario: $(cat "$work/err")" >&2
  failures=$((failures + 1))
fi

exit $((failures > 0))
