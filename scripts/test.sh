#!/usr/bin/env bash
# Builds and runs every test through ctest; GL tests get a virtual display when none exists.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARANTOR_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
run_ctest() {
    ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
}
if [ -z "${DISPLAY:-}" ]; then
    export -f run_ctest
    export build
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'run_ctest "$@"' _ "$@"
fi
run_ctest "$@"
