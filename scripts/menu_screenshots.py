#!/usr/bin/env python3
"""Takes the screenshots of every menu and option page into docs/screenshots/, driving the real
game as a player would (tests/e2e/harness.py: its own Xvfb, keys through xdotool). The death
screen comes from standing still until the crowd wins, which takes a minute or two.

    python3 scripts/menu_screenshots.py   # QUARANTOR_BINARY=/absolute/path for another build
"""

import shutil
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from harness import GameRun, start_playing  # noqa: E402

OUT = REPO / "docs" / "screenshots"


def keep(game, text, name):
    """Waits until the menu shows text (OCR), then keeps that picture as docs/screenshots/name."""
    _, shot = game.wait_text(text, name)
    shutil.copy(shot, OUT / name)


def press(game, *keys):
    for key in keys:
        game.key(key)


def main():
    with GameRun(args=("--seed", "1")) as game:
        game.wait_window()
        keep(game, r"Play.*Options.*Quit", "start-menu.png")
        press(game, "Down", "Return")
        keep(game, r"View.*Sound.*Display", "options.png")
        press(game, "Return")
        keep(game, r"sensitivity", "options-view.png")
        press(game, "Escape", "Down", "Return")
        keep(game, r"Effects volume", "options-sound.png")
        press(game, "Escape", "Down", "Down", "Return")
        keep(game, r"Frame cap", "options-display.png")
        press(game, "Escape", "Down", "Down", "Down", "Return")
        keep(game, r"Forward.*Walk slowly", "controls.png")
        press(game, "Escape", "Escape")
        start_playing(game)
        game.key("Escape")
        keep(game, r"Resume.*Options.*Restart.*Quit", "pause-menu.png")
        game.key("Escape")  # resumes; the crowd comes and the game ends
        keep_death = game.wait_text(r"YOU DIED", "death-menu.png", timeout=400)
        shutil.copy(keep_death[1], OUT / "death-menu.png")
        press(game, "Down", "Down", "Return")
        return game.wait_exit()


if __name__ == "__main__":
    sys.exit(main())
