#!/usr/bin/env bash
# `make lint`: clang-format-14 over every C++ file of src/, tests/ and bench/, then clang-tidy-14
# (checks in .clang-tidy) over every source file under src/ and the headers under src/ they
# include, where a file whose exact input passed before is not checked again
# (scripts/clang_tidy.py). Fails on the first tool that finds anything.
#   scripts/lint.sh [BUILD_DIR]   a configured build whose compile_commands.json to use;
#                                 default build/lint, configured here (nothing is compiled)
# LINT_JOBS sets how many clang-tidy processes run at once (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/lint}
jobs=${LINT_JOBS:-2}

mapfile -d '' sources < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.hpp' \) \
    -print0 | sort -z)
echo "clang-format-14: ${#sources[@]} files"
if ! clang-format-14 --dry-run --Werror "${sources[@]}"; then
    echo "clang-format-14 -i FILE formats a file as .clang-format asks" >&2
    exit 1
fi

if [ -z "${1:-}" ]; then
    # Debug, so that the assertions are there for the checks to read.
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUARANTOR_TESTS=OFF -DQUARANTOR_BENCH=OFF \
        >/dev/null
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: no $build/compile_commands.json; configure that build first" >&2
    exit 1
fi

# A file whose exact input passed before is taken from the cache (scripts/clang_tidy.py).
python3 scripts/clang_tidy.py "$build" "$jobs"
echo "lint: clean"
