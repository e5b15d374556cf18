#!/usr/bin/env bash
# `make fuzz`: builds the libFuzzer drivers of tests/fuzz with clang and runs each one for
# FUZZ_SECONDS (default 180), seeded with the files under Resources/ that it reads (the replay
# file's driver, whose files the game writes itself, with its committed corpus).
# The corpora grow in build/fuzz/corpus/<target> from run to run; whatever crashes lands in
# build/fuzz/findings/<target>. FUZZ_TARGETS picks some of them. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz
seconds="${FUZZ_SECONDS:-180}"

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARANTOR_FUZZ=ON -DQUARANTOR_TESTS=OFF -DQUARANTOR_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target settings_fuzz image_fuzz font_fuzz model_fuzz \
    replay_file_fuzz \
    -- --no-print-directory

seed() { # target, files...
    local target="$1"
    shift
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    cp -n "$@" "$build/corpus/$target/"
}
seed settings Resources/settings.ini
seed image Resources/skybox/*.jpg Resources/models/*/*.png
seed font Resources/fonts/*.otf tests/support/mono_12px.bdf
seed model Resources/models/*/*.fbx
seed replay_file tests/fuzz/corpus/replay_file/*

export ASAN_OPTIONS="halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for target in ${FUZZ_TARGETS:-settings image font model replay_file}; do
    echo "== $target: ${seconds} s"
    extra=()
    case "$target" in
    image)
        # Truncated seeds keep single runs short; the decoders see every layout all the same.
        extra=(-max_len=100000) ;;
    font)
        # A damaged font can make FreeType itself allocate gigabytes for one glyph. Runs go on
        # in a child process past such bloat; a crash still stops them.
        extra=(-fork=1 -ignore_ooms=1 -ignore_timeouts=1) ;;
    model)
        # Assimp's FBX reader leaks zlib streams on damaged compressed arrays (the whole stack
        # is inflateInit2_ in libz under libassimp) and asks for gigabytes on damaged counts;
        # the game's own processing allocates only through containers; its FBX converter's own
        # assertions throw (src/assets/assimp_assertion.cpp) and drop what it had built. Leak
        # checks are off and runs go on in a child process past all of that; every crash is still
        # kept in findings/ for a look at its stack.
        extra=(-fork=1 -ignore_ooms=1 -ignore_timeouts=1 -ignore_crashes=1) ;;
    esac
    leaks=1
    [ "$target" = model ] && leaks=0
    # Big images and models make single runs slow and large; only a hang or real bloat counts.
    if ! ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=$leaks" \
        "$build/tests/fuzz/${target}_fuzz" "$build/corpus/$target" "${extra[@]}" \
        -max_total_time="$seconds" -timeout=60 -rss_limit_mb=6144 -malloc_limit_mb=4096 \
        -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target/" 2>"$build/$target.log" ||
        [ -n "$(ls -A "$build/findings/$target")" ]; then
        status=1
        echo "   found something: see $build/$target.log and $build/findings/$target/"
    fi
    # The last status line: executions, coverage, corpus size.
    grep -E "^#[0-9]+" "$build/$target.log" | tail -1 | sed 's/^/   /'
done
exit "$status"
