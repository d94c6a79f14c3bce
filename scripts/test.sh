#!/usr/bin/env bash
# Installs what the game needs, builds it and runs the whole test suite.
#   scripts/test.sh          optimised build with debug info
#   scripts/test.sh --asan   the same tests under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
if [ "${1:-}" = "--asan" ]; then preset=asan; fi
./scripts/setup.sh
./scripts/build.sh "$preset"
ctest --preset "$preset"
