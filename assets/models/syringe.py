"""The vaccine syringe, 8 units long with the needle towards -z, in three fillings: white (the
crossbow's projectile), orange (fire-rate pick-up) and blue (damage pick-up).

All three share the geometry and the normal map; only the diffuse texture differs.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402

FILLINGS = {"white": "#e6f3f5", "orange": "#f08a24", "blue": "#2f6fd8"}
FILL_START, FILL_END = -0.8, 2.0  # along Blender +y, which becomes the game's -z


def paint(fill):
    atlas = tk.Atlas(512, 64, seed=41)
    for name, colour, kind in (("plastic", "#f4f1ea", "smooth"), ("glass", "#c9dde6", "smooth"),
                               ("rubber", "#2b2b30", "leather"), ("metal", "#b8bec6", "metal"),
                               ("hub", fill, "smooth")):
        atlas.swatch(name, colour, kind)
    base = tk.hexcolor(fill)
    mark = tuple(c * 0.45 for c in base) if sum(base) < 2.4 else (0.35, 0.45, 0.5)

    def contents(u, v, i):
        coarse, _, fine = atlas.noise_at(i)
        tick = (v * 16) % 1.0 < 0.08 and u < (0.55 if int(v * 16) % 4 == 0 else 0.3)
        shine = 0.12 * math.exp(-((u - 0.75) / 0.08) ** 2)
        if tick:
            return mark[0], mark[1], mark[2], 0.62
        k = 1.0 + 0.05 * coarse
        return min(1, base[0] * k + shine), min(1, base[1] * k + shine), min(1, base[2] * k + shine), 0.5 + 0.01 * fine

    atlas.block("contents", 0, 4, 4, 4, contents)
    return atlas


def uv_barrel(bm, rect):
    """Side faces: u fitted per face, v along the barrel, so the scale ticks ring it."""
    uv = bm.loops.layers.uv.verify()
    u0, v0, u1, v1 = rect
    for f in bm.faces:
        if abs(f.normal.y) > 0.9:
            mk.uv_swatch_face(f, uv, rect)
            continue
        angles = [math.atan2(l.vert.co.z, l.vert.co.x) for l in f.loops]
        lo, hi = min(angles), max(angles)
        if hi - lo > math.pi:
            angles = [a + 2 * math.pi if a < 0 else a for a in angles]
            lo, hi = min(angles), max(angles)
        for l, a in zip(f.loops, angles):
            t = (l.vert.co.y - FILL_START) / (FILL_END - FILL_START)
            l[uv].uv = (u0 + (a - lo) / max(hi - lo, 1e-6) * (u1 - u0), v0 + t * (v1 - v0))


def build(atlas, mat):
    parts = []

    def part(name, bm, swatch, smooth=True, bevel=0.0):
        if bevel:
            mk.bevel(bm, bevel, 1)
        mk.uv_swatch(bm, atlas.swatches[swatch])
        parts.append(mk.add_object(name, bm, mat, smooth=smooth))

    part("thumb", mk.cylinder(0.78, 0.78, 0.2, 20, (0, -3.9, 0), "y"), "plastic", bevel=0.05)
    part("rod1", mk.box(0.5, 1.6, 0.12, (0, -3.05, 0)), "plastic", smooth=False)
    part("rod2", mk.box(0.12, 1.6, 0.5, (0, -3.05, 0)), "plastic", smooth=False)
    part("flange", mk.box(2.5, 0.16, 0.8, (0, -2.45, 0)), "plastic", smooth=False, bevel=0.06)
    part("empty", mk.cylinder(0.6, 0.6, 1.6, 20, (0, -1.6, 0), "y"), "glass")
    part("stopper", mk.cylinder(0.62, 0.62, 0.22, 20, (0, -0.9, 0), "y"), "rubber")
    filled = mk.cylinder(0.6, 0.6, FILL_END - FILL_START, 20, (0, (FILL_START + FILL_END) / 2, 0), "y")
    uv_barrel(filled, atlas.swatches["contents"])
    parts.append(mk.add_object("filled", filled, mat, smooth=True))
    part("nose", mk.cylinder(0.6, 0.22, 0.5, 20, (0, 2.25, 0), "y"), "glass")
    part("hub", mk.cylinder(0.24, 0.18, 0.45, 12, (0, 2.72, 0), "y"), "hub")
    part("needle", mk.cylinder(0.05, 0.035, 0.95, 8, (0, 3.42, 0), "y"), "metal")
    part("tip", mk.cylinder(0.035, 0.002, 0.15, 8, (0, 3.93, 0), "y"), "metal")
    return mk.join(parts, "syringe")


def main():
    normal = mk.out_path("syringe", "syringe_normal.png")
    for colour, fill in FILLINGS.items():
        mk.reset()
        atlas = paint(fill)
        diffuse = mk.out_path("syringe", f"syringe_{colour}_diffuse.png")
        atlas.save(diffuse, normal, strength=1.5)
        mat = mk.material(f"syringe_{colour}", diffuse, normal, roughness=0.3)
        obj = build(atlas, mat)
        mk.bake_static([obj])
        mk.export(mk.out_path("syringe", f"syringe_{colour}.fbx"), animated=False)


main()
