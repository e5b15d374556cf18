#!/usr/bin/env bash
# Builds and runs every test through ctest; GL tests get a virtual display when none exists.
# Unit and GL tests run side by side, one per core; the end-to-end and packaging tests, which
# start real games, each run alone (RUN_SERIAL).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test

. scripts/virtual-display.sh
use_virtual_display test "$0" "$@"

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
