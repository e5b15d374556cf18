"""Walking, looking around and flying, seen from the player's own eyes, also in a new game."""

import time
import unittest

from harness import GameRun, mean_difference


class Movement(unittest.TestCase):
    def start_playing(self, game):
        game.wait_window()
        game.wait_drawn()
        game.key("Return")
        time.sleep(1.0)

    def test_walking_and_turning_change_the_view(self):
        with GameRun() as game:
            self.start_playing(game)
            # The crossbow sways while playing: compare against that small motion.
            still_a = game.screenshot("still-a.png")
            time.sleep(0.3)
            still_b = game.screenshot("still-b.png")
            sway = mean_difference(still_a, still_b)

            game.hold("w", 1.0)
            time.sleep(0.3)
            walked = game.screenshot("walked.png")
            self.assertGreater(mean_difference(still_b, walked), sway + 0.005, "W did not move the view")

            game.move_mouse(200, 0)
            time.sleep(0.5)
            turned = game.screenshot("turned.png")
            self.assertGreater(mean_difference(walked, turned), sway + 0.005, "the mouse did not turn the view")

    def test_f5_turns_spectator_mode_on_and_space_flies_up(self):
        with GameRun() as game:
            self.start_playing(game)
            game.key("F5")
            time.sleep(0.5)
            self.assertIn("Spectator", game.ocr(game.screenshot("spectator.png")))
            ground = game.screenshot("ground.png")
            game.hold("space", 1.5)
            time.sleep(0.5)
            up = game.screenshot("up.png")
            self.assertGreater(mean_difference(ground, up), 0.01, "Space did not lift the spectator")

    def test_after_a_restart_in_spectator_mode_and_idling_w_still_flies(self):
        with GameRun() as game:
            self.start_playing(game)
            game.key("F5")
            time.sleep(0.5)
            game.key("Return")  # a new game, still in spectator mode
            time.sleep(3.5)  # longer than the 2 s after which an idle body would fall asleep
            # Enemies walk in the distance meanwhile: compare against an idle stretch as long.
            idle_a = game.screenshot("idle-a.png")
            time.sleep(1.5)
            idle_b = game.screenshot("idle-b.png")
            idle = mean_difference(idle_a, idle_b)

            game.hold("w", 1.5)
            flown = game.screenshot("flown.png")
            self.assertGreater(mean_difference(idle_b, flown), idle + 0.005, "W did not move the spectator")


if __name__ == "__main__":
    unittest.main()
