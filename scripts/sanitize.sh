#!/usr/bin/env bash
# `make sanitize`: the unit and GL tests and the game built with AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests run, then one short end-to-end play of the game.
# Any report ends its process with a non-zero code, so this script fails on the first one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/sanitize

. scripts/virtual-display.sh
use_virtual_display sanitize "$0" "$@"

# No suppressions: the only reports that did not come from the game's own code were blocks
# Mesa's driver keeps after it is unloaded, and the preload in cmake/Sanitizers.cmake keeps it.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARANTOR_SANITIZE=ON \
    -DQUARANTOR_WERROR=ON -DQUARANTOR_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" -- --no-print-directory
# As in scripts/test.sh: GL tests must get a context, and one shader cache serves the run.
export QUARANTOR_REQUIRE_GL=1
export MESA_SHADER_CACHE_DIR="$PWD/$build/shader-cache"
rm -rf "$MESA_SHADER_CACHE_DIR"
# The end-to-end and packaging suites are left to `make test`; under the sanitizers one short
# play stands for them. The tests run side by side, one per core.
ctest --test-dir "$build" --output-on-failure --timeout 900 -j"$(nproc)" -E '^(e2e|packaging)_' "$@"
echo "Short play of the sanitized game:"
# The game starts with the same preload as the tests (see cmake/Sanitizers.cmake).
launcher="$PWD/$build/quarantor-preloaded"
printf '#!/bin/sh\nexec env LD_PRELOAD="%s" "%s"\n' "$(cat "$build/sanitizer-preload")" \
    "$PWD/$build/src/app/quarantor" >"$launcher"
chmod +x "$launcher"
QUARANTOR_BINARY="$launcher" python3 tests/e2e/short_play.py
