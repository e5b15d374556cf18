"""A whole game from outside: dying, restarting, shooting with its sound, a grenade's burst, and
enemies killed by shots aimed with the cross-hair."""

import re
import time
import unittest
from pathlib import Path

from harness import GameRun, hover_out_of_reach, mean_difference, prepare_workdir, quit_from_play, remove_file, run_tool, start_playing
from play_script import read_counter


def wave_backend(workdir):
    """An OpenAL Soft config that writes the game's mix to workdir/mix.wav."""
    conf = Path(workdir) / "alsoft.conf"
    conf.write_text("[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                    "sample-type = int16\n[wave]\nfile = %s\n" % (Path(workdir) / "mix.wav"))
    return conf


def sound_segments(wav, threshold=0.02, step=0.05, gap=0.3):
    """(start, end) in seconds of the stretches of a WAV that are louder than threshold (0..1)."""
    segments = []
    for start in loud_seconds(wav, threshold, step):
        if segments and start - segments[-1][1] <= gap:
            segments[-1][1] = start + step
        else:
            segments.append([start, start + step])
    return [tuple(segment) for segment in segments]


def loud_seconds(wav, threshold=0.02, step=0.05):
    """Start times of the windows of a WAV whose peak is above threshold (0..1)."""
    length = float(run_tool(["soxi", "-D", wav]).stdout)
    times = []
    start = 0.0
    while start < length:
        stat = run_tool(["sox", wav, "-n", "trim", start, step, "stat"]).stderr
        peak = float(re.search(r"Maximum amplitude:\s*([-\d.]+)", stat).group(1))
        if peak > threshold:
            times.append(start)
        start += step
    return times


class WholeGame(unittest.TestCase):
    def test_standing_still_ends_on_the_death_screen_and_enter_restarts(self):
        with GameRun(best=None) as game:  # a new player: no best file yet
            start_playing(game)
            # The crowd reaches a player who stands still within about a minute.
            text, _ = game.wait_text(lambda text: "YOU DIED" in text, "waiting.png", timeout=150)
            self.assertIn("YOU DIED", text)
            self.assertIn("Press Enter to restart", text)
            self.assertIsNone(game.process.poll())
            # The first game of a new player is the best so far: shown, and kept in the run's
            # own data folder. The missing file was reported once, at the start.
            score = r"wave 1 kills [0O] best: wave 1, [0O] kills"
            text, _ = game.wait_text(score, "score.png")
            self.assertRegex(text, score)
            self.assertEqual(game.best_file().read_text(), "1 0\n")
            self.assertEqual(game.output().count("Best result:"), 1, game.output())

            game.key("Return")
            # Waits for the new game's HUD itself: a garbled read of the death screen also
            # lacks "YOU DIED".
            text, _ = game.wait_text(
                lambda text: "YOU DIED" not in text and re.search(r"hp\s*100", text),
                "restarted.png")
            self.assertNotIn("YOU DIED", text)
            self.assertRegex(text, r"hp\s*100")

    def test_left_click_plays_the_shot_and_middle_click_throws_a_bursting_grenade(self):
        workdir = prepare_workdir("[window]\nWIDTH = 800\nHEIGHT = 600\n")
        remove_file(workdir, "Resources/song.mp3")  # no music: the mix holds only the effects
        remove_file(workdir, "Resources/wave.mp3")  # nor the wave's call as the game begins
        conf = wave_backend(workdir)
        with GameRun(workdir, sound_conf=conf) as game:
            level = start_playing(game)
            # Look at the ground at the player's feet so the grenade lands in view.
            for _ in range(10):
                game.move_mouse(0, 300)
            game.wait_changed(level, 0.01, "looking-down.png")
            game.click(1)
            time.sleep(1.5)  # game time between the two sounds, so the mix holds them apart

            before = game.screenshot("before-throw.png")
            game.click(2)
            time.sleep(1.0)  # game time: the book flies and lands, well within its 2 s fuse
            lying = game.screenshot("grenade-lying.png")
            burst = game.wait_picture(
                lambda shot: mean_difference(before, lying) > mean_difference(before, shot) + 0.002,
                "after-burst.png")
            self.assertGreater(mean_difference(before, lying), mean_difference(before, burst) + 0.002,
                               "the thrown book did not show up and then vanish")

            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            # Without music the mix holds two sounds: the short shot, then the throw's sung
            # chord, started about 1.7 s later (the sleep and a screenshot between the clicks).
            segments = sound_segments(Path(workdir) / "mix.wav")
            self.assertGreaterEqual(len(segments), 2, f"heard {segments}")
            (shot_start, shot_end), (choir_start, choir_end) = segments[0], segments[1]
            self.assertLess(shot_end - shot_start, 0.8, f"heard {segments}")
            self.assertTrue(1.2 < choir_start - shot_start < 3.5, f"heard {segments}")
            self.assertGreater(choir_end - choir_start, 1.5, f"heard {segments}")

    def test_an_enemy_under_the_cross_hair_dies_from_held_fire(self):
        with GameRun() as game:
            start_playing(game)
            # Hover out of the crowd's reach and look straight down: the enemies gather right
            # below the player, under the cross-hair.
            hover_out_of_reach(game, 1.6)
            for _ in range(3):
                game.move_mouse(0, 300)
            game.xdotool("mousedown", "1")
            try:
                text, _ = game.wait_text(lambda text: read_counter(text, "kills"), "firing.png", timeout=180)
                kills = read_counter(text, "kills")
            finally:
                game.xdotool("mouseup", "1", check=False)
            self.assertTrue(kills, "no enemy died under the cross-hair")
            self.assertIsNone(game.process.poll())


if __name__ == "__main__":
    unittest.main()
