"""One short game of the real binary, for `make sanitize`: start, walk, shoot, throw, restart and
quit through the pause menu. It passes when the game exits with code 0: a sanitizer report ends the game
with another code, and what it printed on standard error is shown."""

import sys

from harness import GameRun, quit_from_play
from play_script import play


def main():
    with GameRun() as game:
        game.wait_window(timeout=180)
        game.wait_drawn(timeout=180)
        play(game, 20)
        hovering = game.screenshot("hovering.png")
        game.key("Return")  # a restart sweeps every entity of the game just played
        # The new game starts on the ground, far below where the last one hovered.
        game.wait_changed(hovering, more_than=0.01, name="restarted.png", timeout=180)
        quit_from_play(game)
        code = game.wait_exit(timeout=180)
        print(game.errors(), file=sys.stderr, end="")
        print(f"exit code {code}")
        return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
