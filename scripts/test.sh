#!/usr/bin/env bash
# Builds and runs every test through ctest; GL tests get a virtual display when none exists.
# Unit and GL tests run side by side, one per core; the end-to-end and packaging tests, which
# start real games, each run alone (RUN_SERIAL).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test

if [ -z "${DISPLAY:-}" ]; then
    # Run this very script again inside a virtual X server. Without -noreset the server resets
    # whenever its last client leaves, and a test that opens a window right after one closed
    # (the next test, or a second game in the same test) finds no display during the reset.
    # What Xvfb says goes to build/xvfb-test.log, shown below when the display does not work.
    mkdir -p build && : >build/xvfb-test.log
    exec xvfb-run -a -e build/xvfb-test.log -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
# The GL and end-to-end tests need a working display: without one, say so once and stop.
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "$0: no working X display at DISPLAY=$DISPLAY" >&2
    if [ -s build/xvfb-test.log ]; then
        echo "the virtual X server (Xvfb) said:" >&2
        cat build/xvfb-test.log >&2
    fi
    exit 1
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARANTOR_BENCH=ON -DQUARANTOR_WERROR=ON \
    >/dev/null
cmake --build "$build" -j"$(nproc)" -- --no-print-directory
# A GL test that gets no context fails here instead of skipping (tests/support/gl_context.hpp).
export QUARANTOR_REQUIRE_GL=1
# One Mesa shader cache for every GL test and game of this run, so only the first compiles the
# shaders with LLVM: the end-to-end tests give each game a home of its own, and with it an
# empty cache.
export MESA_SHADER_CACHE_DIR="$PWD/$build/shader-cache"
rm -rf "$MESA_SHADER_CACHE_DIR"
ctest --test-dir "$build" --output-on-failure --timeout 900 -j"$(nproc)" "$@"
