#!/usr/bin/env bash
# Installs what the game needs, builds it and opens the game's window. Arguments go to
# `quillmoor play` (--save-dir DIR, --scene NAME, --script FILE, --screenshot FILE --frames N).
# A counted run without a display (scripts/play.sh --frames 600 --screenshot village.png)
# opens its window on a private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh default
bin=./build/default/src/app/quillmoor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " == *" --frames "* ]] &&
  command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s '-screen 0 1280x720x24' "$bin" play "$@"
fi
exec "$bin" play "$@"
