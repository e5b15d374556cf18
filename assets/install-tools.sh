#!/usr/bin/env bash
# Installs the tools that only `make assets` needs (players and CI need none of them).
# Keep PACKAGES a plain list: every asset script adds the Debian packages it calls here.
set -euo pipefail

PACKAGES=(
    blender
    imagemagick
    fonts-dejavu-core
    sox
    libsox-fmt-mp3
    lame
    espeak-ng
    python3-pil
    python3-numpy
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
    SUDO=(sudo)
fi
"${SUDO[@]}" apt-get update
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
