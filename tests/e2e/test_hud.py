"""What the player reads: the start screen, the in-game HUD and its switches (by OCR)."""

import time
import unittest

from harness import GameRun, words


class Screens(unittest.TestCase):
    def test_start_screen_then_in_game_hud(self):
        with GameRun() as game:
            game.wait_window()
            start = words(game.ocr(game.wait_drawn()))
            self.assertIn("Quarantor", start)
            self.assertIn("Press Enter to play", start)

            game.key("Return")
            time.sleep(1.5)
            hud = words(game.ocr(game.screenshot("hud.png")))
            self.assertNotIn("Press Enter", hud)
            self.assertRegex(hud, r"hp\s*100")
            self.assertRegex(hud, r"wave\s*1")
            self.assertRegex(hud, r"kills\s*[0O]\b")  # tesseract reads this 0 as O
            self.assertRegex(hud, r"left\s*10\b")  # wave 1 ends after 10 kills

    def test_f4_hides_the_hud_and_f3_shows_the_frame_rate(self):
        with GameRun() as game:
            game.wait_window()
            game.wait_drawn()
            game.key("F3")
            time.sleep(1.5)  # the counter samples once a second
            self.assertRegex(words(game.ocr(game.screenshot("fps.png"))), r"\d+\s*fp")  # tesseract reads the last s as » at times
            game.key("F4")
            time.sleep(0.5)
            hidden = words(game.ocr(game.screenshot("hidden.png")))
            self.assertNotIn("Quarantor", hidden)
            self.assertNotIn("fps", hidden)


if __name__ == "__main__":
    unittest.main()
