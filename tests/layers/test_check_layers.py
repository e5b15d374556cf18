"""The include check itself, on a small tree of its own: it must catch an include that points to
a higher folder, accept the folder's own layer and those below, and name folders it does not
know, since a new folder outside cmake/layers.txt would otherwise escape the check."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"


def check(files, links=None):
    with tempfile.TemporaryDirectory() as root:
        (Path(root) / "cmake").mkdir()
        (Path(root) / "cmake" / "layers.txt").write_text("# lowest first\nbase\nmiddle side\ntop\n")
        for name, text in files.items():
            path = Path(root) / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        command = [sys.executable, str(SCRIPT), root]
        if links is not None:
            (Path(root) / "links.txt").write_text(links)
            command += ["--links", str(Path(root) / "links.txt")]
        run = subprocess.run(command, capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout.replace(root + "/", "")


class CheckLayers(unittest.TestCase):
    def test_downward_and_sideways_includes_pass(self):
        code, output = check({
            "top/a.cpp": '#include "middle/b.hpp"\n#include "base/c.hpp"\n#include <vector>\n',
            "middle/b.hpp": '#include "side/d.hpp"\n#include "middle/e.hpp"\n',
            "base/c.hpp": '#include "local.hpp"\n',
        })
        self.assertEqual((code, output), (0, ""))

    def test_upward_include_is_reported_with_file_and_line(self):
        code, output = check({
            "base/c.hpp": '// base\n#include "base/f.hpp"\n  #  include "top/a.hpp"\n',
            "side/d.cpp": '#include "middle/b.hpp"\n#include "top/a.hpp"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(output.splitlines(), [
            "src/base/c.hpp:3: base includes top, which sits above it",
            "src/side/d.cpp:2: side includes top, which sits above it",
        ])

    def test_folder_missing_from_the_list_is_reported(self):
        code, output = check({"extra/x.cpp": '#include "base/c.hpp"\n'})
        self.assertEqual(code, 1)
        self.assertIn("src/extra/x.cpp: folder 'extra' is not in the layer list", output)

    def test_links_are_checked_like_includes(self):
        code, output = check({"top/a.cpp": '#include "base/c.hpp"\n'},
                             links="base:\nmiddle: base side\nside: top glm::glm\ntop: middle\n")
        self.assertEqual(code, 1)
        self.assertEqual(output.splitlines(), ["links.txt: side links top, which sits above it"])

    def test_library_missing_from_the_list_is_reported(self):
        code, output = check({}, links="extra: base\n")
        self.assertEqual(code, 1)
        self.assertIn("library 'extra' is not in the layer list", output)


if __name__ == "__main__":
    unittest.main()
