"""Runs the real quarantor binary the way a player would, without a person.

Each GameRun gets its own Xvfb server and a prepared working directory whose Resources/
mirror the repository's (symlinked file by file, so a test can replace one file without
touching the others). A run may instead start in any folder (cwd), then the game finds its data
itself. Each run has its own XDG_DATA_HOME inside its workdir, so the best result a test plays
never reaches the real home. Keys go in through xdotool; what the game prints, its exit code and
screenshots come out.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
BINARY = Path(os.environ.get("QUARANTOR_BINARY", REPO / "build" / "test" / "src" / "app" / "quarantor"))


def project_version():
    """The version of CMake's project(), which --version prints and the package carries."""
    text = (REPO / "CMakeLists.txt").read_text()
    return re.search(r"project\(Quarantor\s+VERSION\s+(\d+\.\d+\.\d+)", text).group(1)


def data_directory_in_help(help_text):
    """The install location that --help names: its one line that is a lone absolute path."""
    paths = [line.strip() for line in help_text.splitlines() if line.strip().startswith("/")]
    assert len(paths) == 1, help_text
    return Path(paths[0])


def clean_environment():
    """The environment of a test run: a data folder set in the developer's shell must not leak in."""
    env = dict(os.environ)
    env.pop("QUARANTOR_DATA", None)
    return env


def _start_xvfb(width=1280, height=1024):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, f":{number}"


def prepare_workdir(settings=None):
    """A fresh working directory with Resources/ linked file by file to the repository's."""
    workdir = Path(tempfile.mkdtemp(prefix="quarantor-e2e-"))
    source = REPO / "Resources"
    for path in source.rglob("*"):
        target = workdir / "Resources" / path.relative_to(source)
        if path.is_dir():
            target.mkdir(parents=True, exist_ok=True)
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.symlink_to(path)
    if settings is not None:
        set_file(workdir, "Resources/settings.ini", settings)
    return workdir


def set_file(workdir, relative, text):
    target = Path(workdir) / relative
    if target.is_symlink() or target.exists():
        target.unlink()
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(text)


def remove_file(workdir, relative):
    (Path(workdir) / relative).unlink()


class GameRun:
    """One run of the game on its own virtual display."""

    def __init__(self, workdir=None, settings="[window]\nWIDTH = 800\nHEIGHT = 600\n", sound_conf=None,
                 cwd=None, binary=None, env=None, stderr=False, best="0 0\n", args=()):
        """cwd: start the game there instead of in the prepared workdir, which then holds only
        what the run writes (it is deleted at the end; cwd never is). env: extra variables.
        stderr: keep what the game writes on standard error (see errors()). best: what the run's
        best file holds at the start; the default is a best that any game beats, so the game
        prints no line about it; None: no file, as for a new player. args: the game's command
        line."""
        if workdir:
            self.workdir = Path(workdir)
        elif cwd:
            self.workdir = Path(tempfile.mkdtemp(prefix="quarantor-e2e-"))
        else:
            self.workdir = prepare_workdir(settings)
        self.xvfb, self.display = _start_xvfb()
        # The best result is written below XDG_DATA_HOME; each run keeps its own.
        self.data_home = self.workdir / "data"
        if best is not None:
            self.best_file().parent.mkdir(parents=True, exist_ok=True)
            self.best_file().write_text(best)
        env = dict(clean_environment(), XDG_DATA_HOME=str(self.data_home), **(env or {}),
                   DISPLAY=self.display)
        env.pop("XAUTHORITY", None)
        if sound_conf:
            env["ALSOFT_CONF"] = str(sound_conf)
            env.pop("ALSOFT_DRIVERS", None)
        else:
            env["ALSOFT_DRIVERS"] = "null"
        self.env = env
        self.stdout_path = self.workdir / "stdout.txt"
        self._stdout = open(self.stdout_path, "wb")
        # Standard error is kept only when asked for (the sanitizers report there).
        self.stderr_path = self.workdir / "stderr.txt"
        self._stderr = open(self.stderr_path, "wb") if stderr else subprocess.DEVNULL
        self.launched = time.monotonic()
        self.process = subprocess.Popen([str(binary or BINARY), *args], cwd=cwd or self.workdir, env=env,
                                        stdin=subprocess.DEVNULL, stdout=self._stdout,
                                        stderr=self._stderr)
        self.window = None

    # --- lifetime -------------------------------------------------------------------------
    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        self._stdout.close()
        if self._stderr is not subprocess.DEVNULL:
            self._stderr.close()
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def wait_exit(self, timeout=30):
        return self.process.wait(timeout=timeout)

    def output(self):
        self._stdout.flush()
        return self.stdout_path.read_bytes().decode(errors="replace")

    def errors(self):
        """What the game wrote on standard error, when GameRun was made with stderr=True."""
        if not self.stderr_path.exists():
            return ""
        return self.stderr_path.read_bytes().decode(errors="replace")

    # --- window and input -----------------------------------------------------------------
    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)} failed: {result.stderr}")
        return result.stdout.strip()

    def wait_window(self, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"game exited with {self.process.returncode}: {self.output()}")
            found = self.xdotool("search", "--name", "^Quarantor$", check=False)
            if found:
                self.window = found.splitlines()[0]
                self.xdotool("windowfocus", "--sync", self.window, check=False)
                return self.window
            time.sleep(0.2)
        raise TimeoutError("no Quarantor window")

    def wait_drawn(self, timeout=60):
        """Waits until the window shows a picture (not one flat colour) that holds still."""
        deadline = time.time() + timeout
        previous = None
        while time.time() < deadline:
            shot = self.screenshot("settling.png")
            _, deviation = image_stats(shot)
            if deviation > 0.02 and previous is not None and mean_difference(previous, shot) < 0.001:
                return shot
            previous = self.workdir / "settled.png"
            shot.replace(previous)
            time.sleep(0.3)
        raise TimeoutError("the window never showed a steady picture")

    def geometry(self):
        text = self.xdotool("getwindowgeometry", self.window)
        size = text.split("Geometry:")[1].strip()
        width, height = size.split("x")
        return int(width), int(height)

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)

    def key_down(self, name):
        self.xdotool("keydown", name)

    def key_up(self, name):
        self.xdotool("keyup", name)

    def hold(self, name, seconds):
        self.key_down(name)
        time.sleep(seconds)
        self.key_up(name)

    def click(self, button):
        self.xdotool("click", str(button))

    def move_mouse(self, dx, dy):
        self.xdotool("mousemove_relative", "--", str(dx), str(dy))

    def take_focus_away(self):
        """Gives the keyboard focus to the root window, as clicking beside the game would."""
        root = self.xdotool("search", "--maxdepth", "0", "").splitlines()[0]
        self.xdotool("windowfocus", root)

    def give_focus_back(self):
        self.xdotool("windowfocus", "--sync", self.window)

    def best_file(self):
        return self.data_home / "quarantor" / "best"

    # --- what a player sees ---------------------------------------------------------------
    def screenshot(self, name="shot.png"):
        path = self.workdir / name
        subprocess.run(["import", "-display", self.display, "-window", self.window, str(path)],
                       env=self.env, check=True, timeout=30, capture_output=True)
        return path

    def ocr(self, image):
        return ocr(image)


def start_playing(game):
    """Waits for the start screen, starts a game and gives it a second to begin."""
    game.wait_window()
    game.wait_drawn()
    game.key("Return")
    time.sleep(1.0)


def hover_out_of_reach(game, seconds):
    """Spectator mode, then up for that long: the enemies gather below and cannot end the game."""
    game.key("F5")
    game.hold("space", seconds)


def check_plays_and_quits(test, game, size):
    """The game opened its window at size, drew the level from its data (sky above, green ground
    below), and releasing Escape ended it with exit code 0 without a failure line."""
    game.wait_window()
    test.assertEqual(game.geometry(), size)
    game.key("F4")  # the HUD text would only get in the way of the colours
    shot = game.wait_drawn()
    width, height = size
    sky = mean_colour(shot, f"{width}x{height // 5}+0+0")
    ground = mean_colour(shot, f"{width // 2}x{height // 5}+0+{height * 3 // 4}")
    test.assertGreater(sky[2], sky[0] + 0.1, f"no blue sky at the top: {sky}")
    test.assertGreater(ground[1], ground[2] + 0.05, f"no green ground at the bottom: {ground}")
    game.key("Escape")
    test.assertEqual(game.wait_exit(), 0)
    test.assertNotIn("Failed", game.output())


def pixels(image):
    """(width, height, RGB bytes row by row from the top) of an image."""
    ppm = subprocess.run(["convert", str(image), "ppm:-"], capture_output=True, check=True, timeout=60).stdout
    header_end = 0
    fields = []
    while len(fields) < 4:  # P6, width, height, maxval
        start = header_end
        while ppm[start:start + 1].isspace():
            start += 1
        end = start
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[start:end])
        header_end = end
    return int(fields[1]), int(fields[2]), ppm[header_end + 1:]


def is_hud_colour(r, g, b):
    """The HUD's pure white, green or red (0..255 each), purer than anything in the scene."""
    return (r > 236 and g > 236 and b > 236) or (g > 215 and r < 100 and b < 100) or (r > 215 and g < 90 and b < 90)


def _text_mask(image):
    """Black on white where the HUD's pure white, green or red text is; everything else white.

    The sky's clouds are almost white, so plain thresholds mix them into the text; the HUD's
    colours are purer than anything in the scene.
    """
    width, height, rgb = pixels(image)
    mask = bytearray(b"\xff" * (width * height))
    for i in range(width * height):
        if is_hud_colour(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]):
            mask[i] = 0
    out = Path(image).with_suffix(".mask.pgm")
    out.write_bytes(b"P5\n%d %d\n255\n" % (width, height) + bytes(mask))
    return out


def words(text):
    """OCR output with every run of white space folded to one space."""
    return re.sub(r"\s+", " ", text)


def ocr(image):
    """Text a person would read off the HUD, by tesseract."""
    prepared = Path(image).with_suffix(".ocr.png")
    subprocess.run(["convert", str(_text_mask(image)), "-resize", "150%", str(prepared)], check=True, timeout=60)
    result = subprocess.run(["tesseract", str(prepared), "-", "--psm", "11"], capture_output=True,
                            text=True, timeout=120)
    return result.stdout


def mean_difference(a, b):
    """Mean absolute difference of two images, 0..1 (ImageMagick's MAE, normalised)."""
    result = subprocess.run(["compare", "-metric", "MAE", str(a), str(b), "null:"],
                            capture_output=True, text=True)
    # compare prints "absolute (normalised)" on stderr.
    return float(result.stderr.split("(")[1].split(")")[0])


def image_stats(path, crop=None):
    """Mean and standard deviation of the grey level of an image or a crop WxH+X+Y, 0..1."""
    args = ["convert", str(path)]
    if crop:
        args += ["-crop", crop, "+repage"]
    args += ["-colorspace", "Gray", "-format", "%[fx:mean] %[fx:standard_deviation]", "info:"]
    mean, deviation = subprocess.run(args, capture_output=True, text=True, check=True).stdout.split()
    return float(mean), float(deviation)


def mean_colour(path, crop=None):
    """Mean (r, g, b) of an image or a crop WxH+X+Y, each 0..1."""
    args = ["convert", str(path)]
    if crop:
        args += ["-crop", crop, "+repage"]
    args += ["-format", "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:"]
    return tuple(float(v) for v in subprocess.run(args, capture_output=True, text=True, check=True).stdout.split())
