"""What the player reads: the start screen, the in-game HUD and its switches (by OCR)."""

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
            hud, _ = game.wait_text(r"hp\s*100", "hud.png")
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
            # The counter samples once a second; tesseract reads the last s as » at times.
            fps, _ = game.wait_text(r"\d+\s*fp", "fps.png")
            self.assertRegex(fps, r"\d+\s*fp")
            game.key("F4")
            hidden, _ = game.wait_text(lambda text: "Quarantor" not in text and "fp" not in text, "hidden.png")
            self.assertNotIn("Quarantor", hidden)
            self.assertNotIn("fps", hidden)


if __name__ == "__main__":
    unittest.main()
