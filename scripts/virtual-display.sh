# Sourced by the test scripts: runs the calling script inside a virtual X server when there is no
# display, and stops with the X server's own words when the display it got does not work.
#   use_virtual_display NAME "$0" "$@"   (before anything else; NAME names build/xvfb-NAME.log)

use_virtual_display() {
    local log="build/xvfb-$1.log"
    shift
    if [ -z "${DISPLAY:-}" ]; then
        # Run the script again inside a virtual X server. Without -noreset the server resets
        # whenever its last client leaves, and a test that opens a window right after one closed
        # (the next test, or a second game in the same test) finds no display during the reset.
        # What Xvfb says goes to the log, shown below when the display does not work.
        mkdir -p build && : >"$log"
        exec xvfb-run -a -e "$log" -s "-screen 0 1280x1024x24 -noreset" "$@"
    fi
    # The GL and end-to-end tests need a working display: without one, say so once and stop.
    if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
        echo "$1: no working X display at DISPLAY=$DISPLAY" >&2
        if [ -s "$log" ]; then
            echo "the virtual X server (Xvfb) said:" >&2
            cat "$log" >&2
        fi
        exit 1
    fi
}
