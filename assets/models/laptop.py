"""An open laptop, about 2.5 x 1.8 x 2, whose screen shows a shield: the shield pick-up.

Carried, it sits in the eye's frame (x forward, z right) with identity rotation, so the lid stands
at the far (+x) edge and the screen faces -x, towards the player.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

DEPTH, WIDTH, BASE, LID_H, LID_T, TILT = 1.8, 2.0, 0.1, 1.72, 0.07, 20.0


def in_shield(x, y):
    """A heater shield centred on the origin, about 0.5 wide."""
    if y > 0.28 or y < -0.34:
        return False
    half = 0.25 if y > 0.0 else 0.25 * math.sqrt(max(0.0, 1.0 - (y / 0.34) ** 2))
    return abs(x) < half


def paint():
    atlas = tk.Atlas(512, 64, seed=71)
    atlas.swatch("case", "#9aa3ad", "metal")
    atlas.swatch("case_dark", "#3b4048", "metal")
    atlas.swatch("bezel", "#1d2026", "smooth")

    def screen(u, v, i):
        coarse, _, _ = atlas.noise_at(i)
        bg = tk.mix((0.08, 0.35, 0.55), (0.15, 0.62, 0.72), v)
        x, y = (u - 0.5) * 1.3, v - 0.56
        if in_shield(x, y):
            c = (0.96, 0.97, 0.98) if not in_shield(x * 1.18, y * 1.18 + 0.01) else (0.25, 0.75, 0.45)
            tick = abs((y + 0.02) - (-abs(x + 0.05) * 1.1 + 0.05)) < 0.035 and -0.16 < x < 0.15 and y < 0.1
            if tick:
                c = (0.96, 0.97, 0.98)
            return c[0], c[1], c[2], 0.5
        if 0.1 < v < 0.14 and abs(u - 0.5) < 0.3 or 0.05 < v < 0.07 and abs(u - 0.5) < 0.2:
            return 0.85, 0.95, 0.98, 0.5
        return bg[0] + 0.02 * coarse, bg[1] + 0.02 * coarse, bg[2] + 0.02 * coarse, 0.5

    def keyboard(u, v, i):
        coarse, _, fine = atlas.noise_at(i)
        deck = 0.6 + 0.03 * coarse
        if 0.42 < v < 0.94 and 0.05 < u < 0.95:
            kx, ky = ((u - 0.05) / 0.9 * 14) % 1.0, ((v - 0.42) / 0.52 * 6) % 1.0
            if 0.1 < kx < 0.9 and 0.12 < ky < 0.88:
                k = 0.2 + 0.02 * fine
                return k, k, k * 1.1, 0.65
            return 0.28, 0.3, 0.33, 0.45
        if 0.06 < v < 0.34 and abs(u - 0.5) < 0.17:
            return deck * 0.92, deck * 0.94, deck, 0.45
        return deck, deck * 1.02, deck * 1.06, 0.5

    atlas.block("screen", 0, 2, 4, 3, screen)
    atlas.block("keyboard", 4, 2, 4, 3, keyboard)
    diffuse, normal = mk.out_path("laptop", "laptop_diffuse.png"), mk.out_path("laptop", "laptop_normal.png")
    atlas.save(diffuse, normal, strength=2.0)
    return atlas, diffuse, normal


def main():
    mk.reset()
    atlas, diffuse, normal = paint()
    mat = mk.material("laptop", diffuse, normal, roughness=0.35, metallic=0.2)
    parts = []

    # base: keyboard on top, the player's right is Blender -y
    base = mk.bevel(mk.box(DEPTH, WIDTH, BASE, (0, 0, BASE / 2)), 0.02)
    uv = base.loops.layers.uv.verify()
    for f in base.faces:
        if f.normal.z > 0.9:
            u0, v0, u1, v1 = atlas.swatches["keyboard"]
            for l in f.loops:
                l[uv].uv = (u0 + (0.5 - l.vert.co.y / WIDTH) * (u1 - u0),
                            v0 + (l.vert.co.x / DEPTH + 0.5) * (v1 - v0))
        else:
            mk.uv_swatch_face(f, uv, atlas.swatches["case"])
    parts.append(mk.add_object("base", base, mat))

    # lid, built upright with its hinge at the origin, then tilted back and moved to the far edge
    lid = mk.bevel(mk.box(LID_T, WIDTH, LID_H, (LID_T / 2, 0, LID_H / 2)), 0.02)
    uv = lid.loops.layers.uv.verify()
    for f in lid.faces:
        mk.uv_swatch_face(f, uv, atlas.swatches["case"])
    parts.append(mk.add_object("lid", lid, mat))
    bezel = mk.box(0.01, WIDTH - 0.06, LID_H - 0.06, (-0.004, 0, LID_H / 2))
    uv = bezel.loops.layers.uv.verify()
    u0, v0, u1, v1 = atlas.swatches["screen"]
    for f in bezel.faces:
        if f.normal.x < -0.9:
            for l in f.loops:
                l[uv].uv = (u0 + (0.5 - l.vert.co.y / (WIDTH - 0.06)) * (u1 - u0),
                            v0 + (l.vert.co.z / (LID_H - 0.06) - 0.0) * (v1 - v0))
        else:
            mk.uv_swatch_face(f, uv, atlas.swatches["bezel"])
    parts.append(mk.add_object("screen", bezel, mat))
    tilt = Matrix.Translation((DEPTH / 2 - LID_T, 0, BASE * 0.6)) @ Matrix.Rotation(math.radians(TILT), 4, "Y")
    for obj in parts[1:]:
        obj.data.transform(tilt)
    hinge = mk.cylinder(0.06, 0.06, WIDTH * 0.8, 10, (DEPTH / 2 - 0.05, 0, BASE), "y")
    mk.uv_swatch(hinge, atlas.swatches["case_dark"])
    parts.append(mk.add_object("hinge", hinge, mat, smooth=True))

    laptop = mk.join(parts, "laptop")
    pts = [v.co for v in laptop.data.vertices]
    centre = Vector([(min(p[a] for p in pts) + max(p[a] for p in pts)) / 2 for a in range(3)])
    laptop.data.transform(Matrix.Translation(-centre))
    mk.bake_static([laptop])
    mk.export(mk.out_path("laptop", "laptop.fbx"), animated=False)


main()
