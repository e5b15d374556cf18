"""The player's crossbow, about 2.5 units long, pointing along -z with the origin at the grip.

Animation 0 is the reload, 1.2 s long: at 0 s the string has just been released (it snaps forward
and shivers), by 0.8 s it is drawn back to the latch, and a syringe bolt slides into the groove so
that from 1.0 s on the bow is drawn and loaded. The game sets the time between 0 and 1 s itself.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

FPS, END = 30, 36  # 1.2 s
NOCK_REST, NOCK_DRAWN = 1.34, 0.3  # string centre along Blender +y (the game's -z)
TIP_L = Vector((1.0, 1.3, 0.3))


def paint():
    atlas = tk.Atlas(512, 64, seed=91)
    for name, colour, kind in (("wood", "#8d5a30", "wood"), ("wood_dark", "#6a4022", "wood"),
                               ("metal", "#9aa2ab", "metal"), ("metal_dark", "#50565e", "metal"),
                               ("grip", "#2b2a2a", "leather"), ("string", "#ece3c6", "cloth"),
                               ("shaft", "#e4e7e8", "smooth"), ("vaccine", "#38b7a6", "smooth"),
                               ("fletch", "#d9483b", "cloth"), ("limb", "#33383f", "smooth")):
        atlas.swatch(name, colour, kind)
    diffuse, normal = mk.out_path("crossbow", "crossbow_diffuse.png"), mk.out_path("crossbow", "crossbow_normal.png")
    atlas.save(diffuse, normal, strength=1.5)
    return atlas, diffuse, normal


def build(atlas, mat):
    parts = []

    def part(name, bm, swatch, bone="stock", smooth=False, bevel=0.0, weights=None):
        if bevel:
            mk.bevel(bm, bevel, 1)
        mk.uv_swatch(bm, atlas.swatches[swatch])
        parts.append(mk.add_object(name, bm, mat, smooth=smooth, group=None if weights else bone, weights=weights))

    # stock, butt and grip (the grip's centre is the origin)
    part("beam", mk.box(0.17, 2.2, 0.15, (0, 0.25, 0.25)), "wood", bevel=0.03)
    butt = mk.box(0.19, 0.62, 0.34, (0, -0.56, 0.2))
    mk.taper(butt, 1, (1.0, 1.0), (0.85, 0.55), axes=(0, 2))
    part("butt", butt, "wood_dark", bevel=0.04)
    grip = mk.transform(mk.box(0.13, 0.15, 0.42), Matrix.Rotation(math.radians(-18), 4, "X"))
    part("grip", grip, "grip", bevel=0.03)
    part("guard", mk.box(0.05, 0.3, 0.03, (0, 0.22, 0.02)), "metal_dark")
    part("trigger", mk.transform(mk.box(0.03, 0.04, 0.12, (0, 0.12, 0.1)), Matrix()), "metal")
    part("rail", mk.box(0.07, 1.3, 0.03, (0, 0.85, 0.34)), "metal")
    part("latch", mk.box(0.13, 0.1, 0.09, (0, 0.24, 0.37)), "metal_dark", bevel=0.015)
    # a small scope on two mounts
    part("scope", mk.cylinder(0.055, 0.065, 0.55, 10, (0, 0.05, 0.52), "y"), "metal_dark", smooth=True)
    for y in (-0.1, 0.2):
        part(f"mount{y}", mk.box(0.05, 0.05, 0.15, (0, y, 0.42)), "metal")
    # the prod: a metal riser with two flexing limbs, and a stirrup in front
    part("riser", mk.box(0.26, 0.18, 0.2, (0, 1.45, 0.28)), "metal", bevel=0.03)
    for side, sign in (("L", 1), ("R", -1)):
        tip = Vector((sign * TIP_L.x, TIP_L.y, TIP_L.z))
        limb = mk.limb(0.06, 0.03, (sign * 0.1, 1.47, 0.29), tip, 6)
        mk.transform(limb, Matrix.Translation(tip) @ Matrix.Diagonal((1, 1, 0.6, 1)).to_4x4() @ Matrix.Translation(-tip))
        part("limb" + side, limb, "limb", bone="limb." + side, smooth=True)
        part("cap" + side, mk.box(0.06, 0.06, 0.06, tip), "metal_dark", bone="limb." + side)

        def string_weights(co, side=side):
            return {"string": 1.0} if abs(co.x) < 0.5 else {"limb." + side: 1.0}
        part("string" + side, mk.limb(0.014, 0.014, tip, (0, NOCK_REST, 0.3), 4), "string",
             weights=string_weights)
    part("stirrup_front", mk.box(0.34, 0.05, 0.05, (0, 1.72, 0.15)), "metal_dark")
    for sign in (-1, 1):
        part(f"stirrup{sign}", mk.box(0.05, 0.2, 0.05, (sign * 0.15, 1.62, 0.2)), "metal_dark")
    # the bolt: a small vaccine syringe with fletching
    part("shaft", mk.cylinder(0.028, 0.028, 1.1, 8, (0, 0.87, 0.39), "y"), "shaft", bone="bolt", smooth=True)
    part("ampoule", mk.cylinder(0.05, 0.05, 0.28, 8, (0, 1.3, 0.39), "y"), "vaccine", bone="bolt", smooth=True)
    part("needle", mk.cylinder(0.02, 0.002, 0.2, 6, (0, 1.54, 0.39), "y"), "metal", bone="bolt", smooth=True)
    for k, turn in enumerate((0, 90)):
        fin = mk.transform(mk.box(0.01, 0.2, 0.11, (0, 0, 0)),
                           Matrix.Translation((0, 0.42, 0.39)) @ Matrix.Rotation(math.radians(turn), 4, "Y"))
        part(f"fletch{k}", fin, "fletch", bone="bolt")
    return mk.join(parts, "crossbow")


def animate(arm):
    along = Vector((0, 1, 0))
    up = Vector((0, 0, 1))

    def pose(frame, draw, flex, bolt_in, bolt_scale):
        mk.key_turn(arm, frame, "stock", up, 0)
        mk.key_turn(arm, frame, "limb.L", up, -flex)
        mk.key_turn(arm, frame, "limb.R", up, flex)
        mk.key_turn(arm, frame, "string", up, 0, loc=along * (NOCK_DRAWN - NOCK_REST) * draw)
        mk.key_turn(arm, frame, "bolt", up, 0, loc=(0, -0.35 * (1 - bolt_in), -0.12 * (1 - bolt_in)),
                    scale=bolt_scale)

    hidden = 0.001
    pose(0, 0.0, 0.0, 0.0, hidden)      # just released
    pose(2, -0.05, -1.0, 0.0, hidden)   # the string overshoots and shivers
    pose(4, 0.03, 0.5, 0.0, hidden)
    pose(6, 0.0, 0.0, 0.0, hidden)
    pose(9, 0.0, 0.0, 0.0, hidden)
    pose(24, 1.0, 9.0, 0.0, hidden)     # drawn back to the latch
    pose(25, 1.0, 9.0, 0.0, 0.3)        # the bolt slides in from behind
    pose(29, 1.0, 9.0, 1.0, 1.0)
    pose(30, 1.0, 9.0, 1.0, 1.0)        # 1.0 s: drawn and loaded
    pose(END, 1.0, 9.0, 1.0, 1.0)


def main():
    mk.reset(FPS)
    atlas, diffuse, normal = paint()
    mat = mk.material("crossbow", diffuse, normal, roughness=0.4, metallic=0.1)
    body = build(atlas, mat)
    arm = mk.armature("crossbow_rig", [
        ("stock", (0, -0.5, 0.25), (0, 0.5, 0.25), None),
        ("limb.L", (0.1, 1.47, 0.29), tuple(TIP_L), "stock"),
        ("limb.R", (-0.1, 1.47, 0.29), (-TIP_L.x, TIP_L.y, TIP_L.z), "stock"),
        ("string", (0, NOCK_REST, 0.3), (0, NOCK_REST - 0.2, 0.3), "stock"),
        ("bolt", (0, 0.3, 0.39), (0, 1.6, 0.39), "stock"),
    ])
    mk.skin(body, arm)
    animate(arm)
    for fc in arm.animation_data.action.fcurves:  # hold the bolt hidden, then snap: no easing through the keys
        for kp in fc.keyframe_points:
            kp.interpolation = "LINEAR"
    mk.bake_rigged(arm)
    mk.export(mk.out_path("crossbow", "crossbow.fbx"), animated=True, frame_start=0, frame_end=END)


main()
