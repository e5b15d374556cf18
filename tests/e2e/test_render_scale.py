"""The scene below the window's resolution: the timedemo's game drawn at a render scale of 50%,
and with dynamic resolution on, plays the same game as at 100%; the HUD's text stays as sharp as
in the reference picture while the scene behind it is drawn coarser; dynamic resolution never
leaves its range."""

import shutil
import tempfile
import unittest
from pathlib import Path

from harness import REPO, GameRun, _text_mask, mean_difference

FRAMES = 1800  # as the timedemo test: the start screen, then wave 1 with kills
REFERENCE = REPO / "tests" / "e2e" / "reference" / "timedemo-last.png"
# The same room for another rasteriser's rounding as the timedemo's reference pictures.
TOLERANCE = 0.01


def run_timedemo(folder, window_settings):
    """One shortened timedemo with the given [window] lines; its figures and its last frame."""
    settings = "[window]\nWIDTH = 800\nHEIGHT = 600\n" + window_settings
    shot = folder / "last.png"
    with GameRun(settings=settings, args=["--timedemo", "--timedemo-frames", str(FRAMES),
                                          "--timedemo-shot", "last:last.png"]) as game:
        code = game.wait_exit(timeout=400)
        output = game.output()
        if (game.workdir / "last.png").exists():
            shutil.copy(game.workdir / "last.png", shot)
    lines = [line for line in output.splitlines() if line.startswith("timedemo ")]
    if code != 0 or len(lines) != 1:
        raise AssertionError(f"exit code {code}, output:\n{output}")
    return dict(field.split("=", 1) for field in lines[0].split()[1:]), shot


class RenderScale(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="quarantor-render-scale-"))
        (cls.folder / "half").mkdir()
        (cls.folder / "dynamic").mkdir()
        cls.half, cls.half_shot = run_timedemo(cls.folder / "half", "RENDER_SCALE = 50\n")
        cls.dynamic, _ = run_timedemo(cls.folder / "dynamic", "DYNAMIC_RESOLUTION = true\n")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_the_game_is_the_same_at_any_scale(self):
        self.assertEqual((self.half["scale_min"], self.half["scale_max"]), ("50", "50"))
        self.assertEqual(self.half["wave"], "1")
        self.assertGreater(int(self.half["kills"]), 0)
        for name in ("frames", "wave", "kills", "bodies"):
            self.assertEqual(self.half[name], self.dynamic[name], name)

    def test_dynamic_resolution_stays_in_its_range(self):
        self.assertGreaterEqual(int(self.dynamic["scale_min"]), 50)
        self.assertLessEqual(int(self.dynamic["scale_max"]), 100)

    def test_hud_text_as_sharp_as_at_full_scale(self):
        # The same frame as the reference: the scene differs (drawn coarser), the text does not.
        scene_difference = mean_difference(self.half_shot, REFERENCE)
        self.assertGreater(scene_difference, 0.0005, "the scene was not drawn at half the size")
        self.assertLess(scene_difference, 0.05, "a different scene, not a coarser one")
        reference = self.folder / "reference.png"  # the mask is written beside its picture
        shutil.copy(REFERENCE, reference)
        text_difference = mean_difference(_text_mask(self.half_shot), _text_mask(reference))
        self.assertLessEqual(text_difference, TOLERANCE, "the HUD's text lost its sharpness")


if __name__ == "__main__":
    unittest.main()
