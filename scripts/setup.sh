#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run and test.
#   scripts/setup.sh               what building, playing and the test suite need
#   scripts/setup.sh --test-tools  also the tools of the clang build and the fuzzer
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config git
  libsdl2-dev libbullet-dev librecast-dev libenet-dev libimgui-dev libstb-dev
  python3 libsqlite3-dev sqlite3 nlohmann-json3-dev libglm-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri mesa-utils fonts-dejavu-core
  iproute2 nftables
)

# Testing only (scripts/test.sh, scripts/fuzz.sh): clang 14 and its runtime libraries
# (libclang-rt-14-dev has libclang_rt.fuzzer and the sanitizer runtimes).
TEST_TOOLS=(clang libclang-rt-14-dev)
if [ "${1:-}" = "--test-tools" ]; then PACKAGES+=("${TEST_TOOLS[@]}"); fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q "${missing[@]}"
