"""The timedemo, shortened to a CI-sized run: the same build plays the same game on every run
(the same wave, kills and bodies, the same pictures, also when the window loses the focus), and
frames 300, 1500 and the last look like the committed reference images.

After a change that is meant to be seen, scripts/update-reference-images.sh makes the reference
images again (it runs this file with QUARANTOR_UPDATE_REFERENCE=1)."""

import os
import shutil
import tempfile
import unittest
from pathlib import Path

from harness import REPO, GameRun, mean_difference

FRAMES = 1800  # 300 on the start screen, then 25 s of play: wave 1 with kills
SHOTS = ("300", "1500", "last")
REFERENCE = REPO / "tests" / "e2e" / "reference"
# Mean absolute difference, 0..1, that a frame may differ from its reference: room for
# rounding in another software renderer, far below a moved object or a changed colour.
TOLERANCE = 0.01
FIELDS = ("frames", "seconds", "fps", "p50_ms", "p99_ms", "hitches", "start_fps", "start_p95_ms",
          "start_p99_ms", "wave1_fps", "wave1_p95_ms", "wave1_p99_ms", "wave5_fps", "wave5_p95_ms",
          "wave5_p99_ms", "sim_ms", "render_ms", "swap_ms",
          "scale_min", "scale_max", "peak_mib", "wave", "kills", "bodies", "seed")


def reference_image(shot):
    return REFERENCE / f"timedemo-{shot}.png"


def run_timedemo(keep_shots_in, lose_focus=False):
    """One run; returns its figures and leaves the frames in keep_shots_in. lose_focus: the
    window loses the keyboard focus once the scripted game is in play, as when a person clicks
    beside it; a scripted game plays on all the same."""
    args = ["--timedemo", "--timedemo-frames", str(FRAMES)]
    for shot in SHOTS:
        args += ["--timedemo-shot", f"{shot}:{shot}.png"]
    with GameRun(args=args) as game:
        if lose_focus:
            game.wait_window()
            start_screen = game.wait_drawn()
            game.wait_changed(start_screen, more_than=0.002, name="playing.png")
            game.take_focus_away()
        code = game.wait_exit(timeout=400)
        output = game.output()
        for shot in SHOTS:
            if (game.workdir / f"{shot}.png").exists():
                shutil.copy(game.workdir / f"{shot}.png", Path(keep_shots_in) / f"{shot}.png")
    lines = [line for line in output.splitlines() if line.startswith("timedemo ")]
    if code != 0 or len(lines) != 1:
        raise AssertionError(f"exit code {code}, output:\n{output}")
    return dict(field.split("=", 1) for field in lines[0].split()[1:])


class Timedemo(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folders = [Path(tempfile.mkdtemp(prefix=f"quarantor-timedemo-{i}-")) for i in (1, 2)]
        cls.runs = [run_timedemo(cls.folders[0]), run_timedemo(cls.folders[1], lose_focus=True)]

    @classmethod
    def tearDownClass(cls):
        for folder in cls.folders:
            shutil.rmtree(folder, ignore_errors=True)

    def test_prints_one_line_with_every_figure(self):
        figures = self.runs[0]
        self.assertEqual(tuple(figures), FIELDS)
        self.assertEqual(figures["frames"], str(FRAMES))
        self.assertEqual(figures["seed"], "1", "the timedemo's own seed")
        for name in FIELDS:
            self.assertRegex(figures[name], r"^\d+(\.\d+)?$", name)
        self.assertGreater(float(figures["start_fps"]), 0)
        self.assertEqual((figures["scale_min"], figures["scale_max"]), ("100", "100"))
        self.assertEqual(figures["wave"], "1")
        self.assertGreater(int(figures["kills"]), 0, "the scripted player shot nobody")

    def test_every_run_plays_the_same_game(self):
        first, second = self.runs
        for name in ("frames", "wave", "kills", "bodies"):
            self.assertEqual(first[name], second[name], name)
        for shot in SHOTS:
            a, b = (folder / f"{shot}.png" for folder in self.folders)
            self.assertEqual(mean_difference(a, b), 0.0, f"frame {shot} differs between runs")

    def test_frames_look_like_the_reference_images(self):
        if os.environ.get("QUARANTOR_UPDATE_REFERENCE") == "1":
            REFERENCE.mkdir(parents=True, exist_ok=True)
            for shot in SHOTS:
                shutil.copy(self.folders[0] / f"{shot}.png", reference_image(shot))
            self.skipTest("reference images written")
        for shot in SHOTS:
            difference = mean_difference(self.folders[0] / f"{shot}.png", reference_image(shot))
            self.assertLessEqual(difference, TOLERANCE, f"frame {shot} against {reference_image(shot)}")


if __name__ == "__main__":
    unittest.main()
