#!/bin/sh
# Regenerates the sky-box faces, the HUD font and all sounds under Resources/, and the
# sky preview in docs/. Run assets/install-tools.sh first (`make assets` does).
set -e

root=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3 # Debian's, which has the Pillow and numpy that install-tools.sh brings

"$python" "$root/assets/sky/make_sky.py" "$root/Resources/skybox" 1024
"$python" "$root/assets/sky/preview_sky.py" "$root/Resources/skybox" "$root/docs/contact-sheet-sky.png"
sh "$root/assets/fonts/fetch_font.sh" "$root/Resources/fonts"
sh "$root/assets/audio/make_sounds.sh" "$root/Resources"
