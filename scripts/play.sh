#!/usr/bin/env bash
# Installs what the game needs, builds it and opens the game's window. Arguments go to
# `quillmoor play` (--save-dir DIR, --scene NAME, --script FILE, --screenshot FILE --frames N).
# A counted run without a display (scripts/play.sh --frames 600 --screenshot village.png)
# opens its window on a private Xvfb; an interactive one says what to do instead.
set -euo pipefail
cd "$(dirname "$0")/.."
counted=0
[[ " $* " == *" --frames "* ]] && counted=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$counted" = 0 ]; then
  # Checked before the build: nothing to wait for when no window can open.
  cat >&2 <<'MSG'
play.sh: no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the game's window cannot open.
  - play from a desktop session, or log in with `ssh -X` / `ssh -Y`;
  - take a picture on a private Xvfb:  ./scripts/play.sh --frames 600 --screenshot village.png
  - or play a script headless (see README.md, "Running headless"):
      ./scripts/build.sh default
      build/default/src/app/quillmoor run --headless --save-dir /tmp/village \
          --script examples/collect-and-upgrade.script
MSG
  exit 2
fi
./scripts/setup.sh
./scripts/build.sh default
bin=./build/default/src/app/quillmoor
# The graphics libraries complain when there is no runtime directory; a private one is fine.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  echo "play.sh: no display: the window opens on a private Xvfb (nothing shows on screen)" >&2
  exec xvfb-run -a -s '-screen 0 1280x720x24' "$bin" play "$@"
fi
exec "$bin" play "$@"
