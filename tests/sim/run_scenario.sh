#!/usr/bin/env bash
# Plays one recorded game and compares its lines with the expected output.
#   run_scenario.sh SIM PROGRAM_FOLDER SCENARIO EXPECTED [--update]
# With --update the expected output is written instead of compared.
set -uo pipefail
sim=$1 folder=$2 scenario=$3 expected=$4 mode=${5:-}

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
if ! "$sim" --program-folder "$folder" "$scenario" >"$actual"; then
  echo "FAILED: lonevector-sim stopped on $scenario" >&2
  exit 1
fi
if [ "$mode" = "--update" ]; then
  cat "$actual" >"$expected"
  echo "wrote $expected ($(wc -l <"$actual") lines)"
  exit 0
fi
if [ ! -f "$expected" ]; then
  echo "FAILED: no expected output $expected; make it with the target lonevector-sim-expected" >&2
  exit 1
fi
if cmp -s "$expected" "$actual"; then
  exit 0
fi

# One line holds a whole tick; break it into the happenings, the game values, and one line per
# plane, enemy and laser, so that the diff shows the objects that changed.
split() {
  sed -e 's/,"sounds"/\n"sounds"/; s/,"levelNumber"/\n"levelNumber"/' \
      -e 's/,"\(planes\|enemies\|lasers\)":\[/\n"\1":[\n/g; s/},{/},\n{/g'
}
mapfile -t differing < <(awk 'NR == FNR { want[FNR] = $0; n = FNR; next }
                               { if (!(FNR in want) || want[FNR] != $0) print FNR; m = FNR }
                               END { for (i = m + 1; i <= n; i++) print i }' "$expected" "$actual")
echo "FAILED: $scenario differs from $expected" >&2
echo "expected $(wc -l <"$expected") lines, got $(wc -l <"$actual"); ${#differing[@]} lines differ" >&2
for line in "${differing[@]:0:5}"; do
  tick=$(sed -n "${line}s/^{\"tick\":\([0-9]*\).*/\1/p" "$expected")
  [ -n "$tick" ] || tick=$(sed -n "${line}s/^{\"tick\":\([0-9]*\).*/\1/p" "$actual")
  echo "--- line $line (tick ${tick:-?}) ---" >&2
  diff -U0 --label expected --label actual \
    <(sed -n "${line}p" "$expected" | split) <(sed -n "${line}p" "$actual" | split) | tail -n +3 >&2
done
if [ "${#differing[@]}" -gt 5 ]; then
  echo "(only the first 5 differing lines are shown)" >&2
fi
exit 1
