#!/usr/bin/env bash
# Bakes the enemies' navigation mesh into Resources/navigation/level.navmesh from the current
# code: run this after a change to the level (its model or its boxes), the enemies' body or the
# navigation build, and commit the file with the change (the test
# LevelNavigation.BakedMeshIsTheLevels says when). Builds the test build's tool first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target bake_navigation -- --no-print-directory
mkdir -p Resources/navigation
"$build/tools/bake_navigation" Resources/navigation/level.navmesh
