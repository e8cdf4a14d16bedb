#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize, in a separate build folder with
# AddressSanitizer and UndefinedBehaviorSanitizer. The tests run where only loopback is up
# (tools/isolated.sh): nothing they do reaches the network the machine sits on.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LV_BUILD_DIR:-$here/build}"
preset=dev  # the build kinds are named in CMakePresets.json
if [ "${1:-}" = "--sanitize" ]; then
  build="${LV_BUILD_DIR:-$here/build-sanitize}"
  preset=sanitize
  # Leaks count as failures; only memory that system libraries keep until the end is suppressed.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
jobs="${LV_JOBS:-$(nproc)}"

"$here/tools/install-deps.sh"
cmake -S "$here" --preset "$preset" -B "$build" >/dev/null
cmake --build "$build" -j "$jobs"
"$here/tools/isolated.sh" ctest --test-dir "$build" --output-on-failure -j "$jobs"
