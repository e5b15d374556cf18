"""Start-up time of the real game under Xvfb: launch to the first drawn frame, several runs.

    QUARANTOR_BINARY=build/release/src/app/quarantor python3 bench/startup_time.py [runs]

The first frame is the moment a pixel of the sky shows in the window (before it, the window is
unmapped or black). Also prints the game's own frame-rate counter on the start screen.
"""

import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
from harness import GameRun  # noqa: E402
from play_script import frame_rate  # noqa: E402


def sky_pixel(game):
    result = subprocess.run(["import", "-display", game.display, "-window", "root", "-crop", "1x1+400+50",
                             "-depth", "8", "txt:-"], capture_output=True, text=True, env=game.env)
    # "0,0: (r,g,b)  #RRGGBB  srgb(...)": the sky is blue, the empty screen black.
    hexcolour = result.stdout.split("#")[-1][:6] if "#" in result.stdout else "000000"
    r, g, b = (int(hexcolour[i:i + 2], 16) for i in (0, 2, 4))
    return b > 100 and b > r


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    startups = []
    for _ in range(runs):
        with GameRun() as game:
            while not sky_pixel(game):
                if game.process.poll() is not None:
                    raise SystemExit(f"the game exited: {game.output()}")
                time.sleep(0.01)
            startups.append(time.monotonic() - game.launched)
            if len(startups) == runs:
                game.wait_window()
                game.key("F3")
                time.sleep(2.5)
                fps = frame_rate(game)
                print(f"start screen at 800x600: {fps} fps ({1000 / fps:.1f} ms a frame)" if fps else "fps unread")
    print("launch to first frame, s:", " ".join(f"{s:.2f}" for s in startups),
          f"median {statistics.median(startups):.2f}")


if __name__ == "__main__":
    main()
