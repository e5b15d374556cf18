"""The book in two forms: book.fbx, a closed book lying flat (the grenade pick-up), and
bookAnimated.fbx, the thrown grenade standing on its edge, spine at -z, whose covers flap in a
one-second loop moved by bones. Both share book_diffuse.png and book_normal.png.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

FPS, CYCLE = 30, 30
LEATHER = tk.hexcolor("#8e2f2a")
GOLD = tk.hexcolor("#e0b64a")


def paint():
    atlas = tk.Atlas(512, 64, seed=51)
    atlas.swatch("leather", LEATHER, "leather")
    atlas.swatch("spine", "#6e2420", "leather")
    atlas.swatch("gold", GOLD, "metal")

    def pages(u, v, i):
        _, _, fine = atlas.noise_at(i)
        line = 0.5 + 0.5 * math.cos(v * 2 * math.pi * 40)
        k = 0.93 + 0.05 * line + 0.02 * fine
        return 0.94 * k, 0.9 * k, 0.78 * k, 0.5 - 0.12 * line

    atlas.block("pages", 4, 0, 2, 2, pages)

    def cover(u, v, i):
        coarse, _, fine = atlas.noise_at(i)
        x, y = abs(u - 0.5), abs(v - 0.5)
        border = 0.40 < max(x / 0.5 * 0.5, y) < 0.42 or 0.37 < max(x, y * 0.5 / 0.5) < 0.375
        cx, cy = (u - 0.5), (v - 0.56)
        r = math.hypot(cx, cy)
        ring = 0.17 < r < 0.2
        cross = (abs(cx) < 0.045 and abs(cy) < 0.13) or (abs(cy) < 0.045 and abs(cx) < 0.13)
        title = 0.16 < v < 0.2 and x < 0.28 or 0.23 < v < 0.25 and x < 0.2
        if border or ring or cross or title:
            k = 0.92 + 0.1 * coarse
            return GOLD[0] * k, GOLD[1] * k, GOLD[2] * k, 0.62
        k = 0.92 + 0.12 * coarse + 0.04 * fine
        return LEATHER[0] * k, LEATHER[1] * k, LEATHER[2] * k, 0.5 + 0.2 * fine
    atlas.block("cover", 0, 2, 4, 4, cover)
    diffuse, normal = mk.out_path("book", "book_diffuse.png"), mk.out_path("book", "book_normal.png")
    atlas.save(diffuse, normal, strength=2.0)
    return atlas, diffuse, normal


def build(atlas, mat, width, height, thick, place):
    """Book in its own frame (x across from the spine, y along the spine, z through the covers),
    then placed by the matrix `place`. Returns the parts with their bones."""
    board = 0.018
    parts = []

    def part(name, bm, swatch, bone, top_block=None):
        mk.bevel(bm, 0.006, 1)
        uv = bm.loops.layers.uv.verify()
        for f in bm.faces:
            if top_block and f.normal.z > 0.9:
                mk.uv_swatch_face(f, uv, atlas.swatches[top_block])
            else:
                mk.uv_swatch_face(f, uv, atlas.swatches[swatch])
        mk.transform(bm, place)
        parts.append(mk.add_object(name, bm, mat, group=bone))

    part("back", mk.box(width + 0.01, height + 0.02, board, (width / 2, 0, -thick / 2 + board / 2)), "leather",
         "cover.back")
    part("front", mk.box(width + 0.01, height + 0.02, board, (width / 2, 0, thick / 2 - board / 2)), "leather",
         "cover.front", top_block="cover")
    part("spine", mk.box(0.03, height + 0.02, thick, (0.012, 0, 0)), "spine", "book")
    for k, z in enumerate((-0.3, 0.3)):
        part(f"band{k}", mk.box(0.034, 0.02, thick * 0.9, (0.012, z * height, 0)), "gold", "book")
    part("pages", mk.box(width - 0.02, height - 0.01, thick - 2 * board, (width / 2 - 0.005, 0, 0)), "pages", "book")
    return parts


def make(atlas, diffuse, normal, name, size, place, animated):
    mk.reset(FPS)
    mat = mk.material("book", diffuse, normal, roughness=0.55)
    width, height, thick = size
    parts = build(atlas, mat, width, height, thick, place)
    book = mk.join(parts, name)
    if not animated:
        for g in list(book.vertex_groups):
            book.vertex_groups.remove(g)
        mk.bake_static([book])
        mk.export(mk.out_path("book", name + ".fbx"), animated=False)
        return
    hinge_front = place @ Vector((0, 0, thick / 2))
    hinge_back = place @ Vector((0, 0, -thick / 2))
    across = (place.to_3x3() @ Vector((1, 0, 0))).normalized()
    along = (place.to_3x3() @ Vector((0, 1, 0))).normalized()
    arm = mk.armature(name + "_rig", [
        ("book", place @ Vector((0, -height / 2, 0)), place @ Vector((0, height / 2, 0)), None),
        ("cover.front", hinge_front, hinge_front + across * width, "book"),
        ("cover.back", hinge_back, hinge_back + across * width, "book"),
    ])
    mk.skin(book, arm)
    for f in range(0, CYCLE + 1, 2):
        t = f / CYCLE
        opening = 8 + 62 * (0.5 - 0.5 * math.cos(4 * math.pi * t))  # two flaps per second
        mk.key_turn(arm, f, "book", along, 0)
        mk.key_turn(arm, f, "cover.front", -along, opening)
        mk.key_turn(arm, f, "cover.back", along, opening)
    mk.bake_rigged(arm)
    mk.export(mk.out_path("book", name + ".fbx"), animated=True, frame_start=0, frame_end=CYCLE)


def main():
    atlas, diffuse, normal = paint()
    # Lying flat: spine along Blender y on the -x side; thickness up.
    flat = Matrix.Translation((-0.3, 0, 0))
    make(atlas, diffuse, normal, "book", (0.6, 0.78, 0.15), flat, animated=False)
    # On its edge: thickness along x (the throw), height up, spine at Blender +y (the game's -z).
    edge = Matrix(((0, 0, -1, 0), (-1, 0, 0, 0.25), (0, 1, 0, 0), (0, 0, 0, 1)))
    make(atlas, diffuse, normal, "bookAnimated", (0.49, 0.78, 0.1), edge, animated=True)


main()
