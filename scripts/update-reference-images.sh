#!/usr/bin/env bash
# Makes the timedemo's reference images (tests/e2e/reference/timedemo-*.png) again from the
# current code: run this after a change that is meant to be seen, look at the new pictures, and
# commit them with the change. Builds the test build's binary first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target quarantor -- --no-print-directory
cd tests/e2e
QUARANTOR_BINARY="$PWD/../../$build/src/app/quarantor" QUARANTOR_UPDATE_REFERENCE=1 \
    PYTHONDONTWRITEBYTECODE=1 python3 -m unittest -v test_timedemo
echo "new reference images:" ../../tests/e2e/reference/timedemo-*.png
