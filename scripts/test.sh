#!/usr/bin/env bash
# Installs what the game and its test tools need, builds it and runs the whole test suite.
#   scripts/test.sh          optimised build with debug info (g++)
#   scripts/test.sh --asan   the tests under AddressSanitizer and UBSan (all but the window ones)
#   scripts/test.sh --clang  the same tests built with clang 14
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
case "${1:-}" in
  --asan) preset=asan ;;
  --clang) preset=clang ;;
esac
./scripts/setup.sh --test-tools
./scripts/build.sh "$preset"
ctest --preset "$preset"
