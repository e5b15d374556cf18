"""A low-poly deciduous tree: a tapered trunk with two boughs under a crown of faceted leaf clumps.

Base at y = 0, about 2.7 m tall; the level places eleven of them at scale 2 or 3.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402


def main():
    mk.reset()
    atlas = tk.Atlas(512, 64, seed=21)
    for name, colour, kind in (("bark", "#6b4a33", "bark"), ("bark_dark", "#4e3524", "bark"),
                               ("leaf1", "#4f8a3a", "foliage"), ("leaf2", "#6aa444", "foliage"),
                               ("leaf3", "#3f7434", "foliage"), ("leaf4", "#86b64e", "foliage")):
        atlas.swatch(name, colour, kind, cells=2)
    diffuse, normal = mk.out_path("tree", "tree_diffuse.png"), mk.out_path("tree", "tree_normal.png")
    atlas.save(diffuse, normal, strength=1.5)
    mat = mk.material("tree", diffuse, normal, roughness=0.85)
    rand = tk.rng(5)
    parts = []

    def part(name, bm, swatch, jitter=0.0, smooth=False):
        for v in bm.verts:
            v.co.x += rand.uniform(-jitter, jitter)
            v.co.y += rand.uniform(-jitter, jitter)
            v.co.z += rand.uniform(-jitter, jitter)
        mk.uv_swatch(bm, atlas.swatches[swatch])
        parts.append(mk.add_object(name, bm, mat, smooth=smooth))

    trunk = mk.limb(0.17, 0.08, (0, 0, 0), (0.04, 0.02, 1.5), 7)
    for v in trunk.verts:  # flare the root
        if v.co.z < 0.01:
            v.co.x *= 1.35
            v.co.y *= 1.35
    part("trunk", trunk, "bark")
    part("bough1", mk.limb(0.06, 0.035, (0.03, 0, 1.05), (0.45, 0.15, 1.6), 5), "bark_dark")
    part("bough2", mk.limb(0.055, 0.03, (0.02, 0, 1.2), (-0.38, -0.2, 1.7), 5), "bark_dark")
    clumps = [((0.0, 0.0, 1.75), 0.72, "leaf1"), ((0.45, 0.2, 1.75), 0.5, "leaf3"),
              ((-0.42, -0.2, 1.85), 0.5, "leaf2"), ((0.1, -0.3, 2.05), 0.5, "leaf4"),
              ((-0.1, 0.25, 2.15), 0.52, "leaf1"), ((0.05, 0.0, 2.4), 0.38, "leaf2")]
    for k, (at, r, swatch) in enumerate(clumps):
        part(f"leaves{k}", mk.ico(r, 1, at, (1.0, 1.0, 0.85)), swatch, jitter=r * 0.12)
    tree = mk.join(parts, "tree")
    mk.bake_static([tree])
    mk.export(mk.out_path("tree", "tree.fbx"), animated=False)


main()
