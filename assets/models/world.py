"""The level: a village green fenced in on the ground slabs, with houses along its edges, dry-stone
walls and rock clusters, and open meadow between the spawn points, the trees and the platform.

The game draws it at (0, -1, 0), so model y = 0 is the top of the ground slabs, and model x/z are
world x/z. Its triangles are also the static collision mesh: every piece is a closed solid with
outward faces, nothing lies on the ground plane itself, and the one mesh named "fence" (which the
game makes four times as tall for collision) closes the whole level in.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bmesh  # noqa: E402
import bpy  # noqa: E402
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

# Everything below is in world coordinates (x, z) on the ground; Blender's frame is (x, -z, up).
FENCE_X = (-115.0, 195.0)
FENCE_Z = (-246.0, 196.0)
STOREY = 3.5

KEEP_CLEAR = [  # (x, z, half size) of places that must stay free, with room to move around them
    (-40, -21, 8), (74, 21, 8), (102, -178, 8), (49, -210, 8),                # enemy spawns
    (24, -115, 6), (53, -106, 6), (68, -27, 6), (5, -20, 6), (0, 3, 10),      # items, player start
    (50, -170, 26),                                                           # platform and ramps
    (50, -20, 5), (67, -68, 5), (70, -120, 5), (-5, -84, 5), (-36, -52, 5), (10, 150, 5),
    (-5, -240, 5), (-60, -187, 5), (97, -206, 5), (131, -198, 5), (-40, -131, 5),  # trees
]

# (x, z, width along x, depth along z, storeys)
HOUSES = [
    (-88, 120, 12, 9, 2), (-58, 168, 10, 8, 1), (-20, 176, 14, 9, 2), (45, 172, 11, 8, 1),
    (95, 165, 12, 10, 2), (150, 170, 10, 9, 1), (172, 100, 9, 12, 2), (174, 25, 9, 11, 1),
    (172, -70, 10, 14, 2), (-97, 40, 10, 12, 1), (-97, -60, 9, 12, 2), (-97, -150, 10, 10, 1),
    (150, -232, 14, 9, 1), (10, 95, 12, 9, 2), (120, 62, 10, 8, 1), (-80, -225, 11, 9, 1),
]
# stone walls: (x0, z0, x1, z1). The enemies chase in straight lines, so a wall inside the field
# between the spawn points and the player would trap them: walls stay at the edges.
WALLS = [(-45, 60, -12, 60), (60, 105, 98, 105), (132, -95, 132, -140), (-72, -112, -72, -80),
         (-35, -205, -5, -205), (108, -22, 140, -22), (150, 130, 150, 110), (-50, 95, -50, 130)]
# rock clusters: (x, z, size)
ROCKS = [(30, 60, 2.5), (-62, -5, 2.0), (120, -100, 3.0), (-20, -160, 2.2), (92, -92, 1.8),
         (155, -160, 2.8), (-100, -235, 3.0), (182, -238, 3.2), (183, 185, 3.0), (-104, 186, 3.0),
         (-15, -228, 2.0), (140, 20, 2.2), (60, 60, 1.6), (-75, 70, 2.4), (100, -45, 1.5), (20, 130, 1.8),
         (-20, 30, 2.0), (-60, -90, 2.2), (110, -130, 2.0), (0, -185, 2.4), (85, -238, 2.5),
         (-80, -160, 2.0)]


def b(x, z, y=0.0):
    return Vector((x, -z, y))


# ---------------------------------------------------------------- textures

def paint_all():
    out = {}

    def save(name, canvas, strength):
        diffuse = mk.out_path("world", f"{name}_diffuse.png")
        normal = mk.out_path("world", f"{name}_normal.png")
        canvas.save(diffuse, normal, strength)
        out[name] = (diffuse, normal)

    plaster, frame, glass = tk.hexcolor("#eadfc6"), tk.hexcolor("#f4f2ec"), tk.hexcolor("#2f4a66")
    shutter, base = tk.hexcolor("#4f7f5a"), tk.hexcolor("#a59a8a")
    size = 512

    def facade(x, y, i, n):
        u, v = x / size, 1 - y / size
        coarse, mid, fine = n
        k = 0.95 + 0.1 * coarse + 0.03 * fine
        if v < 0.08:  # plinth
            return base[0] * k, base[1] * k, base[2] * k, 0.45 + 0.1 * mid
        in_window = 0.34 < u < 0.66 and 0.32 < v < 0.82
        in_frame = 0.31 < u < 0.69 and 0.29 < v < 0.85
        if in_window:
            bar = abs(u - 0.5) < 0.008 or abs(v - 0.6) < 0.01
            if bar:
                return frame[0], frame[1], frame[2], 0.55
            sheen = 0.18 * max(0.0, 1 - abs((u - 0.34) - (v - 0.32)) * 8)
            return glass[0] + sheen, glass[1] + sheen, glass[2] + sheen, 0.3
        if in_frame:
            return frame[0] * k, frame[1] * k, frame[2] * k, 0.62
        if (0.2 < u < 0.3 or 0.7 < u < 0.8) and 0.29 < v < 0.85:
            slat = 0.9 + 0.1 * math.sin(v * size * 0.8)
            return shutter[0] * slat, shutter[1] * slat, shutter[2] * slat, 0.6 + 0.05 * slat
        if 0.29 < u < 0.71 and 0.25 < v < 0.29:  # sill
            return frame[0] * 0.9, frame[1] * 0.9, frame[2] * 0.9, 0.65
        return plaster[0] * k, plaster[1] * k, plaster[2] * k, 0.5 + 0.12 * fine + 0.1 * mid

    save("facade", tk.tile_texture(size, 101, facade), 2.0)

    clay = tk.hexcolor("#b4532f")

    def roof(x, y, i, n):
        coarse, mid, fine = n
        rows = 8
        row = int(y / size * rows)
        fy = (y / size * rows) % 1.0
        shift = 0.5 * (row % 2)
        fx = (x / size * 6 + shift) % 1.0
        edge = 0.5 * (1 - math.cos(fx * 2 * math.pi))  # rounded tile profile
        k = (0.8 + 0.25 * edge) * (0.95 + 0.15 * coarse) * (0.85 + 0.15 * fy)
        tone = 0.9 + 0.2 * ((hash((row, int(x / size * 6 + shift))) % 7) / 7.0)
        return clay[0] * k * tone, clay[1] * k * tone, clay[2] * k, 0.3 + 0.3 * edge + 0.3 * fy

    save("roof", tk.tile_texture(size, 111, roof), 3.0)

    stone_rand = tk.rng(7)
    courses = []
    y = 0
    while y < size:
        h = stone_rand.choice((48, 56, 64))
        h = min(h, size - y)
        xs, x = [], stone_rand.randrange(0, 40)
        while x < size + 40:
            xs.append(x)
            x += stone_rand.randrange(50, 110)
        courses.append((y, y + h, xs, [stone_rand.uniform(0.8, 1.15) for _ in xs]))
        y += h
    grey = tk.hexcolor("#9b968c")

    def stone(x, y, i, n):
        coarse, mid, fine = n
        for y0, y1, xs, tones in courses:
            if y0 <= y < y1:
                break
        k = 0
        while k + 1 < len(xs) and xs[k + 1] <= x:
            k += 1
        x0 = xs[k] if x >= xs[0] else xs[-1] - size
        x1 = xs[k + 1] if k + 1 < len(xs) and x >= xs[0] else xs[0]
        d = min(x - x0, x1 - x, y - y0, y1 - 1 - y) if x1 > x0 else 0
        mortar = d < 4
        if mortar:
            return 0.55, 0.53, 0.5, 0.1
        bulge = min(1.0, d / 14.0)
        t = tones[k % len(tones)] * (0.9 + 0.2 * coarse + 0.06 * fine)
        return grey[0] * t, grey[1] * t, grey[2] * t * 0.97, 0.3 + 0.5 * bulge + 0.1 * fine

    save("stone", tk.tile_texture(size, 121, stone), 2.5)

    rock_base, lichen = tk.hexcolor("#8e8a82"), tk.hexcolor("#9aa35a")

    def rock(x, y, i, n):
        coarse, mid, fine = n
        c = tk.mix(rock_base, lichen, tk.smoothstep(0.18, 0.3, coarse) * 0.7)
        k = 0.88 + 0.25 * mid + 0.1 * fine
        return c[0] * k, c[1] * k, c[2] * k, 0.5 + 0.5 * mid + 0.2 * fine

    save("rock", tk.tile_texture(size, 131, rock), 2.0)

    timber = tk.hexcolor("#8a6544")

    def wood(x, y, i, n):
        coarse, mid, fine = n
        board = int(x / size * 8)
        fx = (x / size * 8) % 1.0
        gap = fx < 0.06
        grain = math.sin(y * 0.15 + 9 * coarse + board * 1.7)
        tone = 0.85 + 0.25 * ((board * 37) % 5) / 5.0
        k = tone * (0.92 + 0.08 * grain + 0.05 * fine)
        if gap:
            return timber[0] * 0.35, timber[1] * 0.35, timber[2] * 0.35, 0.1
        return timber[0] * k, timber[1] * k, timber[2] * k, 0.55 + 0.05 * grain

    save("wood", tk.tile_texture(size, 141, wood), 2.0)
    return out


# ---------------------------------------------------------------- pieces (closed solids)

def house(x, z, w, d, storeys, mats):
    """Walls, gable ends and a tiled roof, built with the ridge along local x, then turned so the
    ridge runs along the longer side."""
    w, d = w * 1.2, d * 1.2
    turn = d > w
    if turn:
        w, d = d, w
    height = STOREY * storeys
    rise = 0.42 * d
    pieces = []
    walls = mk.box(w, d, height, (0, 0, height / 2))
    mk.uv_world(walls, 4.0, STOREY, offset=(w / 2, 0, 0))
    pieces.append((walls, mats["facade"]))
    gable = mk.box(w, d, 1.0)
    # squash the box into a prism: its top edge becomes the ridge
    for v in gable.verts:
        v.co.z = height if v.co.z < 0 else height + rise
        if v.co.z > height:
            v.co.y = 0.0
    bmesh.ops.remove_doubles(gable, verts=gable.verts, dist=1e-4)
    mk.uv_world(gable, 1.2, 1.5)
    pieces.append((gable, mats["timber"]))
    slope = math.atan2(rise, d / 2)
    length = math.hypot(rise, d / 2) + 0.6
    for sign in (-1, 1):
        slab = mk.box(w + 0.8, length, 0.18, (0, 0, 0))
        mk.uv_world(slab, 2.0)
        place = (Matrix.Translation((0, sign * (d / 4 + 0.15 * math.cos(slope)), height + rise / 2 + 0.05))
                 @ Matrix.Rotation(sign * -slope, 4, "X"))
        mk.transform(slab, place)
        pieces.append((slab, mats["roof"]))
    chimney = mk.box(0.9, 0.9, rise + 1.2, (w / 4, d / 5, height + (rise + 1.2) / 2))
    mk.uv_world(chimney, 2.0)
    pieces.append((chimney, mats["stone"]))
    # a door on each long side (one of them faces the green)
    for sign in (-1, 1):
        door = mk.box(1.3, 0.16, 2.3, (-w / 6, sign * (d / 2 + 0.06), 1.15))
        mk.uv_world(door, 1.3, 2.3, offset=(-w / 6 - 0.65, 0, 0))
        pieces.append((door, mats["timber"]))
    place = Matrix.Translation(b(x, z)) @ (Matrix.Rotation(math.pi / 2, 4, "Z") if turn else Matrix())
    for bm, _ in pieces:
        mk.transform(bm, place)
    return pieces


def wall(x0, z0, x1, z1, mats):
    start, end = b(x0, z0), b(x1, z1)
    length = (end - start).length
    bm = mk.box(length + 0.7, 0.7, 1.3, (0, 0, 0.65))
    mk.bevel(bm, 0.12)
    mk.uv_world(bm, 2.0)
    angle = math.atan2((end - start).y, (end - start).x)
    mk.transform(bm, Matrix.Translation((start + end) / 2) @ Matrix.Rotation(angle, 4, "Z"))
    return [(bm, mats["stone"])]


def rocks(x, z, size, seed, mats):
    rand = tk.rng(seed)
    pieces = []
    for k in range(rand.randint(2, 4)):
        s = size * rand.uniform(0.5, 1.0) if k else size
        at = b(x + rand.uniform(-1.2, 1.2) * size * (k > 0), z + rand.uniform(-1.2, 1.2) * size * (k > 0))
        bm = mk.ico(s, 1, (0, 0, 0), (rand.uniform(0.9, 1.4), rand.uniform(0.8, 1.2), rand.uniform(0.55, 0.8)))
        for v in bm.verts:
            v.co += Vector((rand.uniform(-0.15, 0.15) * s, rand.uniform(-0.15, 0.15) * s, rand.uniform(-0.1, 0.1) * s))
        mk.transform(bm, Matrix.Translation(at + Vector((0, 0, s * 0.25))) @ Matrix.Rotation(rand.uniform(0, 6.3), 4, "Z"))
        for v in bm.verts:  # sit on the ground: nothing below y = 0
            v.co.z = max(v.co.z, 0.0)
        bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-3)
        bm.normal_update()
        mk.uv_world(bm, 3.0)
        pieces.append((bm, mats["rock"]))
    return pieces


def fence(mats):
    """Board panels on all four sides with posts every 10 m and two rails inside: one mesh."""
    (x0, x1), (z0, z1) = FENCE_X, FENCE_Z
    height = 1.5
    pieces = []
    sides = [((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))]
    for (ax, az), (bx, bz) in sides:
        start, end = b(ax, az), b(bx, bz)
        d = end - start
        length = d.length
        angle = math.atan2(d.y, d.x)
        inward = Vector((-d.y, d.x, 0)).normalized()
        # the board panel and the rails, in the side's own frame (x along it, y inwards)
        panel = mk.box(length + 0.1, 0.1, height, (length / 2, 0, height / 2))
        mk.uv_world(panel, 1.2, height)
        parts = [panel]
        for y in (0.35, 1.2):
            rail = mk.box(length, 0.1, 0.14, (length / 2, 0.1, y))
            mk.uv_world(rail, 1.2, 1.5)
            parts.append(rail)
        posts = int(length // 10)
        for k in range(posts + 1):
            post = mk.box(0.26, 0.26, height + 0.25, (k * length / posts, 0.05, (height + 0.25) / 2))
            mk.uv_world(post, 1.2, 1.5)
            parts.append(post)
        frame = Matrix.Translation(start) @ Matrix.Rotation(angle, 4, "Z")
        if frame.to_3x3() @ Vector((0, 1, 0)) @ inward < 0:
            frame = frame @ Matrix.Diagonal((1, -1, 1, 1)).to_4x4()
        for bm in parts:
            mk.transform(bm, frame)
            if frame.determinant() < 0:  # a mirrored frame turns faces inside out: turn them back
                bmesh.ops.reverse_faces(bm, faces=bm.faces)
            pieces.append((bm, mats["fence"]))
    return pieces


def footprint_clear(pieces, what):
    for bm, _ in pieces:
        xs = [v.co.x for v in bm.verts]
        zs = [-v.co.y for v in bm.verts]
        for cx, cz, half in KEEP_CLEAR:
            if max(xs) > cx - half and min(xs) < cx + half and max(zs) > cz - half and min(zs) < cz + half:
                raise SystemExit(f"{what} covers the keep-clear area at {cx}, {cz}")


def main():
    mk.reset()
    textures = paint_all()
    mats = {name: mk.material(name, *textures[name], roughness=0.85) for name in textures}
    mats["timber"] = mk.material("timber", *textures["wood"], roughness=0.85)
    mats["fence"] = mk.material("fence", *textures["wood"], roughness=0.85)

    groups = {}
    for k, placement in enumerate(HOUSES):
        pieces = house(*placement, mats)
        footprint_clear(pieces, f"house {k}")
        for bm, mat in pieces:
            groups.setdefault(mat.name, []).append(bm)
    for k, placement in enumerate(WALLS):
        pieces = wall(*placement, mats)
        footprint_clear(pieces, f"wall {k}")
        for bm, mat in pieces:
            groups.setdefault(mat.name, []).append(bm)
    for k, (x, z, size) in enumerate(ROCKS):
        pieces = rocks(x, z, size, 300 + k, mats)
        footprint_clear(pieces, f"rocks {k}")
        for bm, mat in pieces:
            groups.setdefault(mat.name, []).append(bm)
    fence_pieces = fence(mats)

    objects = []
    for name, bms in groups.items():
        objs = [mk.add_object(f"{name}{k}", bm, bpy.data.materials[name]) for k, bm in enumerate(bms)]
        objects.append(mk.join(objs, name))
    fence_obj = mk.join([mk.add_object(f"fence{k}", bm, mats["fence"]) for k, (bm, _) in enumerate(fence_pieces)],
                        "fence")
    objects.append(fence_obj)
    mk.bake_static(objects)
    assert fence_obj.data.name == "fence" and len(fence_obj.data.materials) == 1
    triangles = sum(len(p.vertices) - 2 for o in objects for p in o.data.polygons)
    print("world triangles:", triangles)
    mk.export(mk.out_path("world", "world.fbx"), animated=False)


main()
