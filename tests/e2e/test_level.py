"""The level as the player first sees it: sky above, ground below, the crossbow in hand."""

import unittest

from harness import GameRun, mean_colour, mean_difference


class Level(unittest.TestCase):
    def test_sky_ground_and_crossbow_where_a_player_expects_them(self):
        with GameRun() as game:
            game.wait_window()
            shot = game.toggle("F4")  # the HUD text would only get in the way of the colours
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
            wire = game.toggle("F1", filled)
            # Lines leave most of the ground uncovered: the clear colour shows through.
            self.assertGreater(mean_difference(filled, wire), 0.05)
            game.key("F1")
            again = game.wait_picture(lambda shot: mean_difference(filled, shot) < 0.0002, "filled-again.png")
            self.assertLess(mean_difference(filled, again), 0.0002)
            flat = game.toggle("F6", again)
            self.assertGreater(mean_difference(filled, flat), 0.0005)


if __name__ == "__main__":
    unittest.main()
