"""`cmake --install` into a temporary prefix: every file where a Linux game keeps it, a valid
desktop entry, and the installed game started from another folder, ended with Escape."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path
from xml.etree import ElementTree

from release_tree import BUILD_DIR, RELEASE_TREE, REPO, build_release_tree, run

import harness

APPSTREAM_ID = "example.c_seed_e72f4aab.Quarantor"  # the component id, as cmake/Install.cmake sets it
REPOSITORY_WINDOW = (1280, 720)  # the size in Resources/settings.ini, installed with the data


def relative_files(root):
    return sorted(str(path.relative_to(root)) for path in Path(root).rglob("*") if path.is_file())


class InstallUnderAnotherPrefix(unittest.TestCase):
    """The test build installed with --prefix: the program finds its data beside it."""

    @classmethod
    def setUpClass(cls):
        cls.prefix = Path(tempfile.mkdtemp(prefix="quarantor-prefix-"))
        run("cmake", "--install", BUILD_DIR, "--prefix", cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix)

    def test_files_land_where_a_linux_game_keeps_them(self):
        program = self.prefix / "games" / "quarantor"
        self.assertTrue(program.is_file() and program.stat().st_mode & 0o111, "no program in games/")
        self.assertEqual(relative_files(self.prefix / "share" / "quarantor" / "Resources"),
                         relative_files(REPO / "Resources"))
        for path in ("share/applications/quarantor.desktop",
                     "share/icons/hicolor/256x256/apps/quarantor.png",
                     "share/doc/quarantor/copyright",
                     "share/doc/quarantor/LICENSE-OFL.txt",
                     "share/doc/quarantor/changelog.gz",
                     "share/man/man6/quarantor.6.gz",
                     f"share/metainfo/{APPSTREAM_ID}.metainfo.xml"):
            self.assertTrue((self.prefix / path).is_file(), f"{path} missing")

    def test_icon_is_a_256_pixel_png_with_transparency(self):
        icon = self.prefix / "share/icons/hicolor/256x256/apps/quarantor.png"
        described = subprocess.run(["identify", "-format", "%m %w %h %[channels]", str(icon)],
                                   capture_output=True, text=True, check=True).stdout
        self.assertEqual(described, "PNG 256 256 srgba")

    def test_desktop_entry_passes_desktop_file_validate(self):
        entry = self.prefix / "share/applications/quarantor.desktop"
        result = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        fields = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
        self.assertEqual(fields["Name"], "Quarantor")
        self.assertEqual(fields["Icon"], "quarantor")
        self.assertEqual(fields["Categories"], "Game;ActionGame;")
        self.assertEqual(fields["Terminal"], "false")
        self.assertTrue(fields["Exec"].endswith("/games/quarantor"), fields["Exec"])

    def test_appstream_metadata_passes_appstreamcli_validate(self):
        metainfo = self.prefix / f"share/metainfo/{APPSTREAM_ID}.metainfo.xml"
        # --no-net: the check must not depend on the screenshots' web site being reachable.
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain", str(metainfo)],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        root = ElementTree.parse(metainfo).getroot()
        self.assertEqual(root.findtext("id"), APPSTREAM_ID)
        self.assertEqual(root.findtext("launchable"), "quarantor.desktop")
        self.assertEqual(root.find("content_rating").get("type"), "oars-1.1")
        self.assertGreaterEqual(len(root.findall("screenshots/screenshot")), 1)
        self.assertEqual(sorted(c.text for c in root.findall("supports/control")), ["gamepad", "keyboard", "pointing"])
        for screenshot in root.findall("screenshots/screenshot/image"):
            # Every picture named is one committed in docs/screenshots.
            self.assertTrue((REPO / "docs" / "screenshots" / Path(screenshot.text).name).is_file(),
                            screenshot.text)

    def test_man_page_is_the_help_of_the_program(self):
        # Neither hyphenated nor justified: a long path must not be split across lines.
        page = subprocess.run(["man", "--nh", "--nj", "-l",
                               str(self.prefix / "share/man/man6/quarantor.6.gz")],
                              capture_output=True, text=True, check=True,
                              env=dict(os.environ, MANWIDTH="100")).stdout
        for text in ("quarantor [OPTION]", "--version", "middle mouse button", "QUARANTOR_DATA",
                     "XDG_CONFIG_HOME/quarantor/settings.ini"):
            self.assertIn(text, page)

    def test_installed_game_started_from_another_folder_plays_and_escape_ends_it(self):
        with tempfile.TemporaryDirectory(prefix="quarantor-elsewhere-") as elsewhere, \
                harness.GameRun(cwd=elsewhere, binary=self.prefix / "games" / "quarantor") as game:
            harness.check_plays_and_quits(self, game, REPOSITORY_WINDOW)


class InstallAtTheConfiguredPrefix(unittest.TestCase):
    """A Release build configured for a temporary prefix and installed there; the program, moved
    away from the install, still finds the data where it was built to look."""

    def test_program_finds_the_data_under_the_prefix_it_was_built_for(self):
        with tempfile.TemporaryDirectory(prefix="quarantor-prefix-") as prefix, \
                tempfile.TemporaryDirectory(prefix="quarantor-moved-") as moved:
            build_release_tree(prefix)
            run("cmake", "--install", RELEASE_TREE)
            program = Path(moved) / "quarantor"
            shutil.move(Path(prefix) / "games" / "quarantor", program)
            with harness.GameRun(cwd="/", binary=program) as game:
                harness.check_plays_and_quits(self, game, REPOSITORY_WINDOW)


if __name__ == "__main__":
    unittest.main()
