"""Recorded games: a game played at the keys and quit is kept as a replay file under
XDG_DATA_HOME, and `--replay FILE --verify` plays it back to the result the file claims (exit 0);
one byte changed in the result, the inputs or the rules fingerprint makes it fail with its line
(exit 1 or 2)."""

import re
import shutil
import tempfile
import unittest
from pathlib import Path

from harness import GameRun, quit_from_play, start_playing

VERIFIED = re.compile(r"^replay verified: wave=(\d+) kills=(\d+) shots=(\d+) hits=(\d+) "
                      r"seconds=[\d.]+ flew=(yes|no) state=[0-9a-f]{16}$", re.M)


def verify(path):
    """Exit code and output of --replay path --verify."""
    with GameRun(args=["--replay", str(path), "--verify"]) as game:
        code = game.wait_exit(timeout=300)
        return code, game.output()


class Replay(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="quarantor-replay-"))
        with GameRun() as game:
            start_playing(game)
            game.key_down("w")
            game.move_mouse(40, 0)
            for _ in range(4):
                game.click(1)
                game.wait_frames(20)
            game.key_up("w")
            game.move_mouse(-25, 10)
            game.click(1)
            game.wait_frames(30)
            quit_from_play(game)
            cls.exit_code = game.wait_exit(timeout=60)
            cls.output = game.output()
            cls.files = sorted((game.data_home / "quarantor" / "replays").glob("*.qrp"))
            for file in cls.files:
                shutil.copy(file, cls.folder / file.name)
        cls.files = [cls.folder / file.name for file in cls.files]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_a_game_quit_is_kept_and_verifies(self):
        self.assertEqual(self.exit_code, 0, self.output)
        self.assertEqual(len(self.files), 1, "one game played, one file")
        self.assertRegex(self.files[0].name, r"^\d{8}-\d{6}-normal\.qrp$")
        code, output = verify(self.files[0])
        self.assertEqual(code, 0, output)
        found = VERIFIED.search(output)
        self.assertIsNotNone(found, output)
        self.assertGreater(int(found.group(3)), 0, "the syringes fired are counted")

    def test_one_byte_changed_fails_with_its_line(self):
        data = self.files[0].read_bytes()
        version_length = data[10]
        header_end = 11 + version_length + 8 + 4 + 1 + 8
        cases = {
            "kills": (header_end + 4, {1}, r"^replay not verified: played .* the file claims "),
            "rules fingerprint": (11 + version_length, {2}, r"comes from another build"),
            # Deflated: zlib's checksum refuses the stream, or it inflates to other inputs.
            "an input": (len(data) - 20, {1, 2}, r"^replay( not verified|: cannot read) "),
        }
        for name, (offset, expected, line) in cases.items():
            with self.subTest(name):
                changed = bytearray(data)
                changed[offset] ^= 0x01
                path = self.folder / f"changed-{name.replace(' ', '-')}.qrp"
                path.write_bytes(changed)
                code, output = verify(path)
                self.assertIn(code, expected, output)
                self.assertRegex(output, re.compile(line, re.M))

    def test_a_file_that_is_no_replay(self):
        path = self.folder / "not-a-replay.qrp"
        path.write_text("wave 9 kills 99\n")
        code, output = verify(path)
        self.assertEqual(code, 2, output)
        self.assertIn("not a replay file", output)


if __name__ == "__main__":
    unittest.main()
