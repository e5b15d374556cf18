#!/usr/bin/python3
"""Renders the six sky-box faces from one sky function of the view direction.

Every pixel of every face is turned into the world direction that OpenGL's cube-map
lookup maps onto it, and the sky is evaluated for that direction. Adjacent faces
therefore agree along their shared edges by construction, so no seam shows in the game.
The game uploads the images top row first without flipping, so image row 0 is t = 0.

Usage: make_sky.py OUT_DIR [SIZE]
"""

import sys
from pathlib import Path

import numpy as np
from PIL import Image

# File name and the direction of each texel (sc, tc in -1..1) for the cube-map faces
# +X, -X, +Y, -Y, +Z, -Z, inverted from OpenGL's major-axis table.
FACES = [
    ("right.jpg", lambda sc, tc: (np.ones_like(sc), -tc, -sc)),
    ("left.jpg", lambda sc, tc: (-np.ones_like(sc), -tc, sc)),
    ("top.jpg", lambda sc, tc: (sc, np.ones_like(sc), tc)),
    ("bottom.jpg", lambda sc, tc: (sc, -np.ones_like(sc), -tc)),
    ("front.jpg", lambda sc, tc: (sc, -tc, np.ones_like(sc))),
    ("back.jpg", lambda sc, tc: (-sc, -tc, -np.ones_like(sc))),
]

# The game's light travels along (0, -0.5, 1), so the sun stands opposite: towards -z, ~26.6 deg up.
SUN_DIR = np.array([0.0, 0.5, -1.0]) / np.linalg.norm([0.0, 0.5, -1.0])

ZENITH = np.array([0.22, 0.45, 0.82])
HORIZON = np.array([0.74, 0.85, 0.95])
GROUND_HAZE = np.array([0.62, 0.68, 0.70])
GROUND = np.array([0.40, 0.43, 0.37])
SUN_COLOUR = np.array([1.0, 0.93, 0.78])
CLOUD_LIT = np.array([1.0, 0.99, 0.97])
CLOUD_SHADE = np.array([0.70, 0.74, 0.82])

# A fixed random lattice keeps the clouds identical on every run and machine.
LATTICE_SIZE = 256
LATTICE = np.random.default_rng(20200311).random((LATTICE_SIZE, LATTICE_SIZE))


def smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def value_noise(x, y):
    """Smooth periodic value noise in 0..1 on the fixed lattice."""
    xi = np.floor(x)
    yi = np.floor(y)
    fx = x - xi
    fy = y - yi
    ux = fx * fx * fx * (fx * (fx * 6 - 15) + 10)
    uy = fy * fy * fy * (fy * (fy * 6 - 15) + 10)
    x0 = xi.astype(np.int64) % LATTICE_SIZE
    y0 = yi.astype(np.int64) % LATTICE_SIZE
    x1 = (x0 + 1) % LATTICE_SIZE
    y1 = (y0 + 1) % LATTICE_SIZE
    a = LATTICE[y0, x0]
    b = LATTICE[y0, x1]
    c = LATTICE[y1, x0]
    d = LATTICE[y1, x1]
    return (a * (1 - ux) + b * ux) * (1 - uy) + (c * (1 - ux) + d * ux) * uy


def fbm(x, y, octaves=6):
    total = np.zeros_like(x)
    amplitude = 0.5
    norm = 0.0
    for octave in range(octaves):
        # A rotation between octaves hides the lattice's axis-aligned grain.
        angle = 0.5 * octave
        rx = x * np.cos(angle) - y * np.sin(angle) + 17.3 * octave
        ry = x * np.sin(angle) + y * np.cos(angle) - 9.1 * octave
        total += amplitude * value_noise(rx, ry)
        norm += amplitude
        amplitude *= 0.5
        x = x * 2.03
        y = y * 2.03
    return total / norm


def sky_colour(dx, dy, dz):
    """sRGB colour (0..1) of the sky seen along the unit direction (dx, dy, dz)."""
    up = np.clip(dy, 0.0, 1.0)[..., None]
    sky = HORIZON + (ZENITH - HORIZON) * (up**0.5)

    # Below the horizon the haze thickens into a muted far-away ground tone.
    down = np.clip(-dy, 0.0, 1.0)[..., None]
    # The first degrees below it blend out of the horizon colour, so no hard line shows.
    ground = GROUND_HAZE + (GROUND - GROUND_HAZE) * smoothstep(0.02, 0.4, down)
    ground = HORIZON + (ground - HORIZON) * smoothstep(0.0, 0.06, down)
    colour = np.where(dy[..., None] >= 0.0, sky, ground)

    cos_sun = np.clip(dx * SUN_DIR[0] + dy * SUN_DIR[1] + dz * SUN_DIR[2], -1.0, 1.0)
    facing = np.clip(cos_sun, 0.0, 1.0)[..., None]
    glow = 0.10 * facing**6 + 0.25 * facing**48 + 0.55 * facing**600

    # Clouds on a flat layer overhead; they thin out towards the horizon where the
    # layer's projection would squeeze the noise into aliasing streaks.
    height = np.maximum(dy, 1e-3)
    px = dx / height * 1.1
    pz = dz / height * 1.1
    density = fbm(px + 3.7, pz - 1.9)
    coverage = smoothstep(0.50, 0.72, density) * smoothstep(0.04, 0.30, dy)
    thickness = smoothstep(0.55, 0.85, density)[..., None]
    cloud = CLOUD_LIT + (CLOUD_SHADE - CLOUD_LIT) * thickness * 0.8
    cloud = cloud + SUN_COLOUR * 0.25 * facing**8
    # Distant clouds take on the colour of the air in front of them.
    haze = 1.0 - smoothstep(0.0, 0.45, dy)[..., None]
    cloud = cloud + (HORIZON - cloud) * haze * 0.6
    colour = colour + (cloud - colour) * (0.9 * coverage)[..., None]

    colour = colour + SUN_COLOUR * glow * (1.0 - 0.7 * coverage[..., None])
    disc = smoothstep(np.cos(np.radians(1.6)), np.cos(np.radians(1.2)), cos_sun)[..., None]
    colour = colour + (np.array([1.0, 0.99, 0.95]) - colour) * disc * (1.0 - 0.8 * coverage[..., None])
    return np.clip(colour, 0.0, 1.0)


def render_face(direction_of, size):
    centres = (np.arange(size) + 0.5) / size * 2.0 - 1.0
    sc, tc = np.meshgrid(centres, centres)  # rows follow t, columns follow s
    x, y, z = direction_of(sc, tc)
    length = np.sqrt(x * x + y * y + z * z)
    rgb = sky_colour(x / length, y / length, z / length)
    # Dither hides banding in the smooth gradients.
    dither = np.random.default_rng(size).random(rgb.shape) - 0.5
    return np.clip(rgb * 255.0 + dither, 0, 255).astype(np.uint8)


def main():
    out_dir = Path(sys.argv[1])
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 1024
    assert size % 4 == 0, "rows must fill whole 4-byte units for GL's default unpack alignment"
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, direction_of in FACES:
        pixels = render_face(direction_of, size)
        Image.fromarray(pixels, "RGB").save(out_dir / name, quality=92, subsampling=0, optimize=True)
        print("wrote", out_dir / name)


if __name__ == "__main__":
    main()
