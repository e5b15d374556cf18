"""The command line of the real program: --help and --version answer without a window, a wrong
option gets the usage on standard error and exit code 2."""

import re
import subprocess
import unittest

from harness import BINARY, REPO, clean_environment, project_version


def run(*arguments):
    env = clean_environment()
    env.pop("DISPLAY", None)  # a program that tried to open a window would fail without one
    return subprocess.run([str(BINARY), *arguments], cwd="/", env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=60)


def readme_controls():
    """The keys and pad inputs of the README's controls tables, as players read them (each
    table's heading row left out)."""
    text = (REPO / "README.md").read_text()
    lines = text.split("## Controls")[1].split("\n## ")[0].splitlines()
    return [row.split("|")[1].strip() for row, below in zip(lines, lines[1:] + [""])
            if row.startswith("| ") and not below.startswith("|---")]


class CommandLine(unittest.TestCase):
    def test_help_prints_usage_options_and_every_key_of_the_readme(self):
        result = run("--help")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stderr, "")
        self.assertIn("Usage: quarantor [OPTION]", result.stdout)
        for option in ("--help", "--version"):
            self.assertIn(option, result.stdout)
        keys = readme_controls()
        self.assertGreater(len(keys), 10)
        for key in keys:
            self.assertRegex(result.stdout, r"\n  " + re.escape(key) + r"  ", f"key {key!r} missing")

    def test_version_prints_the_project_version(self):
        result = run("--version")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, f"quarantor {project_version()}\n")
        self.assertEqual(result.stderr, "")

    def test_unknown_option_prints_the_usage_on_standard_error_and_exits_2(self):
        result = run("--fullscreen")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, "")
        self.assertTrue(result.stderr.startswith("quarantor: unknown option '--fullscreen'\n"), result.stderr)
        self.assertIn("Usage: quarantor [OPTION]", result.stderr)
        self.assertIn("--help", result.stderr)


if __name__ == "__main__":
    unittest.main()
