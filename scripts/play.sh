#!/usr/bin/env bash
# Starts the game from the repository root; without a display, inside a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build/release/src/app/quarantor
if [ -z "${DISPLAY:-}" ]; then
    echo "No display found: starting Quarantor inside a virtual X server (Xvfb); stop it with Ctrl-C."
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$binary"
fi
exec "$binary"
