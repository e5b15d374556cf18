"""The infected man and woman: low-poly people with pale green skin, arms reaching forward and a
shambling one-second walk, skinned to a small armature (at most two weights per vertex).

Both share one palette texture (human_diffuse.png / human_normal.png). They face +z with the origin
at mid-body; the game draws them at scale 1.2 in a 2.8 m capsule, so feet are at y = -1.17 and the
head top at +1.17.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402
import texkit as tk  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

HALF_HEIGHT = 1.17
FPS = 30
CYCLE = 30  # frames: a one-second walk

SWATCHES = [
    ("skin", "#a3b58c", "skin"), ("skin_dark", "#6f7f5e", "skin"), ("eye", "#3a1414", "smooth"),
    ("mouth", "#4a2020", "smooth"), ("hoodie", "#d69a3a", "cloth"), ("jeans", "#3d5d8c", "denim"),
    ("shoe_m", "#4a3a30", "leather"), ("hair_m", "#4f3420", "hair"), ("dress", "#b23c52", "cloth"),
    ("leggings", "#3b3350", "cloth"), ("shoe_w", "#2c2c34", "leather"), ("hair_w", "#7e3a1e", "hair"),
    ("sole", "#d8d0c0", "smooth"), ("stain", "#6b5a3a", "cloth"), ("belt", "#2a2622", "leather"),
    ("collar", "#e8e2d0", "cloth"),
]


def paint_atlas():
    atlas = tk.Atlas(512, 64, seed=11)
    for name, colour, kind in SWATCHES:
        atlas.swatch(name, colour, kind)
    diffuse, normal = mk.out_path("human", "human_diffuse.png"), mk.out_path("human", "human_normal.png")
    atlas.save(diffuse, normal, strength=1.2)
    return atlas, diffuse, normal


def bones_for(shoulder_x, hip_x):
    s, h = shoulder_x, hip_x
    return [
        ("hips", (0, 0, 0.9), (0, 0, 1.0), None),
        ("spine", (0, 0, 0.98), (0, 0, 1.42), "hips"),
        ("head", (0, 0, 1.44), (0, 0, 1.75), "spine"),
        ("upperarm.L", (s, 0, 1.42), (s + 0.02, 0, 1.13), "spine"),
        ("forearm.L", (s + 0.02, 0, 1.13), (s + 0.03, 0, 0.86), "upperarm.L"),
        ("upperarm.R", (-s, 0, 1.42), (-s - 0.02, 0, 1.13), "spine"),
        ("forearm.R", (-s - 0.02, 0, 1.13), (-s - 0.03, 0, 0.86), "upperarm.R"),
        ("thigh.L", (h, 0, 0.92), (h, 0, 0.48), "hips"),
        ("shin.L", (h, 0, 0.48), (h, 0, 0.06), "thigh.L"),
        ("thigh.R", (-h, 0, 0.92), (-h, 0, 0.48), "hips"),
        ("shin.R", (-h, 0, 0.48), (-h, 0, 0.06), "thigh.R"),
    ]


def joint_weights(bone, parent, head_z, tail_z, child=None, blend=0.07):
    """Rigid weights along a limb that blend half-and-half with the neighbour at each joint."""
    def weights(co):
        w = {bone: 1.0}
        if parent and co.z > head_z - blend:
            t = min(1.0, (co.z - (head_z - blend)) / blend)
            w = {bone: 1.0 - 0.5 * t, parent: 0.5 * t}
        elif child and co.z < tail_z + blend:
            t = min(1.0, ((tail_z + blend) - co.z) / blend)
            w = {bone: 1.0 - 0.5 * t, child: 0.5 * t}
        return w
    return weights


def build(figure, atlas, mat):
    """figure: dict of proportions and colours. Returns the list of part objects (design units)."""
    parts = []

    def part(name, bm, swatch, bone=None, smooth=False, bevel=0.0, weights=None):
        if bevel:
            mk.bevel(bm, bevel, 1)
        mk.uv_swatch(bm, atlas.swatches[swatch])
        parts.append(mk.add_object(name, bm, mat, smooth=smooth, group=bone, weights=weights))

    sx, hx = figure["shoulder_x"], figure["hip_x"]
    for side, sign in (("L", 1), ("R", -1)):
        # legs and feet
        part("shoe" + side, mk.box(figure["shoe_w"], 0.27, 0.085, (sign * hx, -0.05, 0.045)),
             figure["shoe"], "shin." + side, bevel=0.02)
        part("sole" + side, mk.box(figure["shoe_w"] + 0.01, 0.28, 0.02, (sign * hx, -0.05, 0.01)), "sole",
             "shin." + side)
        part("shin" + side, mk.limb(figure["knee_r"], 0.05, (sign * hx, 0, 0.5), (sign * hx, 0, 0.07), 8),
             figure["legs"], smooth=True,
             weights=joint_weights("shin." + side, "thigh." + side, 0.48, 0.06))
        part("thigh" + side, mk.limb(figure["thigh_r"], figure["knee_r"], (sign * hx, 0, 0.95), (sign * hx, 0, 0.46), 8),
             figure["legs"], smooth=True,
             weights=joint_weights("thigh." + side, None, 0.92, 0.48, child="shin." + side))
        # arms reach forward in the walk; in the rest pose they hang
        part("upperarm" + side, mk.limb(0.06, 0.05, (sign * sx, 0, 1.44), (sign * (sx + 0.02), 0, 1.12), 8),
             figure["sleeve"], smooth=True,
             weights=joint_weights("upperarm." + side, None, 1.42, 1.13, child="forearm." + side))
        part("forearm" + side, mk.limb(0.05, 0.042, (sign * (sx + 0.02), 0, 1.14), (sign * (sx + 0.03), 0, 0.9), 8),
             figure["forearm"], smooth=True,
             weights=joint_weights("forearm." + side, "upperarm." + side, 1.13, 0.86))
        part("hand" + side, mk.box(0.06, 0.09, 0.12, (sign * (sx + 0.03), -0.01, 0.84)), "skin",
             "forearm." + side, bevel=0.02)
        part("eye" + side, mk.box(0.04, 0.02, 0.022, (sign * 0.043, -0.112, 1.665)), "eye", "head")
        part("socket" + side, mk.box(0.055, 0.02, 0.04, (sign * 0.043, -0.106, 1.662)), "skin_dark", "head")

    # pelvis and torso
    part("pelvis", mk.box(figure["pelvis_w"], 0.22, 0.2, (0, 0, 0.9)), figure["pelvis"], "hips", bevel=0.04)
    part("belt", mk.box(figure["pelvis_w"] + 0.01, 0.23, 0.04, (0, 0, 0.99)), figure["belt"], "hips")
    torso = mk.box(0.4, 0.24, 0.5, (0, 0, 1.21))
    mk.taper(torso, 2, figure["waist"], figure["shoulders"])
    part("torso", torso, figure["top"], "spine", bevel=0.05)
    part("neck", mk.limb(0.052, 0.048, (0, 0, 1.42), (0, 0, 1.55), 8), "skin", "head", smooth=True)
    part("head", mk.sphere(0.105, 0.12, 0.13, (0, -0.005, 1.64), 12, 9), "skin", "head", smooth=True)
    part("nose", mk.box(0.03, 0.04, 0.05, (0, -0.125, 1.625)), "skin", "head", bevel=0.008)
    part("mouth", mk.box(0.06, 0.02, 0.014, (0, -0.108, 1.572)), "mouth", "head")
    part("earL", mk.box(0.02, 0.04, 0.06, (0.105, 0.0, 1.64)), "skin", "head")
    part("earR", mk.box(0.02, 0.04, 0.06, (-0.105, 0.0, 1.64)), "skin", "head")
    for extra in figure["extras"]:
        part(*extra)
    return parts


def walk_pose(frame):
    t = frame / CYCLE
    swing = math.sin(2 * math.pi * t)
    lift_l = max(0.0, math.sin(2 * math.pi * t + 0.6))
    lift_r = max(0.0, -math.sin(2 * math.pi * t + 0.6))
    bob = 0.03 * math.cos(4 * math.pi * t)
    return {
        "hips": {"loc": (0, bob, 0), "rot": (0, 7 * swing, 3 * math.cos(2 * math.pi * t))},
        "spine": {"rot": (12 + 2 * math.cos(4 * math.pi * t), -6 * swing, 0)},
        "head": {"rot": (-8, 4 * swing, 10 + 3 * math.sin(2 * math.pi * t))},
        "thigh.L": {"rot": (-26 * swing - 6, 0, 0)},
        "thigh.R": {"rot": (26 * swing - 6, 0, 0)},
        "shin.L": {"rot": (8 + 40 * lift_l, 0, 0)},
        "shin.R": {"rot": (8 + 40 * lift_r, 0, 0)},
        "upperarm.L": {"rot": (-72 + 8 * swing, 0, -6)},
        "upperarm.R": {"rot": (-72 - 8 * swing, 0, 6)},
        "forearm.L": {"rot": (-12 - 6 * swing, 0, 0)},
        "forearm.R": {"rot": (-12 + 6 * swing, 0, 0)},
    }


def make(name, figure, atlas, mat):
    parts = build(figure, atlas, mat)
    body = mk.join(parts, name)
    # Scale the design (feet at 0) so that feet and head top land on -1.17 and +1.17.
    zs = [v.co.z for v in body.data.vertices]
    lo, hi = min(zs), max(zs)
    s = 2 * HALF_HEIGHT / (hi - lo)
    fit = Matrix.Translation((0, 0, -HALF_HEIGHT)) @ Matrix.Scale(s, 4) @ Matrix.Translation((0, 0, -lo))
    body.data.transform(fit)
    bones = [(b, fit @ Vector(h), fit @ Vector(t), p) for b, h, t, p in bones_for(figure["shoulder_x"], figure["hip_x"])]
    arm = mk.armature(name + "_rig", bones)
    mk.skin(body, arm)
    for f in range(0, CYCLE + 1, 2):
        pose = walk_pose(f)
        for channels in pose.values():
            if "loc" in channels:
                channels["loc"] = tuple(c * s for c in channels["loc"])
        mk.key_pose(arm, f, pose)
    mk.bake_rigged(arm)
    mk.export(mk.out_path("human", name + ".fbx"), animated=True, frame_start=0, frame_end=CYCLE)


MAN = {
    "shoulder_x": 0.25, "hip_x": 0.1, "shoulders": (1.12, 1.0), "waist": (0.88, 0.9), "pelvis_w": 0.36,
    "thigh_r": 0.095, "knee_r": 0.07, "shoe_w": 0.12, "shoe": "shoe_m", "legs": "jeans", "pelvis": "jeans",
    "belt": "belt", "top": "hoodie", "sleeve": "hoodie", "forearm": "hoodie",
    "extras": [
        ("hair", mk.sphere(0.115, 0.13, 0.085, (0, 0.012, 1.715), 10, 7), "hair_m", "head", False),
        ("hairback", mk.box(0.2, 0.06, 0.12, (0, 0.085, 1.66)), "hair_m", "head", False, 0.03),
        ("hood", mk.box(0.28, 0.1, 0.13, (0, 0.13, 1.43)), "hoodie", "spine", False, 0.04),
        ("pocket", mk.box(0.24, 0.02, 0.1, (0, -0.128, 1.05)), "stain", "spine", False, 0.01),
        ("stubble", mk.box(0.12, 0.03, 0.05, (0, -0.1, 1.57)), "skin_dark", "head", False, 0.01),
    ],
}

WOMAN = {
    "shoulder_x": 0.215, "hip_x": 0.095, "shoulders": (0.95, 0.92), "waist": (0.72, 0.82), "pelvis_w": 0.38,
    "thigh_r": 0.085, "knee_r": 0.06, "shoe_w": 0.1, "shoe": "shoe_w", "legs": "leggings", "pelvis": "dress",
    "belt": "dress", "top": "dress", "sleeve": "dress", "forearm": "skin",
    "extras": [
        ("skirt", mk.limb(0.2, 0.3, (0, 0, 1.0), (0, 0, 0.56), 10), "dress", "hips", False),
        ("bust", mk.sphere(0.14, 0.07, 0.07, (0, -0.085, 1.31), 10, 6), "dress", "spine", True),
        ("collar", mk.box(0.2, 0.2, 0.03, (0, 0, 1.45)), "collar", "spine", False, 0.01),
        ("hair", mk.sphere(0.122, 0.138, 0.095, (0, 0.015, 1.71), 12, 8), "hair_w", "head", True),
        ("hairlong", mk.taper(mk.box(0.25, 0.1, 0.42, (0, 0.08, 1.5)), 2, (1.15, 1.0), (1.0, 1.1)),
         "hair_w", "head", False, 0.04),
        ("fringe", mk.box(0.2, 0.04, 0.05, (0, -0.105, 1.735)), "hair_w", "head", False, 0.015),
    ],
}


def main():
    atlas, diffuse, normal = paint_atlas()
    for name, figure in (("man", MAN), ("woman", WOMAN)):
        mk.reset(FPS)
        mat = mk.material("human", diffuse, normal, roughness=0.8)
        make(name, figure, atlas, mat)


main()
