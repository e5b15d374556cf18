"""Walking, looking around and flying, seen from the player's own eyes, also in a new game."""

import time
import unittest

from harness import GameRun, mean_difference, see, start_playing


class Movement(unittest.TestCase):
    def test_walking_and_turning_change_the_view(self):
        with GameRun() as game:
            start_playing(game)
            # The crossbow sways while playing: compare against that small motion over a stretch
            # of game time.
            still_a = game.screenshot("still-a.png")
            time.sleep(0.3)  # the stretch of game time the sway is measured over
            still_b = game.screenshot("still-b.png")
            sway = mean_difference(still_a, still_b)

            game.hold("w", 1.0)
            walked = game.wait_changed(still_b, sway + 0.005, "walked.png")
            self.assertGreater(mean_difference(still_b, walked), sway + 0.005, "W did not move the view")

            game.move_mouse(200, 0)
            turned = game.wait_changed(walked, sway + 0.005, "turned.png")
            self.assertGreater(mean_difference(walked, turned), sway + 0.005, "the mouse did not turn the view")

    def test_f5_turns_spectator_mode_on_and_space_flies_up(self):
        with GameRun() as game:
            start_playing(game)
            game.key("F5")
            text, ground = see(game, r"Spectator", "spectator.png")
            self.assertIn("Spectator", text)
            game.hold("space", 1.5)
            up = game.wait_changed(ground, 0.01, "up.png")
            self.assertGreater(mean_difference(ground, up), 0.01, "Space did not lift the spectator")

    def test_after_a_restart_in_spectator_mode_and_idling_w_still_flies(self):
        with GameRun() as game:
            start_playing(game)
            game.key("F5")
            see(game, r"Spectator", "spectator.png")
            game.key("Return")  # a new game, still in spectator mode
            time.sleep(3.5)  # game time: longer than the 2 s after which an idle body would fall asleep
            # Enemies walk in the distance meanwhile: compare against an idle stretch as long.
            idle_a = game.screenshot("idle-a.png")
            time.sleep(1.5)  # the idle stretch to compare with
            idle_b = game.screenshot("idle-b.png")
            idle = mean_difference(idle_a, idle_b)

            game.hold("w", 1.5)
            flown = game.wait_changed(idle_b, idle + 0.005, "flown.png")
            self.assertGreater(mean_difference(idle_b, flown), idle + 0.005, "W did not move the spectator")


if __name__ == "__main__":
    unittest.main()
