"""The Debian package that `make package` builds: its name, control fields and file list, the
packaged program's version and data folder, and lintian without errors."""

import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from release_tree import RELEASE_TREE, REPO, run

import harness


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = Path(tempfile.mkdtemp(prefix="quarantor-deb-"))
        run(REPO / "scripts" / "package.sh", RELEASE_TREE, cls.out)
        cls.version = harness.project_version()
        cls.deb = cls.out / f"quarantor_{cls.version}_amd64.deb"
        cls.root = cls.out / "root"
        if cls.deb.is_file():
            run("dpkg-deb", "-x", cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out)

    def test_file_name_carries_the_version_and_architecture(self):
        self.assertEqual([p.name for p in self.out.glob("*.deb")], [self.deb.name])

    def test_control_fields(self):
        info = run("dpkg-deb", "-I", self.deb).stdout
        fields = dict(re.findall(r"^ ([A-Z][\w-]*): (.*)$", info, re.MULTILINE))
        self.assertEqual(fields["Package"], "quarantor")
        self.assertEqual(fields["Version"], self.version)
        self.assertEqual(fields["Architecture"], "amd64")
        self.assertEqual(fields["Section"], "games")
        self.assertEqual(fields["Priority"], "optional")
        self.assertRegex(fields["Maintainer"], r"^[^<>]+ <[^<>@]+@[^<>@]+>$")
        self.assertRegex(fields["Description"], r"first-person shooter")
        self.assertIn("syringes from a crossbow", info)  # the long description
        # Worked out by dpkg-shlibdeps from the program: each library the game links, versioned.
        depends = fields["Depends"]
        for library in ("libc6", "libstdc++6", "libglfw3", "libglew2.2", "libassimp5", "libbullet3.24",
                        "libfreetype6", "libopenal1", "libsndfile1", "libinih1", "librecast1"):
            self.assertRegex(depends, rf"(^|, ){re.escape(library)} \(>= [^)]+\)", f"{library} not in {depends}")

    def test_file_list(self):
        listing = run("dpkg-deb", "-c", self.deb).stdout.splitlines()
        entries = {line.split()[-1].removeprefix("."): line.split()[:2] for line in listing}
        self.assertEqual(entries["/usr/games/quarantor"], ["-rwxr-xr-x", "root/root"])
        for path in ("/usr/share/applications/quarantor.desktop",
                     "/usr/share/icons/hicolor/256x256/apps/quarantor.png",
                     "/usr/share/doc/quarantor/copyright",
                     "/usr/share/doc/quarantor/LICENSE-OFL.txt",
                     "/usr/share/doc/quarantor/changelog.gz",
                     "/usr/share/man/man6/quarantor.6.gz",
                     "/usr/share/metainfo/example.c_seed_e72f4aab.Quarantor.metainfo.xml"):
            self.assertEqual(entries.get(path), ["-rw-r--r--", "root/root"], path)
        resources = sorted(p.removeprefix("/usr/share/quarantor/") for p, (mode, _) in entries.items()
                           if p.startswith("/usr/share/quarantor/Resources/") and mode.startswith("-"))
        expected = sorted(str(p.relative_to(REPO)) for p in (REPO / "Resources").rglob("*") if p.is_file())
        self.assertEqual(resources, expected)
        outside = [p for p in entries if not (p == "/" or p.startswith("/usr/"))]
        self.assertEqual(outside, [])
        self.assertFalse(any(p.startswith("/usr/local") for p in entries))

    def test_packaged_program_looks_for_its_data_in_usr_share_quarantor(self):
        program = self.root / "usr/games/quarantor"
        self.assertEqual(subprocess.run([str(program), "--version"], capture_output=True, text=True).stdout,
                         f"quarantor {self.version}\n")
        help_text = subprocess.run([str(program), "--help"], capture_output=True, text=True).stdout
        self.assertEqual(harness.data_directory_in_help(help_text), Path("/usr/share/quarantor"))

    def test_desktop_entry_starts_the_packaged_program(self):
        entry = self.root / "usr/share/applications/quarantor.desktop"
        result = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        self.assertIn("\nExec=/usr/games/quarantor\n", entry.read_text())

    def test_changelog_names_this_version(self):
        first = (REPO / "packaging" / "changelog").read_text().splitlines()[0]
        self.assertEqual(first.split()[:2], ["quarantor", f"({self.version})"])

    def test_lintian_finds_no_errors(self):
        result = subprocess.run(["lintian", "--fail-on", "error", "--info", str(self.deb)],
                                capture_output=True, text=True)
        print("\nlintian:\n" + (result.stdout or "(nothing to say)"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotRegex(result.stdout, r"(?m)^E: ")


if __name__ == "__main__":
    unittest.main()
