#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan + libFuzzer) and runs each for a while, seeded with
# the game's own campaign, its text, the recorded-games scenarios, update replies, peer arrivals,
# announcements and internet codes. A crash, hang, leak or undefined behaviour fails the run and leaves the input beside
# the build as crash-<target>-*.
# Usage: tools/fuzz.sh [seconds per target, default 60]. The mutations follow LV_FUZZ_SEED (default 1),
# so a run repeats; set another seed to explore further. The targets run where only loopback is up
# (tools/isolated.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${LV_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${LV_JOBS:-$(nproc)}"
seed="${LV_FUZZ_SEED:-1}"

"$here/tools/install-deps.sh" --fuzz
cmake -S "$here" --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_game fuzz_level_text fuzz_scenario fuzz_update_reply fuzz_peer fuzz_announcement fuzz_internet_code lonevector_levels_content

corpus="$build/corpus"
mkdir -p "$corpus/game" "$corpus/text" "$corpus/scenario" "$corpus/update" "$corpus/peer" "$corpus/announcement" "$corpus/code"
# fuzz_game: one byte of mode bits and eight of seed, then the data file.
{ printf '\002\001\002\003\004\005\006\007\010'; cat "$build/arcade.dat"; } > "$corpus/game/campaign-1p"
{ printf '\003\021\002\003\004\005\006\007\010'; cat "$build/arcade.dat"; } > "$corpus/game/campaign-2p"
cp "$here/content/levels/campaign.txt" "$build/arcade.dat" "$corpus/text/"
cp "$here"/tests/sim/scenarios/*.json "$corpus/scenario/"
# fuzz_update_reply: one arrival of the update server's reply.
printf 'version:7\nnews:Two new levels are out' > "$corpus/update/newer"
printf 'version:6\r\nnews:A\r\nB\n' > "$corpus/update/same-crlf"
printf 'HTTP/1.0 200 OK\r\n\r\nversion:7.5\n' > "$corpus/update/status-line"
# fuzz_peer: a role byte, eight of seed, then arrivals, each a length byte and its bytes.
arrival() { printf "\\$(printf '%03o' "${#1}")%s" "$1"; }
{ printf '\000\001\002\003\004\005\006\007\010'; arrival 'BE 1'; arrival 'CREATE  2, 5430# 1CREATE  0, 900# 2'
  arrival 'CREATE  1, 12000# 3EN_LSR  1'; arrival 'FRIEND  5430PL_LSR  5500'; arrival 'HIT  0'; arrival 'FRIEND -350'
  arrival 'EN_LSR  2HIT  1'; } > "$corpus/peer/joining"
{ printf '\001\011\002\003\004\005\006\007\010'; arrival 'FRIEND  5430'; arrival 'PL_LSR  5500HIT  0'
  arrival 'FRIEND  54'; arrival '30'; arrival 'HIT  5'; arrival 'PL_LSR  100HIT  1'; } > "$corpus/peer/host"

# fuzz_announcement: datagrams, each a sender byte, a time step byte, a length byte and its bytes.
datagram() { printf "\\$(printf '%03o' "$1")\\$(printf '%03o' "$2")"; arrival "$3"; }
{ datagram 2 0 $'LONEVECTOR 1 1200 kitchen\n'; datagram 3 10 $'LONEVECTOR 1 5123 Zo\xc3\xab'
  datagram 2 70 $'LONEVECTOR 1 1200 kitchen\n'; datagram 9 255 'LONEVECTOR 2 1200 future'; } > "$corpus/announcement/two-hosts"

# fuzz_internet_code: an invitation as pasted, one loosely typed, and one from a newer version.
printf '04000-40004-10600-G40R4-0M30E-20918-5GR38-E1W02-SC072-0E010-0WP03-H0A8D-40666-DJ054-6J7FA-Y0T0' > "$corpus/code/invitation"
printf ' o4ooo 4ooo4 1o6oo g4or4\nom3oe-2o918-5gr38-e1wo2-sco72-oeo1o-owpo3-hoa8d-4o666-djo54-6j7fa-yoto' > "$corpus/code/loose"
printf '08000-0000' > "$corpus/code/newer"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in fuzz_game:game fuzz_level_text:text fuzz_scenario:scenario fuzz_update_reply:update fuzz_peer:peer fuzz_announcement:announcement \
    fuzz_internet_code:code; do
  name=${target%%:*}
  log="$build/$name.log"
  echo "== $name, $seconds s"
  if ! "$here/tools/isolated.sh" "$build/fuzz/$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 -seed="$seed" \
      -artifact_prefix="$build/crash-$name-" "$corpus/${target#*:}" > "$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "FAIL: $name found a fault; the input is in $build/crash-$name-*" >&2
    exit 1
  fi
  grep -E "^(Done|stat::number_of_executed_units)" "$log" || true
done
echo "fuzzing found nothing"
