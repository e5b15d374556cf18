#!/usr/bin/env bash
# Runs `quarantor --timedemo` on a private virtual X server at 800x600 with sound going to
# OpenAL's null driver, and prints its one line. Extra arguments go to the game, e.g.
#   bench/timedemo.sh --timedemo-shot 300:start.png --timedemo-shot last:end.png
# QUARANTOR_BINARY picks the binary (default: the Release build of `make play`);
# TIMEDEMO_WIDTH and TIMEDEMO_HEIGHT change the window size, TIMEDEMO_RENDER_SCALE the scene's
# resolution (50 to 100 percent), TIMEDEMO_DYNAMIC_RESOLUTION=true turns dynamic resolution on.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
binary=${QUARANTOR_BINARY:-$repo/build/release/src/app/quarantor}
width=${TIMEDEMO_WIDTH:-800}
height=${TIMEDEMO_HEIGHT:-600}
render_scale=${TIMEDEMO_RENDER_SCALE:-100}
dynamic_resolution=${TIMEDEMO_DYNAMIC_RESOLUTION:-false}

# The game reads Resources/ from its working directory: a private one whose settings fix the
# window size, with everything else linked to the repository's files.
workdir=$(mktemp -d /tmp/quarantor-timedemo.XXXXXX)
trap 'rm -rf "$workdir"' EXIT
mkdir "$workdir/Resources"
for entry in "$repo"/Resources/*; do
    [ "$(basename "$entry")" = settings.ini ] || ln -s "$entry" "$workdir/Resources/"
done
printf '[window]\nWIDTH = %s\nHEIGHT = %s\nFULLSCREEN = false\nRENDER_SCALE = %s\nDYNAMIC_RESOLUTION = %s\n' \
    "$width" "$height" "$render_scale" "$dynamic_resolution" >"$workdir/Resources/settings.ini"

# Shot files are named relative to where this script was started, not to the private directory.
args=()
previous=""
for arg in "$@"; do
    if [ "$previous" = --timedemo-shot ] && [[ "$arg" == *:* ]] && [[ "${arg#*:}" != /* ]]; then
        arg="${arg%%:*}:$PWD/${arg#*:}"
    fi
    args+=("$arg")
    previous=$arg
done

cd "$workdir"
ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$binary" --timedemo "${args[@]}"
