#!/usr/bin/env bash
# Builds the Debian package build-package/lonevector_VERSION_ARCH.deb from the install rules: a
# release build in Debian's layout for games (/usr/games, /usr/share/games/lonevector), without
# the tests and benchmarks. Prints the package's path.
# Usage: tools/package.sh   (LV_BUILD_DIR chooses another build folder)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LV_BUILD_DIR:-$here/build-package}"

"$here/tools/install-deps.sh"
cmake -S "$here" --preset package -B "$build" >/dev/null
cmake --build "$build" -j "${LV_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/lonevector_*.deb
