#!/bin/sh
# Synthesises every game sound and encodes it to the MP3 the game loads.
# Usage: make_sounds.sh OUT_DIR   (the Resources folder)
set -e

here=$(cd "$(dirname "$0")" && pwd)
out_dir=$1
python=/usr/bin/python3 # Debian's, which has the numpy that install-tools.sh brings
export PYTHONDONTWRITEBYTECODE=1 # keep the source folder free of __pycache__
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" "$here/make_effects.py" "$work"
"$python" "$here/make_hallelujah.py" "$work/hallelujah.wav"
"$python" "$here/make_song.py" "$work/song.wav"

mkdir -p "$out_dir"
# Effects are mono: the hallelujah must be for positioned playback, and the rest gain nothing from stereo.
for name in itemPickup leberkas hit crossbowShoot hallelujah kill hurt heartbeat wave; do
    lame --quiet --noreplaygain -m m -b 96 "$work/$name.wav" "$out_dir/$name.mp3"
done
lame --quiet --noreplaygain -m j -b 128 "$work/song.wav" "$out_dir/song.mp3"

for name in song itemPickup leberkas hit crossbowShoot hallelujah kill hurt heartbeat wave; do
    echo "wrote $out_dir/$name.mp3 ($(wc -c <"$out_dir/$name.mp3") bytes)"
done
