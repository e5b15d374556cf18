#!/usr/bin/env bash
# Builds the Debian package quarantor_<version>_amd64.deb: a Release build installed under /usr,
# packed by CPack (see cmake/Package.cmake).
#   scripts/package.sh [BUILD_DIR [OUT_DIR]]   defaults: build/package and the repository root
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
out=${2:-.}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUARANTOR_TESTS=OFF -DQUARANTOR_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" -- --no-print-directory
rm -f "$build"/quarantor_*.deb
(cd "$build" && cpack -G DEB)
package=$(cd "$build" && echo quarantor_*.deb)
mkdir -p "$out"
cp "$build/$package" "$out/"
echo "Built $out/$package"
