"""The level as the player first sees it: sky above, ground below, the crossbow in hand."""

import time
import unittest

from harness import GameRun, mean_colour, mean_difference


class Level(unittest.TestCase):
    def test_sky_ground_and_crossbow_where_a_player_expects_them(self):
        with GameRun() as game:
            game.wait_window()
            game.key("F4")  # the HUD text would only get in the way of the colours
            time.sleep(0.5)
            shot = game.wait_drawn()
            sky = mean_colour(shot, "800x150+0+0")
            ground = mean_colour(shot, "400x150+0+450")
            self.assertGreater(sky[2], sky[0] + 0.1, f"no blue sky at the top: {sky}")
            self.assertGreater(ground[1], ground[2] + 0.05, f"no green ground at the bottom: {ground}")
            # The crossbow's wooden stock reaches into the lower right corner: brown, not grass.
            crossbow = mean_colour(shot, "60x40+710+520")
            self.assertGreater(crossbow[0], crossbow[1] + 0.03, f"no crossbow at the lower right: {crossbow}")

    def test_f1_shows_wireframe_and_f6_changes_the_shading(self):
        with GameRun() as game:
            game.wait_window()
            filled = game.wait_drawn()
            game.key("F1")
            time.sleep(0.5)
            wire = game.screenshot("wire.png")
            # Lines leave most of the ground uncovered: the clear colour shows through.
            self.assertGreater(mean_difference(filled, wire), 0.05)
            game.key("F1")
            time.sleep(0.5)
            self.assertLess(mean_difference(filled, game.screenshot("filled-again.png")), 0.0002)
            game.key("F6")
            time.sleep(0.5)
            flat = game.screenshot("no-normal-maps.png")
            self.assertGreater(mean_difference(filled, flat), 0.0005)


if __name__ == "__main__":
    unittest.main()
