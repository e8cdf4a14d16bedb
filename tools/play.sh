#!/usr/bin/env bash
# Builds the game with its content and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LV_BUILD_DIR:-$here/build}"

"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target lonevector lonevector_content
exec "$build/lonevector" "$@"
