"""What the player is told of play besides the counters, seen and heard from outside: the new
wave's banner and call, the marks round the cross-hair of a kill (and none after a miss), the red
glow on the side an enemy touches, and the hit and hurt sounds in the captured mix.

Each run keeps only the sounds it listens for in its Resources folder, so anything in the mix is
one of them. With QUARANTOR_E2E_SHOTS set to a folder, the pictures the tests judge are copied
there (docs/screenshots/ takes them from there)."""

import os
import re
import shutil
import time
import unittest
from pathlib import Path

from harness import (GameRun, hover_out_of_reach, ocr, pixels, prepare_workdir, quit_from_play,
                     remove_file, run_tool, see, start_playing, words)
from test_gameplay import wave_backend

SOUNDS = ("song", "itemPickup", "leberkas", "hit", "crossbowShoot", "hallelujah", "kill", "hurt",
          "heartbeat", "wave")
WIDTH, HEIGHT = 800, 600


def workdir_hearing(*kept):
    """A run's folder whose Resources hold no sound but the kept ones, and its mix's config."""
    workdir = prepare_workdir(f"[window]\nWIDTH = {WIDTH}\nHEIGHT = {HEIGHT}\n")
    for name in SOUNDS:
        if name not in kept:
            remove_file(workdir, f"Resources/{name}.mp3")
    return workdir, wave_backend(workdir)


def mix_peak(workdir):
    stat = run_tool(["sox", Path(workdir) / "mix.wav", "-n", "stat"]).stderr
    return float(re.search(r"Maximum amplitude:\s*([-\d.]+)", stat).group(1))


def keep_shot(shot, name):
    folder = os.environ.get("QUARANTOR_E2E_SHOTS")
    if folder:
        Path(folder).mkdir(parents=True, exist_ok=True)
        shutil.copyfile(shot, Path(folder) / name)


def marks(shot):
    """Pixels of the marks round the cross-hair, (pure red of a kill, pure white of a hit), in
    the square round it but outside the cross-hair's own white."""
    width, height, rgb = pixels(shot)
    red = white = 0
    for y in range(height // 2 - 40, height // 2 + 40):
        for x in range(width // 2 - 40, width // 2 + 40):
            if abs(x - width // 2) < 8 and abs(y - height // 2) < 8:
                continue
            r, g, b = rgb[3 * (y * width + x):3 * (y * width + x) + 3]
            red += r > 215 and g < 90 and b < 90
            white += r > 236 and g > 236 and b > 236
    return red, white


# The four edge bands the glow lights: (x0, y0, x1, y1) in pixels from the top left.
EDGES = {"left": (0, 100, 40, HEIGHT - 100), "right": (WIDTH - 40, 100, WIDTH, HEIGHT - 100),
         "top": (100, 0, WIDTH - 100, 40), "bottom": (100, HEIGHT - 40, WIDTH - 100, HEIGHT)}


def edge_redness(shot):
    """How much redder than grey each edge band is on average, 0..1, from one read of the
    picture (the glow has to be caught in the few seconds an enemy's touch leaves)."""
    width, _, rgb = pixels(shot)
    result = {}
    for edge, (x0, y0, x1, y1) in EDGES.items():
        total = 0
        for y in range(y0, y1):
            row = rgb[3 * (y * width + x0):3 * (y * width + x1)]
            total += sum(row[0::3]) - (sum(row[1::3]) + sum(row[2::3])) / 2
        result[edge] = total / (255 * (x1 - x0) * (y1 - y0))
    return result


class Feedback(unittest.TestCase):
    def test_a_new_wave_is_announced_large_with_its_call(self):
        # The timedemo's fixed clock: Enter at frame 301 starts wave 1, so frame 330 is half a
        # second into its two seconds of banner whatever the machine's speed.
        workdir, conf = workdir_hearing("wave")
        args = ("--timedemo", "--timedemo-frames", "420", "--timedemo-shot", "300:start.png",
                "--timedemo-shot", "330:banner.png")
        with GameRun(workdir, sound_conf=conf, args=args) as game:
            self.assertEqual(game.wait_exit(timeout=300), 0, game.output())
            banner = r"Wave ?1\b"  # the HUD's own counter reads "wave 1", in small letters
            self.assertRegex(words(ocr(workdir / "banner.png")), banner)
            self.assertNotRegex(words(ocr(workdir / "start.png")), banner)
            keep_shot(workdir / "banner.png", "wave-banner.png")
            # The mix is whole once the game has closed its sound device.
            self.assertGreater(mix_peak(workdir), 0.05, "the wave's call was not heard")

    def test_a_kill_under_the_cross_hair_is_marked_and_heard_and_a_miss_is_not(self):
        workdir, conf = workdir_hearing("hit", "kill")
        with GameRun(workdir, sound_conf=conf, args=("--seed", "1")) as game:
            start_playing(game)
            # Hover out of the crowd's reach and look straight down, as enemies gather below.
            hover_out_of_reach(game, 1.6)
            for _ in range(3):
                game.move_mouse(0, 300)
            # The first shot flies into the ground before the enemies come: no mark after it.
            # A mark would last 0.2 s: every frame drawn over the syringe's flight and well past
            # it is looked at, as fast as they come, so none can slip between two looks.
            game.frames_drawn()
            game.click(1)
            first = last = game.frames_drawn()
            started = looked = time.monotonic()
            longest_gap = 0.0
            while last < first + 60 or time.monotonic() < started + 1.5:
                game.wait_frames(1)
                last = game.frames_drawn()
                shot = game.screenshot("miss.png")
                self.assertEqual(marks(shot), (0, 0), f"a mark after a miss (frame {last})")
                now = time.monotonic()
                longest_gap, looked = max(longest_gap, now - looked), now
            self.assertLess(longest_gap, 0.2, "a mark could have come and gone between two looks")
            keep_shot(shot, "hit-marker-miss.png")
            game.xdotool("mousedown", "1")
            try:
                # A mark lasts 0.2 s of game time: screenshots come until one catches it.
                shot = game.wait_picture(lambda shot: marks(shot)[0] > 20, "kill-marker.png",
                                         timeout=180)
            finally:
                game.xdotool("mouseup", "1", check=False)
            self.assertGreater(marks(shot)[0], 20, "no kill was marked round the cross-hair")
            keep_shot(shot, "hit-marker-kill.png")
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            self.assertGreater(mix_peak(workdir), 0.05, "the hits were not heard")

    def test_an_enemys_touch_lights_its_side_and_is_heard(self):
        workdir, conf = workdir_hearing("hurt")
        # Easy: the touch takes half as much, so the glow shows for longer before the game ends.
        with GameRun(workdir, sound_conf=conf, args=("--seed", "1"),
                     config="[gameplay]\nDIFFICULTY = easy\n") as game:
            start_playing(game)
            base = edge_redness(game.screenshot("before-touch.png"))

            def lit(shot):
                gains = {edge: red - base[edge] for edge, red in edge_redness(shot).items()}
                return gains if max(gains.values()) > 0.08 else None

            # Standing still, the first enemies of the wave come and touch the player; the game
            # is paused at once, before the crowd can end it.
            shot = game.wait_picture(lit, "touched.png", timeout=150)
            game.key("Escape")
            gains = lit(shot)
            self.assertIsNotNone(gains, "no edge glowed red when an enemy touched")
            # The glow marks the sides the enemies touch from, never the whole screen: one edge
            # (or two, for a touch from a corner) glows and some edge stays as it was.
            self.assertLess(min(gains.values()), max(gains.values()) / 3, f"every edge glowed: {gains}")
            keep_shot(shot, "damage-glow.png")
            # Resume has the focus, which OCR does not read: the menu is known by the items below.
            see(game, r"Options.*Restart.*Quit", "pause-menu.png")
            for key in ("Down", "Down", "Down", "Return"):
                game.key(key)
            self.assertEqual(game.wait_exit(), 0)
            self.assertGreater(mix_peak(workdir), 0.05, "the hurt was not heard")


if __name__ == "__main__":
    unittest.main()
