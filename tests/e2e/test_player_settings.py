"""The player's settings seen from outside: INVERT_MOUSE turns the look the other way up, and
VOLUME = 0 leaves the captured mix silent, music and shots included."""

import time
import unittest

from harness import GameRun, mean_colour, prepare_workdir, quit_from_play, run_tool, start_playing
from test_gameplay import wave_backend

WINDOW = "[window]\nWIDTH = 800\nHEIGHT = 600\n"


def sky_share(shot):
    """How blue the middle band of the picture is: more sky there means the view looks higher."""
    r, g, b = mean_colour(shot, "800x200+0+200")
    return b - (r + g) / 2


class PlayerSettings(unittest.TestCase):
    def look_change(self, settings):
        """How much bluer the middle of the view gets when the mouse moves towards the player."""
        with GameRun(settings=WINDOW + settings) as game:
            start_playing(game, "F4")  # the HUD only gets in the way of the colours
            before = sky_share(game.screenshot("before.png"))
            game.move_mouse(0, 150)  # 25 degrees at sensitivity 1
            after = sky_share(game.wait_picture(lambda shot: abs(sky_share(shot) - before) > 0.03, "after.png"))
            return after - before

    def test_invert_mouse_flips_the_look(self):
        plain = self.look_change("")
        inverted = self.look_change("[controls]\nINVERT_MOUSE = true\n")
        # Without inversion the mouse moved towards the player looks down (less sky), inverted
        # it looks up (more sky).
        self.assertLess(plain, -0.03, "the default look did not go down")
        self.assertGreater(inverted, 0.03, "the inverted look did not go up")

    def test_volume_zero_silences_every_sound(self):
        workdir = prepare_workdir(WINDOW + "[audio]\nVOLUME = 0\n")
        with GameRun(workdir=workdir, sound_conf=wave_backend(workdir)) as game:
            start_playing(game)
            for _ in range(3):
                game.click(1)  # each shot plays the crossbow's sound
                time.sleep(0.7)  # game time: the crossbow is loaded again after half a second
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            self.assertNotIn("VOLUME", game.output())
            # The run's folder goes at the end of the run: read the mix before.
            mix = workdir / "mix.wav"
            length = float(run_tool(["soxi", "-D", mix]).stdout)
            self.assertGreater(length, 2.0, "the mix was not recorded")
            stat = run_tool(["sox", mix, "-n", "stat"]).stderr
            peak = float(stat.split("Maximum amplitude:")[1].split()[0])
            # The 16-bit writer dithers: a step of one (3e-5) is silence.
            self.assertLess(peak, 1e-4, "something was heard at VOLUME = 0")


if __name__ == "__main__":
    unittest.main()
