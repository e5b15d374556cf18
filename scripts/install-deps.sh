#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
#   scripts/install-deps.sh play      what building and playing needs
#   scripts/install-deps.sh package   that plus what building the Debian package needs
#   scripts/install-deps.sh test      all that plus what the test suite needs
#   scripts/install-deps.sh fuzz      play plus clang and libFuzzer for `make fuzz`
#   scripts/install-deps.sh lint      play plus clang-tidy and clang-format for `make lint`
set -euo pipefail

play_packages=(
    cmake g++ make pkg-config
    libgl-dev libgl1-mesa-dri libglew-dev libglfw3-dev libassimp-dev libfreetype-dev
    libbullet-dev libinih-dev libglm-dev libopenal-dev libsndfile1-dev libstb-dev librecast-dev
    libimgui-dev zlib1g-dev
    xvfb xauth
)
package_packages=(
    dpkg-dev file help2man
)
test_packages=(
    ccache
    googletest libgtest-dev libbenchmark-dev
    xdotool imagemagick tesseract-ocr python3 sox
    lintian desktop-file-utils appstream
)

fuzz_packages=(
    clang-14 libclang-rt-14-dev libfuzzer-14-dev
)
# Version 14 by name: the code is formatted with clang-format 14, and another version formats
# some lines differently.
lint_packages=(
    clang-tidy-14 clang-format-14
)

packages=("${play_packages[@]}")
case "${1:-play}" in
    package) packages+=("${package_packages[@]}") ;;
    test) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
    fuzz) packages+=("${fuzz_packages[@]}") ;;
    lint) packages+=("${lint_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
