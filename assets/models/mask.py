"""A pleated surgical face mask, 0.5 across with its ear loops, facing +z: the mask pick-up."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bmesh  # noqa: E402
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402

HALF_W, HALF_H = 0.19, 0.125
BLUE = tk.hexcolor("#86bfe0")


def paint():
    atlas = tk.Atlas(512, 64, seed=81)
    atlas.swatch("inner", "#f1f3f2", "cloth")
    atlas.swatch("elastic", "#e8ecec", "cloth")
    atlas.swatch("wire", "#c9d3d8", "metal")

    def body(u, v, i):
        coarse, mid, fine = atlas.noise_at(i)
        weave = 0.5 + 0.5 * math.sin(u * 512 * 1.6) * math.sin(v * 512 * 1.6)
        fold = (v * 4.0) % 1.0  # three pleats between four bands
        crease = math.exp(-((fold - 0.92) / 0.05) ** 2)
        k = 0.97 + 0.05 * coarse + 0.03 * weave - 0.18 * crease
        edge = min(u, 1 - u, v, 1 - v) < 0.04
        if edge:
            k *= 0.9
        return BLUE[0] * k, BLUE[1] * k, BLUE[2] * k, 0.5 + 0.06 * weave - 0.35 * crease + (0.1 if edge else 0.0)

    atlas.block("body", 0, 2, 4, 4, body)
    diffuse, normal = mk.out_path("mask", "mask_diffuse.png"), mk.out_path("mask", "mask_normal.png")
    atlas.save(diffuse, normal, strength=2.5)
    return atlas, diffuse, normal


def surface(x, z):
    """Front surface: bowed forward (-y) across the face and a little from top to bottom."""
    return -0.085 * (1 - (x / HALF_W) ** 2) - 0.02 * (1 - (z / HALF_H) ** 2)


def main():
    mk.reset()
    atlas, diffuse, normal = paint()
    mat = mk.material("mask", diffuse, normal, roughness=0.9)
    parts = []

    bm = bmesh.new()
    nx, nz = 12, 8
    rows = []
    for j in range(nz + 1):
        z = -HALF_H + 2 * HALF_H * j / nz
        pleat = 0.006 * math.sin(j * math.pi / 2)  # the folds stand out a little
        rows.append([bm.verts.new((x, surface(x, z) - pleat, z))
                     for x in (-HALF_W + 2 * HALF_W * i / nx for i in range(nx + 1))])
    for j in range(nz):
        for i in range(nx):
            bm.faces.new((rows[j][i], rows[j][i + 1], rows[j + 1][i + 1], rows[j + 1][i]))
    bm.normal_update()
    front = list(bm.faces)
    for f in front:  # make the front face -y
        if f.normal.y > 0:
            f.normal_flip()
    uv = bm.loops.layers.uv.verify()
    u0, v0, u1, v1 = atlas.swatches["body"]
    for f in front:
        for l in f.loops:
            l[uv].uv = (u0 + (l.vert.co.x / (2 * HALF_W) + 0.5) * (u1 - u0),
                        v0 + (l.vert.co.z / (2 * HALF_H) + 0.5) * (v1 - v0))
    result = bmesh.ops.solidify(bm, geom=front, thickness=0.012)
    for f in bm.faces:
        if f not in front:
            mk.uv_swatch_face(f, uv, atlas.swatches["inner"])
    parts.append(mk.add_object("body", bm, mat, smooth=True))
    del result

    wire = mk.box(0.12, 0.012, 0.012, (0, surface(0, HALF_H - 0.012) - 0.006, HALF_H - 0.015))
    mk.uv_swatch(wire, atlas.swatches["wire"])
    parts.append(mk.add_object("wire", wire, mat))

    for sign in (-1, 1):  # ear loops: half ellipses from the corners towards the back
        points = []
        for k in range(9):
            a = -math.pi / 2 + math.pi * k / 8
            points.append((sign * (HALF_W + 0.045 * math.cos(a)), 0.16 * math.cos(a) + 0.0, 0.1 * math.sin(a)))
        for k in range(8):
            seg = mk.limb(0.006, 0.006, points[k], points[k + 1], 5)
            mk.uv_swatch(seg, atlas.swatches["elastic"])
            parts.append(mk.add_object(f"loop{sign}{k}", seg, mat, smooth=True))

    mask = mk.join(parts, "mask")
    mk.bake_static([mask])
    mk.export(mk.out_path("mask", "mask.fbx"), animated=False)


main()
