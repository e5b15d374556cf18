#!/usr/bin/env bash
# Builds the simulation benchmark as the game is shipped (Release, in build/bench) and runs it from
# the repository root, where it finds the level mesh. Extra arguments go to Google Benchmark;
# without any, 8 repetitions, interleaved, aggregates only.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQUARANTOR_TESTS=OFF -DQUARANTOR_BENCH=ON \
    >/dev/null
cmake --build build/bench -j"$(nproc)" --target simulation_bench >/dev/null
if [ $# -eq 0 ]; then
    set -- --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true
fi
exec build/bench/bench/simulation_bench "$@"
