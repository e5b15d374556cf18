"""The Semmel (a Kaiser bread roll), 8 units across: a flattened dome whose five curved cuts are
carved into the mesh and repeated in the texture. Drawn at scale 0.1 as the food pick-up.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402

RADIUS, EXTENT = 4.0, 4.3  # roll radius; half-width of the top projection
CRUST = tk.hexcolor("#c98536")
CRUST_DARK = tk.hexcolor("#a45e24")
CRUMB = tk.hexcolor("#ecd29a")


def groove(x, y):
    """0..1: how deep in one of the five spiral cuts the point (x, y) lies."""
    r = math.hypot(x, y)
    if r < 0.45:
        return 0.6
    phi = math.atan2(y, x)
    best = 9.0
    for k in range(5):
        centre = k * 2 * math.pi / 5 + 0.75 * (r / RADIUS)
        d = (phi - centre + math.pi) % (2 * math.pi) - math.pi
        best = min(best, abs(d) * r)
    width = 0.28 * (1.0 - 0.5 * r / RADIUS) + 0.06
    fade = 1.0 - tk.smoothstep(0.65, 0.92, r / RADIUS)
    return max(0.0, 1.0 - (best / width) ** 2) * fade


def paint():
    size = 512
    canvas = tk.Canvas(size)
    coarse = tk.fbm(size, 61, ((12, 0.6), (4, 0.4)))
    fine = tk.noise(size, 0.8, 67)

    def shade(px, py, i):
        x = (px / size * 2 - 1) * EXTENT
        y = (1 - py / size * 2) * EXTENT
        r = math.hypot(x, y) / RADIUS
        g = groove(x, y)
        c = tk.mix(CRUST_DARK, CRUST, tk.smoothstep(0.2, 1.0, r) * 0.8 + 0.2 * coarse[i])
        c = tk.mix(c, CRUMB, tk.smoothstep(0.05, 0.6, g))
        if fine[i] > 0.82:  # flour specks
            c = tk.mix(c, (0.97, 0.93, 0.85), 0.5)
        k = 0.94 + 0.12 * coarse[i]
        h = 0.5 + 0.25 * coarse[i] + 0.08 * fine[i] - 0.45 * g
        return c[0] * k, c[1] * k, c[2] * k, h

    canvas.paint(0, 0, size, size, shade)
    diffuse, normal = mk.out_path("semmel", "semmel_diffuse.png"), mk.out_path("semmel", "semmel_normal.png")
    canvas.save(diffuse, normal, strength=3.0)
    return diffuse, normal


def main():
    mk.reset()
    diffuse, normal = paint()
    mat = mk.material("semmel", diffuse, normal, roughness=0.75)
    bm = mk.sphere(RADIUS, RADIUS, 2.4, (0, 0, 0), 40, 18)
    for v in bm.verts:
        if v.co.z < -0.8:  # a flat baked bottom with a soft edge
            v.co.z = -0.8 - (v.co.z + 0.8) * 0.25
        if v.co.z > 0:
            # slightly squarish in plan, like a hand-shaped roll, and carved along the cuts
            v.co.z -= 0.35 * groove(v.co.x, v.co.y) * (v.co.z / 2.4) ** 0.5
    mk.uv_planar(bm, (0, 0, 1, 1), (-EXTENT, -EXTENT), (2 * EXTENT, 2 * EXTENT))
    roll = mk.add_object("semmel", bm, mat, smooth=True)
    mk.bake_static([roll])
    mk.export(mk.out_path("semmel", "semmel.fbx"), animated=False)


main()
