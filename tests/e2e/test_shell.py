"""The application shell: window, keys acting on release, fatal start-up errors, settings."""

import time
import unittest

from harness import GameRun, mean_difference, prepare_workdir, remove_file, set_file


class WindowAndKeys(unittest.TestCase):
    def test_window_opens_and_escape_release_ends_with_code_zero(self):
        with GameRun() as game:
            game.wait_window()
            self.assertEqual(game.geometry(), (800, 600))
            game.wait_drawn()  # the frame loop runs and reads the keys
            game.key_down("Escape")
            game.wait_frames(10)  # held over frames: a key that acts on press would have acted
            self.assertIsNone(game.process.poll(), "Escape acted on press")
            game.key_up("Escape")
            self.assertEqual(game.wait_exit(), 0)

    def test_display_switches_act_on_release_only(self):
        with GameRun() as game:
            game.wait_window()
            game.wait_drawn()
            before = game.screenshot("before.png")
            # F2 is left out: every model is a closed solid, so culling back faces shows no change.
            for key in ("F1", "F4", "F6"):
                game.key_down(key)
                game.wait_frames(10)  # held over frames: a switch that acts on press would have acted
                held = game.screenshot(f"{key}-held.png")
                self.assertLess(mean_difference(before, held), 0.0002, f"{key} acted on press")
                game.key_up(key)
                released = game.wait_changed(before, name=f"{key}-released.png")
                self.assertGreater(mean_difference(before, released), 0.0005, f"{key} did nothing")
                # Pressing it again restores the first picture.
                game.key(key)
                again = game.wait_picture(lambda shot: mean_difference(before, shot) < 0.0002,
                                          f"{key}-again.png")
                self.assertLess(mean_difference(before, again), 0.0002, f"{key} did not toggle back")

    def test_frame_rate_line_appears_on_release_of_f3(self):
        with GameRun() as game:
            game.wait_window()
            game.wait_drawn()
            game.key_down("F3")
            time.sleep(1.5)  # held past the counter's first one-second sample
            self.assertNotIn("fp", game.ocr(game.screenshot("f3-held.png")))
            game.key_up("F3")
            text, _ = game.wait_text(lambda text: "fp" in text, "f3-released.png")
            self.assertIn("fp", text)

    def test_enter_starts_the_game_on_release(self):
        with GameRun() as game:
            game.wait_window()
            start = game.wait_drawn()
            game.key_down("Return")
            game.wait_frames(10)  # held over frames: a key that acts on press would have acted
            self.assertLess(mean_difference(start, game.screenshot("enter-held.png")), 0.0002,
                            "Enter acted on press")
            game.key_up("Return")
            self.assertGreater(mean_difference(start, game.wait_changed(start, name="enter-released.png")),
                               0.0005, "Enter did not start the game")

    def test_missing_settings_file_gives_an_800_by_600_window(self):
        workdir = prepare_workdir()
        remove_file(workdir, "Resources/settings.ini")
        with GameRun(workdir) as game:
            game.wait_window()
            self.assertEqual(game.geometry(), (800, 600))

    def test_settings_file_sets_the_window_size(self):
        with GameRun(settings="[window]\nWIDTH = 1024px\nHEIGHT = 640\nFULLSCREEN = maybe\n") as game:
            game.wait_window()
            self.assertEqual(game.geometry(), (1024, 640))


class FatalStartUp(unittest.TestCase):
    def run_until_exit(self, workdir):
        with GameRun(workdir) as game:
            code = game.wait_exit(timeout=60)
            return code, game.output()

    def test_missing_shader_file_names_it_and_exits_255(self):
        workdir = prepare_workdir()
        remove_file(workdir, "Resources/shader/hudFragment.shader")
        code, output = self.run_until_exit(workdir)
        self.assertEqual(code, 255)
        self.assertIn("Failed to open shader file: Resources/shader/hudFragment.shader\n", output)

    def test_shader_that_does_not_compile_prints_the_log_and_its_path_and_exits_255(self):
        workdir = prepare_workdir()
        set_file(workdir, "Resources/shader/skyboxVertex.shader", "#version 430 core\nthis is not glsl\n")
        code, output = self.run_until_exit(workdir)
        self.assertEqual(code, 255)
        self.assertIn("Failed to compile shader\n", output)
        log = output.split("Failed to compile shader\n")[1]
        self.assertTrue(log.endswith("\nShader file that failed to compile: Resources/shader/skyboxVertex.shader\n"),
                        output)
        self.assertGreater(len(log.split("\nShader file")[0].strip()), 0, "no compiler log")

    def test_program_that_does_not_link_is_reported_and_the_game_starts(self):
        workdir = prepare_workdir()
        # Compiles, but never writes the position: a vertex shader without main() fails to link.
        set_file(workdir, "Resources/shader/hudVertex.shader", "#version 430 core\nvoid helper() {}\n")
        with GameRun(workdir) as game:
            game.wait_window()
            game.wait_drawn()  # the game goes on past the failed link
            self.assertIn("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n", game.output())
            self.assertIsNone(game.process.poll())


if __name__ == "__main__":
    unittest.main()
