"""Start-up of the real game under Xvfb at 800x600: launch to the first drawn frame and the peak
resident memory, as medians over runs, for a first start (an empty shader cache, as on a new
machine) and a later start (Mesa's on-disk shader cache filled by the start before), then a third
start: with Mesa 22.3's llvmpipe the second start still compiles a few shader variants again,
under keys of their own, that the first had compiled, so only from the third on is the cache
settled. The three starts follow each other every round, so that a machine that grows busier
or quieter weighs on all alike. Then the peak resident memory over whole timedemos.

    QUARANTOR_BINARY=build/release/src/app/quarantor python3 bench/startup.py [runs] [timedemos]
    python3 bench/startup.py [runs] [timedemos] BEFORE_BINARY AFTER_BINARY ...

The first frame is the moment a pixel of the sky shows in the window (before it, the window is
unmapped or black); the memory at that moment is the process's VmHWM. Given several binaries,
each round runs them in turn (a first and a later start of each, then the next binary), so that
a machine that grows busier or quieter weighs on every build alike, and the medians of each
binary follow, with their ratios to the first binary's. Run it on a machine as quiet as can be,
and quote the load average it prints.
"""

import ctypes
import ctypes.util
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

X11 = ctypes.CDLL(ctypes.util.find_library("X11"))
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XGetImage.restype = ctypes.c_void_p
X11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X11.XGetPixel.restype = ctypes.c_ulong
X11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
X11.XDestroyImage.argtypes = [ctypes.c_void_p]
X11.XCloseDisplay.argtypes = [ctypes.c_void_p]
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class SkyProbe:
    """Reads the pixel at (400, 50) of the run's screen in this process, through Xlib: a probe
    that costs next to nothing, where starting ImageMagick for each look would take the CPU the
    game needs on a small machine. The sky is blue there; before the first frame it is black."""

    def __init__(self, display):
        self.display = X11.XOpenDisplay(display.encode())
        if not self.display:
            raise SystemExit(f"cannot open display {display}")
        self.root = X11.XDefaultRootWindow(self.display)

    def close(self):
        X11.XCloseDisplay(self.display)

    def sky_shows(self):
        image = X11.XGetImage(self.display, self.root, 400, 50, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            return False
        pixel = X11.XGetPixel(image, 0, 0)
        X11.XDestroyImage(image)
        r, b = (pixel >> 16) & 0xFF, pixel & 0xFF  # a 24-bit TrueColor screen
        return b > 100 and b > r


def cpu_seconds(pid):
    """User and system time the process (all its threads) has had so far."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_mib(pid):
    """The process's peak resident memory so far, from /proc."""
    status = Path(f"/proc/{pid}/status").read_text()
    return int(re.search(r"VmHWM:\s+(\d+) kB", status).group(1)) / 1024


def start_once(shader_cache, binary=BINARY):
    """(seconds to the first frame, peak MiB then, CPU seconds of the game then) of one start
    with the given shader cache."""
    with GameRun(env={"MESA_SHADER_CACHE_DIR": str(shader_cache)}, binary=binary) as game:
        probe = SkyProbe(game.display)
        try:
            while not probe.sky_shows():
                if game.process.poll() is not None:
                    raise SystemExit(f"the game exited: {game.output()}{game.errors()}")
                time.sleep(0.002)
            seconds = time.monotonic() - game.launched
            memory = peak_mib(game.process.pid)
            cpu = cpu_seconds(game.process.pid)
        finally:
            probe.close()
        game.key("Escape")  # quits from the start screen: the cache is written as the game runs
        game.wait_exit()
        return seconds, memory, cpu


def timedemo_peak(binary=BINARY):
    """The peak resident memory over a whole timedemo, as the game itself reports it."""
    result = subprocess.run([str(REPO / "bench" / "timedemo.sh")], capture_output=True, text=True,
                            env=dict(os.environ, QUARANTOR_BINARY=str(binary)), check=True)
    return float(re.search(r"peak_mib=([\d.]+)", result.stdout).group(1))


def summary(name, values, unit):
    shown = " ".join(f"{v:.2f}" if unit == "s" else f"{v:.0f}" for v in values)
    middle = statistics.median(values)
    return f"{name}: {shown}  median {middle:.2f} {unit}" if unit == "s" else \
        f"{name}: {shown}  median {middle:.0f} {unit}"


def one_round(binary, first, later, third):
    cache = Path(tempfile.mkdtemp(prefix="quarantor-shader-cache-"))
    try:
        first.append(start_once(cache, binary))
        later.append(start_once(cache, binary))
        third.append(start_once(cache, binary))
    finally:
        shutil.rmtree(cache, ignore_errors=True)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    timedemos = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    binaries = [Path(b).resolve() for b in sys.argv[3:]] or [BINARY]
    first = {b: [] for b in binaries}
    later = {b: [] for b in binaries}
    third = {b: [] for b in binaries}
    loads = [os.getloadavg()[0]]
    for _ in range(runs):
        for binary in binaries:
            one_round(binary, first[binary], later[binary], third[binary])
        loads.append(os.getloadavg()[0])
    peaks = {b: [] for b in binaries}
    for _ in range(timedemos):
        for binary in binaries:
            peaks[binary].append(timedemo_peak(binary))
    loads.append(os.getloadavg()[0])
    medians = {}
    for binary in binaries:
        print(f"binary: {binary}")
        rows = [("first start, launch to first frame", [s for s, _, _ in first[binary]], "s"),
                ("later start, launch to first frame", [s for s, _, _ in later[binary]], "s"),
                ("third start, launch to first frame", [s for s, _, _ in third[binary]], "s"),
                ("first start, CPU time to first frame", [c for _, _, c in first[binary]], "s"),
                ("later start, CPU time to first frame", [c for _, _, c in later[binary]], "s"),
                ("third start, CPU time to first frame", [c for _, _, c in third[binary]], "s"),
                ("first start, peak RSS at first frame", [m for _, m, _ in first[binary]], "MiB"),
                ("later start, peak RSS at first frame", [m for _, m, _ in later[binary]], "MiB"),
                ("third start, peak RSS at first frame", [m for _, m, _ in third[binary]], "MiB")]
        if timedemos:
            rows.append(("peak RSS over a whole timedemo", peaks[binary], "MiB"))
        for name, values, unit in rows:
            print(summary(name, values, unit))
            medians[binary, name] = statistics.median(values)
    if len(binaries) > 1:
        print(f"ratios to {binaries[0]} (medians):")
        for binary in binaries[1:]:
            shown = ", ".join(f"{name}: {medians[binary, name] / medians[binaries[0], name]:.2f}"
                              for (b, name) in medians if b == binary)
            print(f"  {binary}: {shown}")
    print("load average (1 min) at the start, after each round and at the end:",
          " ".join(f"{load:.2f}" for load in loads))


if __name__ == "__main__":
    main()
