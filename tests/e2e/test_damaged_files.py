"""Damaged and unusual files in Resources/ and odd settings, as players and modders make them:
the game either names the file in a line and goes on showing something sensible, or stops with
its fatal line and exit code 255. Never a crash."""

import os
import subprocess
import unittest
from pathlib import Path

from harness import BINARY, REPO, GameRun, mean_colour, prepare_workdir, quit_from_play, remove_file, run_tool, set_file, start_playing

SKY = "Resources/skybox/right.jpg"  # the face the start view looks at
FONT = "Resources/fonts/brassline.regular.otf"

# A 1-bit bitmap font (BDF): 12 px, a space and an "A" whose rows take two bytes.
MONO_FONT = REPO / "tests" / "support" / "mono_12px.bdf"
# A damaged crossbow that trips one of Assimp's own assertions inside its FBX converter.
ASSERTION_MODEL = REPO / "tests" / "render" / "assertion_tripping.fbx"


def replace_image(workdir, relative, *convert_args):
    """Replaces a Resources image by the repository's copy run through ImageMagick."""
    target = Path(workdir) / relative
    target.unlink()
    run_tool(["convert", REPO / relative, *convert_args], timeout=120)


def start_and_quit(test, workdir):
    """Runs the game to its first steady picture without the HUD and quits with Escape.

    Returns the mean colours of the sky band at the top and of the ground at the bottom, and
    what the game printed."""
    with GameRun(workdir) as game:
        game.wait_window()
        shot = game.toggle("F4")  # no HUD text over the colours
        sky, ground = mean_colour(shot, "800x150+0+0"), mean_colour(shot, "400x150+0+450")
        game.key("Escape")
        test.assertEqual(game.wait_exit(), 0, game.output())
        return sky, ground, game.output()


class DamagedFiles(unittest.TestCase):
    def test_odd_sky_faces_are_named_and_the_sky_still_shows(self):
        odd = "Cubemap face " + SKY + " "
        cases = [
            ("greyscale", ["-colorspace", "Gray", "-type", "Grayscale", "JPG:"], ""),
            ("RGBA PNG", ["-alpha", "set", "-channel", "A", "-evaluate", "set", "50%", "PNG32:"], ""),
            ("512 beside 1024", ["-resize", "512x512!", "JPG:"],
             odd + "is 512x512, not the size of the other faces; scaled to 1024x1024\n"),
            ("333 square", ["-resize", "333x333!", "JPG:"],
             odd + "is 333x333, not the size of the other faces; scaled to 1024x1024\n"),
            ("1x1", ["-resize", "1x1!", "JPG:"],
             odd + "is 1x1, not the size of the other faces; scaled to 1024x1024\n"),
            ("not square", ["-resize", "1024x512!", "JPG:"],
             odd + "is 1024x512, not square; scaled to 1024x1024\n"),
        ]
        for name, args, expected in cases:
            with self.subTest(name):
                workdir = prepare_workdir()
                args = args[:-1] + [args[-1] + str(Path(workdir) / SKY)]
                replace_image(workdir, SKY, *args)
                sky, _, output = start_and_quit(self, workdir)
                self.assertEqual(output, expected)
                self.assertGreater(sum(sky), 0.6, f"the sky is dark: {sky}")

    def test_a_sky_face_that_is_not_an_image_is_named(self):
        workdir = prepare_workdir()
        set_file(workdir, SKY, "not an image")
        _, _, output = start_and_quit(self, workdir)
        self.assertEqual(output, "Cubemap tex failed to load at path: " + SKY + "\n")

    def test_one_bit_bitmap_font_draws_the_hud(self):
        workdir = prepare_workdir()
        set_file(workdir, FONT, MONO_FONT.read_text())
        with GameRun(workdir) as game:
            start_playing(game)
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            self.assertEqual(game.output(), "")

    def test_damaged_texture_and_model_are_named_and_the_game_runs(self):
        workdir = prepare_workdir()
        set_file(workdir, "Resources/models/floor/floor_diffuse.png", "\x89PNG\r\n\x1a\n damaged")
        set_file(workdir, "Resources/models/tree/tree.fbx", "Kaydara FBX Binary  \x00 damaged")
        _, _, output = start_and_quit(self, workdir)
        lines = output.splitlines()
        self.assertEqual(len(lines), 2, output)
        self.assertEqual(lines[0],
                         "Texture failed to load at path: Resources/models/floor/floor_diffuse.png")
        self.assertTrue(lines[1].startswith("[ERROR] Assimp: "), output)


    def test_model_that_trips_an_assimp_assertion_is_named_and_the_game_runs(self):
        workdir = prepare_workdir()
        crossbow = "Resources/models/crossbow/crossbow.fbx"
        remove_file(workdir, crossbow)  # a link to the repository's file: never write through it
        (Path(workdir) / crossbow).write_bytes(ASSERTION_MODEL.read_bytes())
        _, _, output = start_and_quit(self, workdir)
        self.assertTrue(output.startswith("[ERROR] Assimp: Assimp assertion failed: "), output)
        self.assertEqual(len(output.splitlines()), 1, output)


class Settings(unittest.TestCase):
    def test_values_that_are_not_finite_keep_their_defaults(self):
        cases = [
            "WIDTH = nan\nHEIGHT = 600\n",
            "WIDTH = 800\nHEIGHT = inf\n",
            "WIDTH = -inf\nHEIGHT = nan\nREFRESH_RATE = nan\n",
            "WIDTH = 1" + "0" * 400 + "\n",  # beyond a double: reads as inf
            "REFRESH_RATE = 1e30\nBRIGHTNESS = inf\n",
        ]
        for body in cases:
            with self.subTest(body[:40]):
                with GameRun(settings="[window]\n" + body) as game:
                    game.wait_window()
                    self.assertEqual(game.geometry(), (800, 600))
                    game.key("Escape")
                    self.assertEqual(game.wait_exit(), 0)
                    self.assertEqual(game.output(), "")

    def test_brightness_nan_keeps_the_scene_lit(self):
        workdir = prepare_workdir("[window]\nBRIGHTNESS = nan\n")
        _, ground, _ = start_and_quit(self, workdir)
        self.assertGreater(ground[1], 0.2, f"the ground is dark: {ground}")

    def test_sizes_outside_one_to_16384_fail_to_open_the_window(self):
        for width, height in [("0", "600"), ("800", "0"), ("-5", "600"), ("1e30", "600"),
                              ("100000", "100000"), ("16385", "600"), ("0.5", "600")]:
            with self.subTest(f"{width} x {height}"):
                with GameRun(settings=f"[window]\nWIDTH = {width}\nHEIGHT = {height}\n") as game:
                    self.assertEqual(game.wait_exit(timeout=60), 255)
                    self.assertEqual(game.output(), "Failed to open window\n")

    def test_full_screen_takes_the_monitors_size(self):
        with GameRun(settings="[window]\nWIDTH = 640\nHEIGHT = 480\nFULLSCREEN = yes\n") as game:
            game.wait_window()
            self.assertEqual(game.geometry(), (1280, 1024))
            game.key("F4")
            shot = game.wait_drawn()
            # The viewport spans the whole screen: the ground reaches the lower right corner.
            corner = mean_colour(shot, "200x150+1080+874")
            self.assertGreater(corner[1], corner[0], f"no ground in the lower right: {corner}")
            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)


class FatalStartUp(unittest.TestCase):
    def test_without_a_display_glfw_fails_to_init(self):
        workdir = prepare_workdir()
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["ALSOFT_DRIVERS"] = "null"
        try:
            result = subprocess.run([str(BINARY)], cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                                    capture_output=True, timeout=60)
        finally:
            subprocess.run(["rm", "-rf", str(workdir)])
        self.assertEqual(result.returncode, 255)
        self.assertEqual(result.stdout.decode(), "Failed to init glfw\n")


if __name__ == "__main__":
    unittest.main()
