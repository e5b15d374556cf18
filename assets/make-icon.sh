#!/usr/bin/env bash
# Makes the desktop icon packaging/quarantor.png (256x256) from the game's own art: the blue
# syringe rendered by Blender from its FBX, on a badge in the colours of the level's sky and
# grass. Needs the tools of assets/install-tools.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=512 # drawn at twice the size, then scaled down for smooth edges

blender --background --factory-startup --python-exit-code 1 \
    --python assets/icon/render_syringe.py -- "$work/syringe.png" "$size" \
    >"$work/blender.log" 2>&1 || { cat "$work/blender.log"; exit 1; }

convert=/usr/bin/convert
# Badge: a rounded square, sky blue at the top to grass green at the bottom.
"$convert" -size ${size}x${size} gradient:'#9cc3ec'-'#4f8f3a' -alpha set \
    \( -size ${size}x${size} xc:none -fill white -draw "roundrectangle 16,16 495,495 88,88" \) \
    -compose DstIn -composite "$work/badge.png"
# A soft shadow under the syringe lifts it off the badge.
"$convert" "$work/syringe.png" -resize 74% -background none -gravity center -extent ${size}x${size} \
    "$work/subject.png"
"$convert" "$work/subject.png" \( +clone -background black -shadow 60x10+8+12 \) +swap \
    -background none -layers merge +repage -gravity center -extent ${size}x${size} "$work/lifted.png"
"$convert" "$work/badge.png" "$work/lifted.png" -gravity center -compose over -composite \
    -resize 256x256 -strip -define png:exclude-chunks=date,time PNG32:packaging/quarantor.png
echo "wrote packaging/quarantor.png"
