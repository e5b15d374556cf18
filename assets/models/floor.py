"""The ground and platform box: a unit cube (-0.5..0.5) drawn stretched to each box's size.

Its meadow texture has only soft, large blotches and fine speckle, so it reads as grass whether
a face is stretched to 500 m or to 15 m.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402

GRASS = tk.hexcolor("#6f9e45")
DRY = tk.hexcolor("#a5b35a")
DARK = tk.hexcolor("#4d7a37")


def paint(diffuse, normal):
    def shade(x, y, i, n):
        coarse, mid, fine = n
        c = tk.mix(GRASS, DRY, tk.smoothstep(0.05, 0.3, coarse))
        c = tk.mix(c, DARK, tk.smoothstep(-0.05, -0.3, coarse) * 0.8)
        k = 0.96 + 0.2 * fine + 0.1 * mid
        return c[0] * k, c[1] * k, c[2] * k, 0.5 + 0.5 * fine + 0.3 * mid
    tk.tile_texture(512, 31, shade).save(diffuse, normal, strength=1.5)


def main():
    mk.reset()
    diffuse, normal = mk.out_path("floor", "floor_diffuse.png"), mk.out_path("floor", "floor_normal.png")
    paint(diffuse, normal)
    mat = mk.material("floor", diffuse, normal, roughness=0.9)
    bm = mk.uv_world(mk.box(1, 1, 1), 1.0, offset=(-0.5, -0.5, -0.5))
    obj = mk.add_object("floor", bm, mat)
    mk.bake_static([obj])
    mk.export(mk.out_path("floor", "floor.fbx"), animated=False)


main()
