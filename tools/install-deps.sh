#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test. Installs only what is missing.
# Usage: tools/install-deps.sh [--fuzz]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  libsdl2-dev libsdl2-mixer-dev
  libx11-dev  # the keyboard layout's Latin group
  nlohmann-json3-dev  # the recorded games' JSON
  libcli11-dev  # every program's command line
  libgtest-dev libgmock-dev libbenchmark-dev
  espeak-ng sox libsox-fmt-all
  xvfb xauth xdotool imagemagick x11-utils
  weston libweston-10-dev qt6-wayland  # the game on Wayland: Weston headless, its test keyboard module
  python3  # the stand-in update server of the end-to-end test
  iproute2 util-linux  # the network namespace the tests run in (tools/isolated.sh)
  libnatpmp-dev libminiupnpc-dev  # a waiting host asks the home router to open its port
  # The router of the namespace tests: masquerade, and the UPnP / NAT-PMP daemon. The package holds
  # the program alone (its service comes with "miniupnpd", never installed here), so nothing starts.
  nftables miniupnpd-nftables
  libnice-dev  # a game over the internet: ICE through both routers
  # The relay of the internet test (STUN and TURN), started by the test with its own configuration;
  # its service is kept from starting while it installs (below). xclip hands the codes over.
  coturn xclip
  strace  # tools/network-trace.sh
  fonts-dejavu-core xdg-utils
  librsvg2-bin  # renders the menu icons from the SVG
  desktop-file-utils appstream groff-base  # validate the desktop entry, metadata and man pages
  locales  # sources of the decimal-comma locale a test builds
)
# With --fuzz: clang and its libFuzzer runtime, for tools/fuzz.sh.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
# coturn's package would start its service: a policy that forbids starting any, while installing.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then

  trap '$sudo rm -f "$policy"' EXIT
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" > /dev/null && $sudo chmod 755 "$policy"
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

