#!/usr/bin/env bash
# Installs the package into a clean Debian 12 root made by debootstrap, as on a player's fresh
# system, and starts the game there under Xvfb: the title window, then a single-player game
# (tests/e2e/single_player.sh). Needs root, debootstrap and a Debian mirror. The root is kept for
# the next run; the screenshot of the game is left in the output folder.
# Usage: tools/clean-root-test.sh PACKAGE.deb [ROOT (default /tmp/lv-clean-root)] [OUTPUT (default .)]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
deb=$(realpath "$1")
root=${2:-/tmp/lv-clean-root}
out=$(realpath "${3:-.}")
mirror=${LV_DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

in_root apt-get update -qq
in_root apt-get remove -y -qq lonevector > /dev/null 2>&1 || true
cp "$deb" "$root/tmp/"
echo "== apt-get install ./$(basename "$deb")"
(cd "$root/tmp" && in_root sh -c "cd /tmp && apt-get install -y ./$(basename "$deb")")
echo "== the menu entry and its icon"
in_root sh -c 'ls /usr/share/applications/*.desktop /usr/share/icons/hicolor/*/apps/*LoneVector*'
in_root grep -E '^(Exec|Icon|Categories)=' /usr/share/applications/example.lonevector.LoneVector.desktop

# What the test needs besides the game: a virtual screen, xdotool and a screenshot tool.
in_root apt-get install -y -qq --no-install-recommends xvfb xauth xdotool imagemagick x11-utils > /dev/null
rm -rf "$root/tmp/lv-test"
mkdir -p "$root/tmp/lv-test/tools" "$root/tmp/lv-test/tests/e2e" "$root/tmp/lv-test/shots"
cp "$here/tools/virtual-screen.sh" "$root/tmp/lv-test/tools/"
cp "$here/tests/e2e/common.bash" "$here/tests/e2e/single_player.sh" "$root/tmp/lv-test/tests/e2e/"
echo "== the game from /usr/games under Xvfb"
in_root env SDL_AUDIODRIVER=dummy LV_E2E_SHOTS=/tmp/lv-test/shots HOME=/tmp \
  /tmp/lv-test/tests/e2e/single_player.sh /usr/games
cp "$root/tmp/lv-test/shots/game.png" "$out/clean-root-game.png"
echo "== screenshot: $out/clean-root-game.png"
