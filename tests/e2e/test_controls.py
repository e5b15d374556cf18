"""Rebinding from outside: on Options -> Controls, forward is bound to K by keyboard alone; K then
walks, the player's file holds only that change, and a fresh start with that file walks with K
again."""

import time
import unittest

from harness import GameRun, mean_difference, quit_from_play, see, start_playing, wait_until
from test_options import press, saved_keys


def walks_with(test, game, key):
    """Starts a game and holds key: the view moves by more than the crossbow's sway."""
    start_playing(game)
    still_a = game.screenshot("still-a.png")
    time.sleep(0.3)  # the stretch of game time the sway is measured over
    still_b = game.screenshot("still-b.png")
    sway = mean_difference(still_a, still_b)
    game.hold(key, 1.0)
    walked = game.wait_changed(still_b, sway + 0.005, "walked.png")
    test.assertGreater(mean_difference(still_b, walked), sway + 0.005, f"{key} did not move the view")


class Controls(unittest.TestCase):
    def test_forward_bound_to_another_key_walks_and_is_there_after_a_restart(self):
        with GameRun() as game:
            game.wait_window()
            see(game, r"Options.*Quit", "start-menu.png")
            press(game, "Down", "Return")
            see(game, r"Display.*Controls", "options.png")
            press(game, "Down", "Down", "Down", "Return")
            see(game, r"Forward.*Walk slowly", "controls.png")
            # The first slot of Forward has the focus: Enter waits for an input, K is taken. The
            # slot itself is the focused item, which OCR does not read: the page's line says it.
            game.key("Return")
            see(game, r"Press a key", "waiting.png")
            game.key("k")
            see(game, r"Forward: K", "bound.png")
            wait_until(lambda: game.config_file().exists(), 30, "the player's file")
            self.assertEqual(saved_keys(game.config_file().read_text()),
                             {("bindings", "FORWARD"): "K, PAD_LEFT_Y-"})
            press(game, "Escape", "Escape")  # the page, then the options
            walks_with(self, game, "k")
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            saved = game.config_file().read_text()

        with GameRun(config=saved) as game:
            walks_with(self, game, "k")
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            self.assertNotIn("Settings:", game.output())


if __name__ == "__main__":
    unittest.main()
