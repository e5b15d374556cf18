"""Pause from outside: P and a lost focus pause a game in progress, the picture holds still with
"PAUSED" in the middle, P resumes, Enter keeps its meaning while paused, and Escape brings the
pause menu: no key ends a paused game without the menu's Quit."""

import time
import unittest

from harness import GameRun, mean_difference, see, start_playing, words


class Pause(unittest.TestCase):
    def test_p_pauses_and_resumes_and_the_picture_holds_still(self):
        with GameRun() as game:
            start_playing(game)
            game.key("p")
            text, _ = game.wait_text(lambda text: "PAUSED" in text, "paused.png")
            self.assertIn("PAUSED", text)
            # The picture of the frame that drew "PAUSED" may still be one of play.
            first = game.wait_drawn()
            self.assertRegex(text, r"hp\s*100")
            # The crossbow sways and the enemies walk while playing; paused, nothing moves,
            # whatever the mouse and the keys do.
            game.move_mouse(150, 40)
            game.hold("w", 0.5)
            time.sleep(2.5)  # game time that would move the crowd and the crossbow in play
            second = game.screenshot("paused-2.png")
            self.assertLess(mean_difference(first, second), 0.0005, "the picture moved while paused")

            game.key("p")
            text, resumed = game.wait_text(lambda text: "PAUSED" not in text, "resumed.png")
            self.assertNotIn("PAUSED", text)
            resumed = game.wait_changed(second, name="resumed.png")
            self.assertGreater(mean_difference(second, resumed), 0.0005, "the game did not go on")

    def test_lost_focus_pauses_and_escape_brings_the_menu_not_the_end(self):
        with GameRun() as game:
            start_playing(game)
            game.take_focus_away()
            text, _ = game.wait_text(lambda text: "PAUSED" in text, "unfocused.png")
            self.assertIn("PAUSED", text)
            game.give_focus_back()
            game.wait_frames(10)  # frames in which a focus that resumed the game would show it
            self.assertIn("PAUSED", words(game.ocr(game.screenshot("focused.png"))),
                          "the focus coming back must not resume by itself")

            # The player back at the window presses Escape for the menu: the game stays.
            game.key("Escape")
            see(game, r"Options.*Restart.*Quit", "focus-menu.png")
            self.assertIsNone(game.process.poll(), "Escape in a pause ended the game")
            game.key("Escape")  # the pause menu's Escape resumes
            resumed, _ = game.wait_text(lambda text: "Quit" not in text and "PAUSED" not in text,
                                        "focus-resumed.png")
            self.assertRegex(resumed, r"hp\s*100")

            game.take_focus_away()
            see(game, r"PAUSED", "unfocused-again.png")
            game.give_focus_back()
            game.key("Return")  # a new game starts at once, not paused
            restarted, _ = game.wait_text(lambda text: "PAUSED" not in text, "restarted.png")
            self.assertNotIn("PAUSED", restarted)
            self.assertRegex(restarted, r"hp\s*100")

            game.key("p")
            see(game, r"PAUSED", "paused-again.png")
            game.key("F4")  # the switches keep working: the HUD, "PAUSED" with it, goes away
            hidden, _ = game.wait_text(lambda text: "PAUSED" not in text and "hp" not in text, "no-hud.png")
            self.assertNotIn("PAUSED", hidden)
            # Over a P pause too, Escape brings the menu, and only its Quit ends the game.
            game.key("Escape")
            see(game, r"Options.*Restart.*Quit", "p-menu.png")
            self.assertIsNone(game.process.poll(), "Escape in a pause ended the game")
            for key in ("Down", "Down", "Down", "Return"):
                game.key(key)
            self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
