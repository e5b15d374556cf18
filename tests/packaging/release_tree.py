"""What the install and package tests share: the build folders they work in and the release tree
that they configure for the prefix each needs."""

import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from harness import REPO  # noqa: E402

BUILD_DIR = Path(os.environ.get("QUARANTOR_BUILD_DIR", REPO / "build" / "test"))
# A Release build configured like `make package`'s; the tests switch its install prefix.
RELEASE_TREE = Path(os.environ.get("QUARANTOR_RELEASE_TREE", BUILD_DIR / "release-tree"))


def run(*command, **kwargs):
    """Runs a command and fails with its output when it fails."""
    result = subprocess.run([str(part) for part in command], capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(map(str, command))} failed ({result.returncode}):\n"
                             f"{result.stdout}\n{result.stderr}")
    return result


def build_release_tree(prefix):
    """Configures the release tree for prefix and builds it (a full build only the first time)."""
    run("cmake", "-S", REPO, "-B", RELEASE_TREE, "-DCMAKE_BUILD_TYPE=Release", f"-DCMAKE_INSTALL_PREFIX={prefix}",
        "-DQUARANTOR_TESTS=OFF", "-DQUARANTOR_BENCH=OFF")
    run("cmake", "--build", RELEASE_TREE, f"-j{os.cpu_count()}")
