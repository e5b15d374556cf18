"""Start-up of the real game under Xvfb at 800x600: launch to the first drawn frame and the peak
resident memory, as medians over runs, for a first start (an empty shader cache, as on a new
machine) and a later start (Mesa's on-disk shader cache filled by the start before). First and
later starts alternate, so that a machine that grows busier or quieter weighs on both alike.
Then the peak resident memory over whole timedemos.

    QUARANTOR_BINARY=build/release/src/app/quarantor python3 bench/startup.py [runs] [timedemos]

The first frame is the moment a pixel of the sky shows in the window (before it, the window is
unmapped or black); the memory at that moment is the process's VmHWM. Compare two builds by
running this for each in turn, more than once, in one session.
"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
from harness import BINARY, GameRun  # noqa: E402
from startup_time import sky_pixel  # noqa: E402


def peak_mib(pid):
    """The process's peak resident memory so far, from /proc."""
    status = Path(f"/proc/{pid}/status").read_text()
    return int(re.search(r"VmHWM:\s+(\d+) kB", status).group(1)) / 1024


def start_once(shader_cache):
    """(seconds to the first frame, peak MiB then) of one start with the given shader cache."""
    with GameRun(env={"MESA_SHADER_CACHE_DIR": str(shader_cache)}) as game:
        while not sky_pixel(game):
            if game.process.poll() is not None:
                raise SystemExit(f"the game exited: {game.output()}{game.errors()}")
            time.sleep(0.005)
        seconds = time.monotonic() - game.launched
        memory = peak_mib(game.process.pid)
        game.key("Escape")  # quits from the start screen: the cache is written as the game runs
        game.wait_exit()
        return seconds, memory


def timedemo_peak():
    """The peak resident memory over a whole timedemo, as the game itself reports it."""
    result = subprocess.run([str(REPO / "bench" / "timedemo.sh")], capture_output=True, text=True,
                            env=dict(os.environ, QUARANTOR_BINARY=str(BINARY)), check=True)
    return float(re.search(r"peak_mib=([\d.]+)", result.stdout).group(1))


def summary(name, values, unit):
    shown = " ".join(f"{v:.2f}" if unit == "s" else f"{v:.0f}" for v in values)
    middle = statistics.median(values)
    return f"{name}: {shown}  median {middle:.2f} {unit}" if unit == "s" else \
        f"{name}: {shown}  median {middle:.0f} {unit}"


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    timedemos = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    first, later = [], []
    for _ in range(runs):
        cache = Path(tempfile.mkdtemp(prefix="quarantor-shader-cache-"))
        try:
            first.append(start_once(cache))
            later.append(start_once(cache))
        finally:
            shutil.rmtree(cache, ignore_errors=True)
    print(f"binary: {BINARY}")
    print(summary("first start, launch to first frame", [s for s, _ in first], "s"))
    print(summary("later start, launch to first frame", [s for s, _ in later], "s"))
    print(summary("first start, peak RSS at first frame", [m for _, m in first], "MiB"))
    print(summary("later start, peak RSS at first frame", [m for _, m in later], "MiB"))
    if timedemos:
        print(summary("peak RSS over a whole timedemo", [timedemo_peak() for _ in range(timedemos)],
                      "MiB"))


if __name__ == "__main__":
    main()
