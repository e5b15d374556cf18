"""A window the player resizes: the picture follows the new size, with the sky at the top, the
ground at the bottom, the cross-hair at the centre and every HUD line inside the window."""

import re
import unittest

from harness import GameRun, hover_out_of_reach, is_hud_colour, mean_colour, pixels, start_playing


def is_magenta(r, g, b):
    """The clear colour and the X server's background: what a stale viewport leaves showing."""
    return r > 150 and g < 80 and b > 90 and r > b


class HudPixels:
    """Where the HUD's pure colours are in a screenshot."""

    def __init__(self, image):
        self.width, self.height, rgb = pixels(image)
        self.hud = set()
        self.magenta = 0
        self.black = 0
        for i in range(self.width * self.height):
            r, g, b = rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]
            if is_hud_colour(r, g, b):
                self.hud.add((i % self.width, i // self.width))
            elif is_magenta(r, g, b):
                self.magenta += 1
            elif r < 8 and g < 8 and b < 8:
                self.black += 1

    def inside(self, left, top, right, bottom):
        """HUD pixels within fractions of the window (top-down, as the image stores them)."""
        return [(x, y) for (x, y) in self.hud
                if left * self.width <= x < right * self.width and top * self.height <= y < bottom * self.height]


class Resize(unittest.TestCase):
    def test_larger_smaller_and_wide_windows_show_the_whole_picture(self):
        with GameRun() as game:
            start_playing(game)
            # On a loaded machine the test outlasts the time the enemies need to end the game.
            hover_out_of_reach(game, 1.0)
            # Look a little down, so only the white cross-hair is white at the centre (no
            # clouds, no house walls); the sky still fills the top of the view.
            level = game.screenshot("level.png")
            game.move_mouse(0, 90)
            game.wait_changed(level, 0.005, "looking-down.png")
            for width, height in ((1200, 800), (500, 375), (1200, 500)):
                with self.subTest(size=f"{width}x{height}"):
                    game.xdotool("windowsize", game.window, str(width), str(height))
                    reach = 0.04
                    centre = (0.5 - reach, 0.5 - reach * width / height, 0.5 + reach, 0.5 + reach * width / height)
                    # The window takes its new size at once, showing black or magenta where nothing
                    # is drawn yet, or a corner of the last picture; the game's next frames fill it
                    # with the cross-hair at its new centre.
                    seen = [None]

                    def drawn_at_new_size(shot):
                        seen[0] = HudPixels(shot)
                        return (seen[0].width, seen[0].height) == (width, height) and \
                            seen[0].magenta < 0.001 * width * height and \
                            seen[0].black < 0.01 * width * height and len(seen[0].inside(*centre)) > 10
                    shot = game.wait_picture(drawn_at_new_size, f"resized-{width}x{height}.png")
                    self.assertEqual(game.geometry(), (width, height))
                    seen = seen[0]
                    self.assertEqual((seen.width, seen.height), (width, height))
                    self.assertLess(seen.magenta, 0.001 * width * height, "part of the window is not drawn")

                    sky = mean_colour(shot, f"{width}x{height // 8}+0+0")
                    self.assertGreater(sky[2], sky[0] + 0.1, f"no blue sky at the top: {sky}")
                    ground = mean_colour(shot, f"{width * 2 // 5}x{height // 5}+{width // 5}+{height * 3 // 4}")
                    self.assertGreater(ground[1], ground[2] + 0.05, f"no green ground at the bottom: {ground}")

                    # The cross-hair: the HUD pixels around the centre, centred on it.
                    cross = seen.inside(*centre)
                    self.assertGreater(len(cross), 10, "no cross-hair at the centre")
                    centre_x = sum(x for x, _ in cross) / len(cross)
                    centre_y = sum(y for _, y in cross) / len(cross)
                    self.assertAlmostEqual(centre_x, width / 2, delta=2.0)
                    self.assertAlmostEqual(centre_y, height / 2, delta=2.0)

                    # Every HUD line where it belongs, inside the window.
                    for name, box in (("grenades, hp and kills", (0.0, 0.8, 0.3, 1.0)),
                                      ("boosts", (0.75, 0.85, 1.0, 1.0)),
                                      ("wave", (0.4, 0.0, 0.6, 0.1))):
                        self.assertGreater(len(seen.inside(*box)), 20, f"no {name} line")
            # Read by a person's eyes at the largest size.
            game.xdotool("windowsize", game.window, "1200", "800")
            lines = (r"OBs\s*1", r"hp\s*\d+", r"kills", r"wave\s*1", r"Pfeiser", r"Austro\s*Zeneca")
            text, _ = game.wait_text(lambda text: all(re.search(line, text) for line in lines), "large.png")
            for line in lines:
                self.assertRegex(text, line)


if __name__ == "__main__":
    unittest.main()
