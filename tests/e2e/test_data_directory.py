"""The game finds the folder that holds Resources/ wherever it is started from: $QUARANTOR_DATA,
the working directory, the program's folder and its parents, the install location; and says
where it looked when there is none."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import (BINARY, GameRun, check_plays_and_quits, clean_environment, data_directory_in_help,
                     prepare_workdir)

REPOSITORY_WINDOW = (1280, 720)  # the size in the repository's Resources/settings.ini


def installed_data_directory():
    """The install location compiled into the program, as its --help names it."""
    help_text = subprocess.run([str(BINARY), "--help"], capture_output=True, text=True, check=True).stdout
    return data_directory_in_help(help_text)


class StartedFromAnywhere(unittest.TestCase):
    def test_started_from_the_root_folder_plays_with_the_repository_data(self):
        with GameRun(cwd="/") as game:
            game.wait_window()
            # The game started itself again in place, with huge pages for its heap, and the
            # restart found its data all the same.
            environment = Path(f"/proc/{game.process.pid}/environ").read_bytes().split(b"\0")
            self.assertIn(b"GLIBC_TUNABLES=glibc.malloc.hugetlb=1", environment)
            check_plays_and_quits(self, game, REPOSITORY_WINDOW)

    def test_started_from_its_build_folder_plays_with_the_repository_data(self):
        with GameRun(cwd=BINARY.parent) as game:
            check_plays_and_quits(self, game, REPOSITORY_WINDOW)

    def test_data_variable_comes_before_the_working_directory(self):
        chosen = prepare_workdir("[window]\nWIDTH = 640\nHEIGHT = 480\n")
        try:
            with GameRun(settings="[window]\nWIDTH = 1024\nHEIGHT = 640\n",
                         env={"QUARANTOR_DATA": str(chosen)}) as game:
                game.wait_window()
                self.assertEqual(game.geometry(), (640, 480))
        finally:
            shutil.rmtree(chosen)

    def test_data_variable_relative_to_the_working_directory(self):
        chosen = prepare_workdir("[window]\nWIDTH = 640\nHEIGHT = 480\n")
        try:
            with GameRun(cwd=chosen.parent, env={"QUARANTOR_DATA": chosen.name}) as game:
                game.wait_window()
                self.assertEqual(game.geometry(), (640, 480))
        finally:
            shutil.rmtree(chosen)

    def test_data_variable_without_data_is_passed_over(self):
        with GameRun(cwd="/", env={"QUARANTOR_DATA": "/nonexistent/quarantor"}) as game:
            game.wait_window()
            self.assertEqual(game.geometry(), REPOSITORY_WINDOW)


class NoDataAnywhere(unittest.TestCase):
    def test_names_every_place_it_looked_on_one_line_and_exits_255(self):
        installed = installed_data_directory()
        if (installed / "Resources").is_dir():
            self.skipTest(f"the game is installed in {installed}")
        with tempfile.TemporaryDirectory(prefix="quarantor-lone-") as lone, \
                tempfile.TemporaryDirectory(prefix="quarantor-empty-") as empty:
            lone, empty = os.path.realpath(lone), os.path.realpath(empty)  # as the program sees them
            program = Path(lone) / "bin" / "quarantor"  # a copy far from any Resources/
            program.parent.mkdir()
            shutil.copy2(BINARY, program)
            env = dict(clean_environment(), QUARANTOR_DATA="nowhere")
            env.pop("DISPLAY", None)  # the search comes before the window; none is needed
            result = subprocess.run([str(program)], cwd=empty, env=env, stdin=subprocess.DEVNULL,
                                    capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 255)
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), 1, result.stdout)
        places = [f"{empty}/nowhere", empty, str(program.parent), lone, *map(str, Path(lone).parents),
                  str(installed), f"{lone}/share/quarantor"]
        self.assertEqual(lines[0], "Failed to find Resources/ in " + ", ".join(places) +
                         " (set QUARANTOR_DATA to the folder that holds it)")


if __name__ == "__main__":
    unittest.main()
