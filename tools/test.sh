#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize, in a separate build folder with
# AddressSanitizer and UndefinedBehaviorSanitizer. The tests run where only loopback is up
# (tools/isolated.sh): nothing they do reaches the network the machine sits on.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LV_BUILD_DIR:-$here/build}"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build="${LV_BUILD_DIR:-$here/build-sanitize}"
  # A build for tests alone: it has no update server to ask.
  flags=(-DCMAKE_BUILD_TYPE=Debug -DLV_SANITIZE=ON -DLV_WERROR=ON -DLV_BUILD_BENCH=OFF -DLONEVECTOR_UPDATE_HOST=)
  # Leaks count as failures; only memory that system libraries keep until the end is suppressed.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
jobs="${LV_JOBS:-$(nproc)}"

"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
"$here/tools/isolated.sh" ctest --test-dir "$build" --output-on-failure -j "$jobs"
