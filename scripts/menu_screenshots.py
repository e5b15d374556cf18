#!/usr/bin/env python3
"""Takes the screenshots of every menu and option page into docs/screenshots/, driving the real
game as a player would (tests/e2e/harness.py: its own Xvfb, keys through xdotool). The death
screen comes from standing still until the crowd wins, which takes a minute or two.

    python3 scripts/menu_screenshots.py   # QUARANTOR_BINARY=/absolute/path for another build
"""

import re
import shutil
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from harness import GameRun, start_playing  # noqa: E402

OUT = REPO / "docs" / "screenshots"


def keep(game, pattern, name, timeout=60):
    """Waits until the menu reads pattern (OCR), then keeps that picture as docs/screenshots/name.
    Patterns leave out the focused item: OCR does not read light letters on its bright green."""
    text, shot = game.wait_text(pattern, name, timeout=timeout)
    if not re.search(pattern, text):
        raise SystemExit(f"{pattern!r} never on screen for {name}; last read: {text!r}")
    shutil.copy(shot, OUT / name)


def press(game, *keys):
    for key in keys:
        game.key(key)


def main():
    with GameRun(args=("--seed", "1")) as game:
        game.wait_window()
        keep(game, r"Options.*Quit", "start-menu.png")
        press(game, "Down", "Return")
        keep(game, r"Sound.*Display", "options.png")
        press(game, "Return")
        keep(game, r"sensitivity", "options-view.png")
        press(game, "Escape", "Down", "Return")
        keep(game, r"Effects volume", "options-sound.png")
        press(game, "Escape", "Down", "Down", "Return")
        keep(game, r"Frame cap", "options-display.png")
        press(game, "Escape", "Down", "Down", "Down", "Return")
        keep(game, r"Forward.*Walk slowly", "controls.png")
        press(game, "Escape", "Down", "Down", "Down", "Down", "Return")
        keep(game, r"Screen effects.*Hit marker", "options-game.png")
        press(game, "Escape", "Escape")
        start_playing(game)
        game.key("Escape")
        keep(game, r"Options.*Restart.*Quit", "pause-menu.png")
        game.key("Escape")  # resumes; the crowd comes and the game ends
        keep(game, r"YOU DIED", "death-menu.png", timeout=400)
        press(game, "Down", "Down", "Return")
        return game.wait_exit()


if __name__ == "__main__":
    sys.exit(main())
