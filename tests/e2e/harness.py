"""Runs the real quarantor binary the way a player would, without a person.

Each GameRun gets its own Xvfb server and a prepared working directory whose Resources/
mirror the repository's (symlinked file by file, so a test can replace one file without
touching the others; the shipped settings.ini is a read-only copy). A run may instead start in any
folder (cwd), then the game finds its data itself. Each run has its own HOME, XDG_DATA_HOME and
XDG_CONFIG_HOME inside its workdir, so neither the best result a test plays nor the settings it
changes ever reach the real home. Keys go in through xdotool; what the game prints, its exit code,
screenshots and the number of frames it has drawn (both read through Xlib, x11.py) come out.

Mesa's shader cache is the one exception to the private home: the test scripts point
MESA_SHADER_CACHE_DIR at one folder for a whole test run, so only the first game of the run
compiles its shaders with LLVM.
"""

import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

import x11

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


class ToolError(RuntimeError):
    """An outside tool (Xvfb, xdotool, import, convert, tesseract, sox) failed; the message holds
    the command and what the tool itself said."""


def run_tool(args, env=None, timeout=60, check=True, text=True):
    """Runs an outside tool and returns its CompletedProcess; a failure or a hang raises
    ToolError with the tool's own standard error."""
    try:
        result = subprocess.run([str(a) for a in args], env=env, capture_output=True, text=text,
                                timeout=timeout)
    except subprocess.TimeoutExpired as expired:
        raise ToolError(f"{' '.join(map(str, args))}: no answer within {timeout} s; "
                        f"stderr: {_decoded(expired.stderr)}") from None
    if check and result.returncode != 0:
        raise ToolError(f"{' '.join(map(str, args))} exited with {result.returncode}: "
                        f"{_decoded(result.stderr).strip()}")
    return result


def _decoded(output):
    if output is None:
        return ""
    return output if isinstance(output, str) else output.decode(errors="replace")


def _start_xvfb(width=1280, height=1024, attempts=5):
    """(process, display name, log file): a private X server, ready for clients.

    The display number is drawn at random from a range of its own rather than left to Xvfb, which
    takes the lowest free one: test runs side by side on one machine then took the same number
    in turn, and a server that was just shutting down removed the socket of the next one there,
    so the game could not open its display. A number that is in use after all makes Xvfb fail at
    once, and another is drawn.

    An X server resets when its last client leaves, and a client that connects during the reset
    is turned away ("Failed to open display"): under load that once failed a game started on a
    server that had said it was ready. So the server never resets (-noreset), and it counts as
    ready only once a client has connected to it; a server that takes no client is replaced."""
    failures = []
    for _ in range(attempts):
        number = random.randrange(1000, 30000)
        read_fd, write_fd = os.pipe()
        log = tempfile.TemporaryFile()
        xvfb = subprocess.Popen(
            ["Xvfb", f":{number}", "-displayfd", str(write_fd), "-screen", "0",
             f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            ready = pipe.readline().strip()  # written once the server listens
        refused = ""
        if ready:
            try:
                run_tool(["xdotool", "getdisplaygeometry"],
                         env=clean_environment() | {"DISPLAY": f":{ready}"}, timeout=30)
                return xvfb, f":{ready}", log
            except ToolError as error:
                refused = f"; a client could not connect: {error}"
        xvfb.kill()
        xvfb.wait()
        log.seek(0)
        failures.append(f":{number}: {_decoded(log.read()).strip()}{refused}")
        log.close()
    raise ToolError("Xvfb did not start:\n" + "\n".join(failures))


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
    if settings is None:
        settings = (source / "settings.ini").read_text()
    set_file(workdir, "Resources/settings.ini", settings)
    (workdir / "Resources" / "settings.ini").chmod(0o444)  # shipped with the game, never written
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
                 cwd=None, binary=None, env=None, best="0 0\n", args=(), config=None):
        """cwd: start the game there instead of in the prepared workdir, which then holds only
        what the run writes (it is deleted at the end; cwd never is). env: extra variables.
        What the game writes on standard error is kept (see errors()). best: what the run's
        best file holds at the start; the default is a best that any game beats, so the game
        prints no line about it; None: no file, as for a new player. args: the game's command
        line. config: what the player's settings file holds at the start; None: no file.
        """
        if workdir:
            self.workdir = Path(workdir)
        elif cwd:
            self.workdir = Path(tempfile.mkdtemp(prefix="quarantor-e2e-"))
        else:
            self.workdir = prepare_workdir(settings)
        self.xvfb, self.display, self.xvfb_log = _start_xvfb()
        # The best result is written below XDG_DATA_HOME; each run keeps its own.
        self.data_home = self.workdir / "data"
        if best is not None:
            self.best_file().parent.mkdir(parents=True, exist_ok=True)
            self.best_file().write_text(best)
        # The player's settings go below XDG_CONFIG_HOME (config_file()).
        self.config_home = self.workdir / "config"
        self.home = self.workdir / "home"
        self.home.mkdir(exist_ok=True)
        if config is not None:
            self.config_file().parent.mkdir(parents=True, exist_ok=True)
            self.config_file().write_text(config)
        env = dict(clean_environment(), HOME=str(self.home), XDG_DATA_HOME=str(self.data_home),
                   XDG_CONFIG_HOME=str(self.config_home)) | (env or {}) | {"DISPLAY": self.display}
        env.pop("XAUTHORITY", None)
        if sound_conf:
            env["ALSOFT_CONF"] = str(sound_conf)
            env.pop("ALSOFT_DRIVERS", None)
        else:
            env["ALSOFT_DRIVERS"] = "null"
        self.env = env
        self.stdout_path = self.workdir / "stdout.txt"
        self._stdout = open(self.stdout_path, "wb")
        # The sanitizers and GLFW report on standard error.
        self.stderr_path = self.workdir / "stderr.txt"
        self._stderr = open(self.stderr_path, "wb")
        self.launched = time.monotonic()
        self.process = subprocess.Popen([str(binary or BINARY), *args], cwd=cwd or self.workdir, env=env,
                                        stdin=subprocess.DEVNULL, stdout=self._stdout,
                                        stderr=self._stderr)
        self.window = None
        self._x = None  # the run's own connection to its X server, opened when first needed

    # --- lifetime -------------------------------------------------------------------------
    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self._x is not None:
            # Before the server goes: Xlib ends the whole process on a connection that breaks.
            self._x.close()
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        self._stdout.close()
        self._stderr.close()
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
            self.xvfb.wait()
        self.xvfb_log.close()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def wait_exit(self, timeout=30):
        return self.process.wait(timeout=timeout)

    def output(self):
        self._stdout.flush()
        return self.stdout_path.read_bytes().decode(errors="replace")

    def errors(self):
        """What the game wrote on standard error."""
        self._stderr.flush()
        return self.stderr_path.read_bytes().decode(errors="replace")

    def xvfb_errors(self):
        """What the run's X server has said so far, and whether it still runs."""
        self.xvfb_log.seek(0)
        state = "running" if self.xvfb.poll() is None else f"exited with {self.xvfb.returncode}"
        return f"Xvfb {self.display} {state}: {_decoded(self.xvfb_log.read()).strip()}"

    # --- window and input -----------------------------------------------------------------
    def xdotool(self, *args, check=True):
        return run_tool(["xdotool", *args], env=self.env, timeout=30, check=check).stdout.strip()

    def _check_running(self):
        if self.process.poll() is not None:
            raise RuntimeError(f"game exited with {self.process.returncode}: {self.output()}"
                               f"standard error: {self.errors()[-2000:]}\n{self.xvfb_errors()[-2000:]}")

    def wait_window(self, timeout=60):
        """Waits until the game's window is viewable (mapped, as import needs it), then gives it
        the keyboard focus."""
        def viewable():
            self._check_running()
            # --onlyvisible: a window found by name may not be mapped yet.
            found = self.xdotool("search", "--onlyvisible", "--name", "^Quarantor$", check=False)
            return found.splitlines()[0] if found else None
        self.window = wait_until(viewable, timeout, "a viewable Quarantor window", interval=0.1)
        self.xdotool("windowfocus", "--sync", self.window)
        return self.window

    def wait_drawn(self, timeout=60, condition=None, name="drawn.png"):
        """Waits until the window shows a picture (not one flat colour) that holds still, and
        meets the condition when one is given; after the timeout the last steady picture will do,
        and without one, TimeoutError."""
        deadline = time.monotonic() + timeout
        previous = None
        last_steady = None
        while True:
            shot = self.screenshot(name)
            _, deviation = image_stats(shot)
            if deviation > 0.02 and previous is not None and mean_difference(previous, shot) < 0.001:
                if condition is None or condition(shot):
                    return self._kept(shot)
                last_steady = self._kept(shot)
            if time.monotonic() > deadline:
                if last_steady is not None:
                    return last_steady
                raise TimeoutError(f"waited {timeout} s for a steady picture in the window")
            self._check_running()
            previous = self.workdir / ("previous-" + name)
            shot.replace(previous)
            time.sleep(0.2)

    def wait_picture(self, condition, name="waiting.png", timeout=60):
        """Takes screenshots until condition(shot) holds and returns that shot; after the
        timeout, returns the last one, so the test's own assertions say what was wrong."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot(name)
            if condition(shot) or time.monotonic() > deadline:
                return self._kept(shot)
            self._check_running()
            time.sleep(0.1)

    def wait_changed(self, reference, more_than=0.0005, name="changed.png", timeout=60):
        """The first screenshot that differs from reference by more than the given mean
        difference (or the last one after the timeout)."""
        return self.wait_picture(lambda shot: mean_difference(reference, shot) > more_than, name, timeout)

    def wait_text(self, condition, name="text.png", timeout=60):
        """OCR of screenshots until condition(words) holds, for a regular expression or a
        predicate; returns (words, shot), the last ones after the timeout."""
        if isinstance(condition, str):
            pattern = condition
            condition = lambda text: re.search(pattern, text) is not None
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot(name)
            text = words(self.ocr(shot))
            if condition(text) or time.monotonic() > deadline:
                return text, self._kept(shot)
            self._check_running()

    def frames_drawn(self):
        """Frames the window has shown since the first call (which starts the count at 0)."""
        x = self._x_display()
        x.watch_frames(int(self.window))
        return x.frames(int(self.window))

    def wait_frames(self, count, timeout=60):
        """Waits until the game has drawn count more frames: time in which it has seen every key
        and event sent before, and would show whatever they did."""
        target = self.frames_drawn() + count

        def drawn():
            self._check_running()
            return self.frames_drawn() >= target
        wait_until(drawn, timeout, f"{count} frames drawn", interval=0.01)

    def wait_output(self, text, timeout=60):
        """Waits until the game has printed text on standard output; returns all it printed."""
        def printed():
            output = self.output()
            if text in output:
                return output
            self._check_running()
            return None
        return wait_until(printed, timeout, f"{text!r} on standard output", interval=0.1)

    def toggle(self, key, reference=None, more_than=0.0005):
        """Releases a display switch on a steady screen and returns the first steady picture
        that differs from the one before the key (reference, or one taken now) by more than
        more_than; after the timeout, the last steady one."""
        if reference is None:
            reference = self.wait_drawn()
        self.key(key)
        return self.wait_drawn(condition=lambda shot: mean_difference(reference, shot) > more_than,
                               name=f"{key}-toggled.png")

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
        """Holds a key for that long: the game moves the player for as long as it is down."""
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
    def config_file(self):
        """The player's settings file of this run."""
        return self.config_home / "quarantor" / "settings.ini"

    def _x_display(self):
        if self._x is None:
            self._x = x11.Display(self.display)
        return self._x

    def screenshot(self, name="shot.png", timeout=20):
        """The window's picture as a PNG in the run's folder. X refuses to read a window for a
        moment at times (while it is being mapped or resized): such a failure is tried again
        until the timeout."""
        path = self.workdir / name
        deadline = time.monotonic() + timeout
        while True:
            try:
                width, height, rgb = self._x_display().rgb(int(self.window))
                break
            except x11.XError as error:
                self._check_running()
                if time.monotonic() > deadline:
                    raise ToolError(f"screenshot of {self.window} on {self.display}: {error}") from None
                time.sleep(0.1)
        x11.write_png(path, width, height, rgb)
        _remember_pixels(path, width, height, rgb)
        return path

    def ocr(self, image):
        return ocr(image)

    def _kept(self, shot):
        """A copy of a screenshot under a name of its own, which no later wait overwrites."""
        self._kept_shots = getattr(self, "_kept_shots", 0) + 1
        kept = shot.with_name(f"{shot.stem}-{self._kept_shots}{shot.suffix}")
        shutil.copyfile(shot, kept)
        return kept


def wait_until(probe, timeout, what, interval=0.2):
    """Calls probe until it returns something other than None or False and returns that; raises
    TimeoutError naming what was awaited after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value is not None and value is not False:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited {timeout} s for {what}")
        time.sleep(interval)


def start_playing(game, *keys):
    """Waits for the start screen, starts a game and returns once the picture has left the start
    screen. keys: released right after Enter, in the same poll of the game as a rule."""
    game.wait_window()
    start = game.wait_drawn()
    game.key("Return")
    for key in keys:
        game.key(key)
    return game.wait_changed(start, more_than=0.002, name="started.png")


def see(game, pattern, name, timeout=60):
    """Waits until the screen reads pattern and returns (words, shot); fails if it never does.
    Patterns leave out a menu's focused item: OCR does not read light letters on its bright
    green."""
    text, shot = game.wait_text(pattern, name, timeout)
    if not re.search(pattern, text):
        raise AssertionError(f"{pattern!r} never on screen; last read: {text!r}")
    return text, shot


def quit_from_play(game):
    """Ends a game in progress as a player does: Escape opens the pause menu, whose last item,
    Quit, closes the game. Resume has the focus, so the menu is known by the items below it.
    Where the game has left play meanwhile (on a slow machine the crowd can win while a test
    looks elsewhere, and the death screen shows), Escape alone quits, as it does there."""
    game.key("Escape")

    def menu_or_end():
        if game.process.poll() is not None:
            return "ended"
        try:
            text = words(game.ocr(game.screenshot("pause-menu.png")))
        except ToolError:  # the window went as the game ended
            return "ended" if game.process.poll() is not None else None
        return "menu" if re.search(r"Options.*Restart.*Quit", text) else None

    if wait_until(menu_or_end, 60, "the pause menu or the game's end") == "menu":
        for key in ("Down", "Down", "Down", "Return"):
            game.key(key)


def hover_out_of_reach(game, seconds):
    """Spectator mode, then up for that long: the enemies gather below and cannot end the game."""
    game.key("F5")
    game.hold("space", seconds)


def check_plays_and_quits(test, game, size):
    """The game opened its window at size, drew the level from its data (sky above, green ground
    below), and releasing Escape ended it with exit code 0 without a failure line."""
    game.wait_window()
    test.assertEqual(game.geometry(), size)
    shot = game.toggle("F4")  # the HUD text would only get in the way of the colours
    width, height = size
    sky = mean_colour(shot, f"{width}x{height // 5}+0+0")
    ground = mean_colour(shot, f"{width // 2}x{height // 5}+0+{height * 3 // 4}")
    test.assertGreater(sky[2], sky[0] + 0.1, f"no blue sky at the top: {sky}")
    test.assertGreater(ground[1], ground[2] + 0.05, f"no green ground at the bottom: {ground}")
    game.key("Escape")
    test.assertEqual(game.wait_exit(), 0)
    test.assertNotIn("Failed", game.output())


# The pixels of the screenshots just taken, so that reading them back needs no decoder:
# {path: (file's modification time and size, width, height, RGB bytes)}.
_shot_pixels = {}


def _file_stamp(path):
    status = os.stat(path)
    return status.st_mtime_ns, status.st_size


def _remember_pixels(path, width, height, rgb):
    _shot_pixels[str(path)] = (_file_stamp(path), width, height, rgb)


def pixels(image):
    """(width, height, RGB bytes row by row from the top) of an image."""
    kept = _shot_pixels.get(str(image))
    if kept is not None and kept[0] == _file_stamp(image):
        return kept[1:]
    ppm = run_tool(["convert", image, "ppm:-"], text=False).stdout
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


# The HUD's pure white, green and red, purer than anything in the scene: a test of each channel
# (red, green, blue; 0..255) per colour.
HUD_COLOURS = (
    (lambda v: v > 236, lambda v: v > 236, lambda v: v > 236),
    (lambda v: v < 100, lambda v: v > 215, lambda v: v < 100),
    (lambda v: v > 215, lambda v: v < 90, lambda v: v < 90),
)


def is_hud_colour(r, g, b):
    """Whether a pixel (0..255 each) has one of the HUD's colours."""
    return any(red(r) and green(g) and blue(b) for red, green, blue in HUD_COLOURS)


def _channel_test(channel, test):
    """The pixels of one channel (bytes) for which test(value) holds, as the bits of an integer:
    a whole image is tested and combined at the speed of bytes.translate and integer logic."""
    table = bytes(1 if test(value) else 0 for value in range(256))
    return int.from_bytes(channel.translate(table), "big")


def _text_mask(image):
    """Black on white where the HUD's pure white, green or red text is; everything else white.

    The sky's clouds are almost white, so plain thresholds mix them into the text; the HUD's
    colours are purer than anything in the scene.
    """
    width, height, rgb = pixels(image)
    channels = rgb[0::3], rgb[1::3], rgb[2::3]
    hud = 0
    for tests in HUD_COLOURS:
        hud |= (_channel_test(channels[0], tests[0]) & _channel_test(channels[1], tests[1])
                & _channel_test(channels[2], tests[2]))
    mask = hud.to_bytes(width * height, "big").translate(bytes([255, 0]) + bytes(254))
    out = Path(image).with_suffix(".mask.pgm")
    out.write_bytes(b"P5\n%d %d\n255\n" % (width, height) + mask)
    return out


def words(text):
    """OCR output with every run of white space folded to one space."""
    return re.sub(r"\s+", " ", text)


def ocr(image):
    """Text a person would read off the HUD, by tesseract."""
    prepared = Path(image).with_suffix(".ocr.png")
    run_tool(["convert", _text_mask(image), "-resize", "150%", prepared])
    # One thread: tesseract's OpenMP threads spin while they wait, which on a two-core machine
    # busy with the game made a read several times slower.
    return run_tool(["tesseract", prepared, "-", "--psm", "11"], timeout=120,
                    env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout


def mean_difference(a, b):
    """Mean absolute difference of two images, 0..1 (ImageMagick's MAE, normalised)."""
    # compare exits 1 when the images differ and 2 on trouble; it prints "absolute (normalised)"
    # on standard error.
    result = run_tool(["compare", "-metric", "MAE", a, b, "null:"], check=False)
    if result.returncode > 1:
        raise ToolError(f"compare {a} {b} exited with {result.returncode}: {result.stderr.strip()}")
    return float(result.stderr.split("(")[1].split(")")[0])


def image_stats(path, crop=None):
    """Mean and standard deviation of the grey level of an image or a crop WxH+X+Y, 0..1."""
    args = ["convert", str(path)]
    if crop:
        args += ["-crop", crop, "+repage"]
    args += ["-colorspace", "Gray", "-format", "%[fx:mean] %[fx:standard_deviation]", "info:"]
    mean, deviation = run_tool(args).stdout.split()
    return float(mean), float(deviation)


def mean_colour(path, crop=None):
    """Mean (r, g, b) of an image or a crop WxH+X+Y, each 0..1."""
    args = ["convert", str(path)]
    if crop:
        args += ["-crop", crop, "+repage"]
    args += ["-format", "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:"]
    return tuple(float(v) for v in run_tool(args).stdout.split())
