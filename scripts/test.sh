#!/usr/bin/env bash
# Builds and runs every test through ctest; GL tests get a virtual display when none exists.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test

if [ -z "${DISPLAY:-}" ]; then
    # Run this very script again inside a virtual X server. Without -noreset the server resets
    # whenever its last client leaves, and a test that opens a window right after one closed
    # (the next test, or a second game in the same test) finds no display during the reset.
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARANTOR_BENCH=ON -DQUARANTOR_WERROR=ON \
    >/dev/null
cmake --build "$build" -j"$(nproc)" -- --no-print-directory
ctest --test-dir "$build" --output-on-failure --timeout 900 "$@"
