"""Minutes of scripted play end to end: nothing crashes, waves advance, the pause menu still ends it cleanly."""

import unittest

from harness import GameRun, quit_from_play
from play_script import peak_memory_kib, play, read_counter


class LongPlay(unittest.TestCase):
    def test_two_minutes_of_bombing_the_crowd(self):
        with GameRun() as game:
            game.wait_window()
            game.wait_drawn()
            play(game, 120)
            self.assertIsNone(game.process.poll(), game.output())
            text = game.ocr(game.screenshot("end.png"))
            kills = read_counter(text, "kills")
            self.assertIsNotNone(kills, text)
            self.assertGreater(kills, 0)
            self.assertLess(peak_memory_kib(game.process.pid), 1024 * 1024)
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
