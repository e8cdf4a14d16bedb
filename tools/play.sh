#!/usr/bin/env bash
# Builds the game with its content and the tools the README goes on to use (the level tool
# arcade-dat and the recorded-games player lonevector-sim), and starts the game.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LV_BUILD_DIR:-$here/build}"

"$here/tools/install-deps.sh"
cmake -S "$here" --preset dev -B "$build" >/dev/null
cmake --build "$build" --target lonevector lonevector_content arcade-dat lonevector-sim
exec "$build/lonevector" "$@"
