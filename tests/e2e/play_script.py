"""A scripted player for long runs: hovers above the crowd in spectator mode and keeps bombing it,
so waves come and go while it walks, turns, shoots and throws."""

import random
import re
import time

from harness import GameRun, quit_from_play, words


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def read_counter(text, label):
    match = re.search(label + r"\s*(\d+)", words(text))
    return int(match.group(1)) if match else None


def frame_rate(game):
    """The game's own frame-rate counter (F3 must be on), read by OCR."""
    match = re.search(r"(\d+)\s*fp", game.ocr(game.screenshot("fps.png")))
    return int(match.group(1)) if match else None


def play(game, seconds, seed=1, report=None):
    """Plays for the given seconds; calls report(elapsed) every 30 s if given."""
    rng = random.Random(seed)
    start = game.screenshot("start.png")
    game.key("Return")
    # The keys of play go in once the game has started: pressed while the start screen still
    # shows (a slow frame on a busy machine), they would be lost, and a player left on the
    # ground dies among the crowd.
    game.wait_changed(start, more_than=0.002, name="started.png")
    game.key("F3")
    game.key("F5")  # spectator mode: fly, and throw books without using them up
    game.hold("space", 1.6)  # above the reach of the crowd
    started = time.time()
    next_report = 30
    while time.time() - started < seconds:
        action = rng.random()
        if action < 0.4:
            game.click(2)  # a book thrown at the feet bursts among the enemies below
        elif action < 0.65:
            game.click(1)
        elif action < 0.95:
            game.move_mouse(rng.randint(-150, 150), rng.randint(40, 300))  # mostly downwards
        else:
            # A short step; staying near the start keeps the crowd gathering underneath.
            game.hold(rng.choice("wasd"), 0.1)
        time.sleep(rng.uniform(0.1, 0.3))  # a player's pace between actions
        if report and time.time() - started >= next_report:
            report(time.time() - started)
            next_report += 30
        if game.process.poll() is not None:
            break


if __name__ == "__main__":
    import sys

    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 300
    with GameRun(settings="[window]\nWIDTH = 800\nHEIGHT = 600\n") as game:
        game.wait_window()
        game.wait_drawn()

        def report(elapsed):
            text = game.ocr(game.screenshot("progress.png"))
            print(f"{elapsed:5.0f} s: wave {read_counter(text, 'wave')}, kills {read_counter(text, 'kills')}, "
                  f"{frame_rate(game)} fps, peak memory {peak_memory_kib(game.process.pid) / 1024:.1f} MiB",
                  flush=True)

        play(game, seconds, report=report)
        report(seconds)
        quit_from_play(game)
        print("exit code", game.wait_exit())
