"""The options in the game, from outside: changed by keyboard in the pause menu, saved to the
player's own file (only the keys changed; the shipped settings.ini untouched) and used by a fresh
start, where the turn per pixel of mouse motion, the level of the shots in the captured sound and
the field of view in a screenshot are measured. A change keeps what the player's file had
(comments, keys no menu shows). A damaged player file and a folder that cannot be written each
give one line, and the game plays on."""

import configparser
import math
import shutil
import tempfile
import time
import unittest
from pathlib import Path

from harness import (GameRun, hover_out_of_reach, mean_difference, prepare_workdir, quit_from_play, run_tool,
                     see, start_playing, wait_until)
from test_gameplay import wave_backend

SIZE = (800, 600)
DEFAULT_FIELD_OF_VIEW = 102.44786  # degrees across a 16:9 window: 70 degrees vertical
DEGREES_PER_PIXEL = 10 / 60  # the turn per pixel of mouse motion at sensitivity 1
SKY = "800x150+0+0"  # only the sky: it moves with the view and nothing else


def press(game, *keys):
    for key in keys:
        game.key(key)


def saved_keys(text):
    """{(section, KEY): value} of a settings file's text, sections and keys as the game matches
    them."""
    parser = configparser.ConfigParser(inline_comment_prefixes=(";",))
    parser.optionxform = str.upper
    parser.read_string(text)
    return {(section.lower(), key): value for section in parser.sections()
            for key, value in parser[section].items()}


def without_music(config):
    """config (or no file) with the music silenced: the shots' peak is then the effects level
    alone, wherever the song happens to be loud when they sound."""
    parser = configparser.ConfigParser(inline_comment_prefixes=(";",))
    parser.optionxform = str
    parser.read_string(config or "")
    if not parser.has_section("audio"):
        parser.add_section("audio")
    parser["audio"]["MUSIC_VOLUME"] = "0"
    lines = []
    for section in parser.sections():
        lines.append(f"[{section}]")
        lines += [f"{key} = {value}" for key, value in parser[section].items()]
    return "\n".join(lines) + "\n"


def crop(shot, region, name):
    out = Path(shot).with_name(name)
    run_tool(["convert", shot, "-crop", region, "+repage", out])
    return out


def zoomed(shot, factor, name):
    """The middle of shot, 1/factor of it each way, blown up to the whole size: what a view
    narrower by that factor in tan(half angle) shows."""
    width, height = SIZE
    out = Path(shot).with_name(name)
    run_tool(["convert", shot, "-gravity", "center", "-crop",
              f"{width / factor:.0f}x{height / factor:.0f}+0+0", "+repage", "-resize",
              f"{width}x{height}!", out])
    return out


def shot_peak(mix):
    stat = run_tool(["sox", mix, "-n", "stat"]).stderr
    return float(stat.split("Maximum amplitude:")[1].split()[0])


class Options(unittest.TestCase):
    def change_options_in_the_pause_menu(self):
        """Plays, opens the pause menu with Escape and, by keyboard alone, raises the mouse
        sensitivity, narrows the field of view and halves the effects; returns the player's
        file once the game is left."""
        with GameRun(args=("--seed", "1")) as game:
            shipped = (game.workdir / "Resources" / "settings.ini").read_text()
            start_playing(game)
            hover_out_of_reach(game, 1)  # the crowd must not end the game while it is paused
            game.key("Escape")
            see(game, r"Options.*Restart.*Quit", "pause-menu.png")
            press(game, "Down", "Return")
            see(game, r"Sound.*Display", "options.png")
            press(game, "Return")
            see(game, r"sensitivity", "view.png")
            # The sensitivity slider has the focus: Enter takes it, arrows move it, Enter lets go.
            press(game, "Return", *["Right"] * 5, "Return")
            press(game, "Down", "Down", "Return", *["Left"] * 10, "Return")
            press(game, "Escape", "Down", "Return")
            see(game, r"Effects volume", "sound.png")
            press(game, "Down", "Return", *["shift+Left"] * 5, "Return")
            wait_until(lambda: game.config_file().exists() and len(saved_keys(game.config_file().read_text())) == 3,
                       30, "three keys in the player's file")
            # Back to the options, the pause menu, and play.
            press(game, "Escape", "Escape", "Escape")
            resumed, _ = game.wait_text(lambda text: "Resume" not in text and "Display" not in text,
                                        "resumed.png")
            self.assertNotRegex(resumed, r"Resume|Display", "the menus are still there")
            saved = game.config_file().read_text()
            self.assertEqual((game.workdir / "Resources" / "settings.ini").read_text(), shipped)
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            self.assertNotIn("Settings:", game.output())
        return saved

    def fresh_start(self, config):
        """A new run with config as the player's file: (the start screen without the HUD, the
        captured mix's peak over three shots, the run's sensitivity if it turned)."""
        workdir = prepare_workdir("[window]\nWIDTH = 800\nHEIGHT = 600\n")
        with GameRun(workdir=workdir, sound_conf=wave_backend(workdir), config=without_music(config),
                     args=("--seed", "1")) as game:
            game.wait_window()
            start = game.toggle("F4")  # the HUD's lines would only hide the view
            keep = Path(tempfile.mkdtemp(prefix="quarantor-options-"))
            self.addCleanup(shutil.rmtree, keep, True)
            kept = keep / "start.png"
            kept.write_bytes(Path(start).read_bytes())
            game.key("F4")
            start_playing(game, "F4")
            hover_out_of_reach(game, 1)
            if config:
                self.check_full_turn(game, float(saved_keys(config)[("controls", "SENSITIVITY")]))
            for _ in range(3):
                game.click(1)  # each shot plays the crossbow's sound
                time.sleep(0.7)  # game time: the crossbow is loaded again after half a second
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            return kept, shot_peak(workdir / "mix.wav")

    def check_full_turn(self, game, sensitivity):
        """Moves the mouse by the pixels that make a whole turn at this sensitivity, in steps the
        game takes one at a time: the sky is then back where it was, and halfway it was not."""
        pixels = round(360 / (sensitivity * DEGREES_PER_PIXEL))
        steps = math.ceil(pixels / 80)
        before = crop(game.screenshot("turn-start.png"), SKY, "sky-start.png")
        previous = before
        halfway = None
        done = 0
        for step in range(steps):
            move = (pixels * (step + 1)) // steps - done
            game.move_mouse(move, 0)
            done += move
            shot = game.wait_picture(lambda shot: mean_difference(previous, crop(shot, SKY, "sky.png")) > 0.002,
                                     f"turn-{step}.png")
            previous = crop(shot, SKY, f"sky-{step}.png")
            if halfway is None and done >= pixels // 2:
                halfway = previous
        self.assertLess(mean_difference(before, previous), 0.01,
                        f"{pixels} pixels at sensitivity {sensitivity} did not turn the view once round")
        self.assertGreater(mean_difference(before, halfway), 0.03, "half a turn looked the same")

    def test_options_changed_in_the_pause_menu_are_saved_and_used(self):
        saved = self.change_options_in_the_pause_menu()
        keys = saved_keys(saved)
        self.assertEqual(set(keys), {("controls", "SENSITIVITY"), ("window", "FIELD_OF_VIEW"),
                                     ("audio", "EFFECTS_VOLUME")}, saved)
        sensitivity = float(keys[("controls", "SENSITIVITY")])
        field_of_view = float(keys[("window", "FIELD_OF_VIEW")])
        effects = float(keys[("audio", "EFFECTS_VOLUME")])
        self.assertGreater(sensitivity, 1.2)
        self.assertLess(field_of_view, 97)
        # Five steps of ten percent, give or take a step of one that a key repeat adds.
        self.assertAlmostEqual(effects, 0.5, delta=0.02)

        chosen_view, chosen_peak = self.fresh_start(saved)
        plain_view, plain_peak = self.fresh_start(None)

        # The shots sound at the effects level (both runs without the music).
        self.assertAlmostEqual(chosen_peak / plain_peak, effects, delta=0.05,
                               msg=f"peaks {chosen_peak} and {plain_peak}")

        # The narrower view is the middle of the default one, blown up.
        factor = (math.tan(math.radians(DEFAULT_FIELD_OF_VIEW / 2))
                  / math.tan(math.radians(field_of_view / 2)))
        left = "480x600+0+0"  # clear of the menu at the right
        predicted = crop(zoomed(plain_view, factor, "predicted.png"), left, "predicted-left.png")
        chosen = crop(chosen_view, left, "chosen-left.png")
        plain = crop(plain_view, left, "plain-left.png")
        as_predicted = mean_difference(predicted, chosen)
        unchanged = mean_difference(plain, chosen)
        self.assertLess(as_predicted, 0.5 * unchanged,
                        f"field of view {field_of_view}: {as_predicted} from the zoomed default view, "
                        f"{unchanged} from the default view itself")

    def test_damaged_player_file_is_kept_and_replaced(self):
        damaged = "[controls]\nSENSITIVITY = 3\nthis line is no setting\n"
        with GameRun(config=damaged) as game:
            game.wait_window()
            path = game.config_file()
            output = game.wait_output("Settings:")
            self.assertIn(f"Settings: {path} is damaged at line 3; using the shipped settings\n", output)
            see(game, r"Options.*Quit", "start-menu.png")
            # Options, Sound, master volume one step down: the first change writes a new file.
            press(game, "Down", "Return", "Down", "Return", "Return", "Left", "Return")
            bad = path.with_name("settings.ini.bad")
            wait_until(lambda: bad.exists() and "VOLUME" in path.read_text(), 30, "a new player file")
            self.assertEqual(bad.read_text(), damaged)
            self.assertEqual(saved_keys(path.read_text()), {("audio", "VOLUME"): "0.99"})
            press(game, "Escape", "Escape", "Escape")  # the page, the options, then the game
            self.assertEqual(game.wait_exit(), 0)
            self.assertEqual(game.output().count("Settings:"), 1, game.output())

    def test_a_change_in_a_menu_keeps_the_players_comments_and_unknown_keys(self):
        by_hand = ("; tuned by hand\n"
                   "[window]\n"
                   "; my monitor's rate, which no menu shows\n"
                   "REFRESH_RATE = 75\n"
                   "\n"
                   "[controls]\n"
                   "SENSITIVITY = 1.5\n"
                   "MY_OWN_NOTE = keep me\n")
        with GameRun(config=by_hand) as game:
            game.wait_window()
            path = game.config_file()
            see(game, r"Options.*Quit", "start-menu.png")
            # Options, Sound, master volume one step down: a change the file did not have.
            press(game, "Down", "Return", "Down", "Return", "Return", "Left", "Return")
            wait_until(lambda: "VOLUME" in path.read_text(), 30, "the change in the player's file")
            saved = path.read_text()
            self.assertTrue(saved.startswith(by_hand), f"the file lost what it had:\n{saved}")
            self.assertEqual(saved_keys(saved), {("window", "REFRESH_RATE"): "75",
                                                 ("controls", "SENSITIVITY"): "1.5",
                                                 ("controls", "MY_OWN_NOTE"): "keep me",
                                                 ("audio", "VOLUME"): "0.99"})
            self.assertFalse(path.with_name("settings.ini.bad").exists())
            press(game, "Escape", "Escape", "Escape")  # the page, the options, then the game
            self.assertEqual(game.wait_exit(), 0)
            self.assertNotIn("Settings:", game.output())

    def test_unwritable_config_folder_gives_one_line_and_the_game_goes_on(self):
        # A plain file where the folder should be: not even root can write below it.
        blocked = Path(tempfile.mkdtemp(prefix="quarantor-blocked-"))
        self.addCleanup(shutil.rmtree, blocked, True)
        blocker = blocked / "config"
        blocker.write_text("not a folder")
        path = blocker / "quarantor" / "settings.ini"
        with GameRun(env={"XDG_CONFIG_HOME": str(blocker)}) as game:
            game.wait_window()
            see(game, r"Options.*Quit", "start-menu.png")
            press(game, "Down", "Return", "Down", "Return", "Return", "Left", "Return")
            output = game.wait_output("Settings: cannot save")
            self.assertRegex(output, rf"Settings: cannot save {path} \(.+\); the game goes on\n")
            press(game, "Return", "Left", "Return")  # a second change: no second line
            see(game, r"98.{0,4}Master volume", "second-change.png")
            press(game, "Escape", "Escape")
            start_playing(game)  # and the game plays on
            quit_from_play(game)
            self.assertEqual(game.wait_exit(), 0)
            self.assertEqual(game.output().count("Settings:"), 1, game.output())


if __name__ == "__main__":
    unittest.main()
