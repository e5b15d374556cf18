"""Renders every exported model (read back from its FBX, as the game would) into one contact sheet.

Run: blender -b -P contact_sheet.py -- OUTPUT.png [name ...]
Each tile is rendered with Cycles on the CPU and the tiles are joined with ImageMagick's montage.
"""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy  # noqa: E402
import modelkit as mk  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

TILE = 256
# name, file, frame to pose at, view direction (from the model towards the camera, game frame), zoom
SHOTS = [
    ("man", "human/man.fbx", 8, (0.8, 0.35, 1.0), 1.0),
    ("woman", "human/woman.fbx", 23, (0.8, 0.35, 1.0), 1.0),
    ("floor (platform box)", "floor/floor.fbx", 0, (1.0, 0.8, 1.3), 1.0),
    ("world", "world/world.fbx", 0, (0.25, 1.0, 0.45), 0.8),
    ("world (ground level)", "world/world.fbx", 0, None, 1.0),
    ("tree", "tree/tree.fbx", 0, (1.0, 0.4, 1.0), 1.0),
    ("crossbow (loaded, 1 s)", "crossbow/crossbow.fbx", 30, (1.0, 0.7, 0.6), 1.0),
    ("crossbow (shot, 0 s)", "crossbow/crossbow.fbx", 0, (1.0, 0.7, 0.6), 1.0),
    ("syringe white", "syringe/syringe_white.fbx", 0, (1.0, 0.5, 0.3), 1.0),
    ("syringe orange", "syringe/syringe_orange.fbx", 0, (1.0, 0.5, 0.3), 1.0),
    ("syringe blue", "syringe/syringe_blue.fbx", 0, (1.0, 0.5, 0.3), 1.0),
    ("book", "book/book.fbx", 0, (0.7, 0.9, 1.0), 1.0),
    ("bookAnimated", "book/bookAnimated.fbx", 8, (1.0, 0.5, 0.6), 1.0),
    ("semmel", "semmel/semmel.fbx", 0, (0.6, 0.9, 1.0), 1.0),
    ("laptop (as carried)", "laptop/laptop.fbx", 0, (-1.0, 0.8, 0.35), 1.0),
    ("mask", "mask/mask.fbx", 0, (0.6, 0.3, 1.0), 1.0),
]

UPRIGHT = Matrix.Rotation(math.pi / 2, 4, "X")  # game y up -> Blender z up


def game_to_blender(v):
    return UPRIGHT @ Vector(v)


def setup_scene():
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 24
    scene.cycles.use_denoising = False
    scene.render.resolution_x = TILE
    scene.render.resolution_y = TILE
    scene.render.film_transparent = False
    scene.view_settings.view_transform = "Standard"
    world = bpy.data.worlds.new("sky")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.62, 0.72, 0.85, 1.0)
    bg.inputs["Strength"].default_value = 0.8
    scene.world = world
    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
    sun.data.energy = 3.5
    sun.data.angle = math.radians(8)
    sun.rotation_euler = (math.radians(40), math.radians(15), math.radians(-35))
    scene.collection.objects.link(sun)
    return scene


def add_ground(scene, z):
    bpy.ops.mesh.primitive_plane_add(size=2000, location=(0, 0, z))
    ground = bpy.context.active_object
    mat = bpy.data.materials.new("ground")
    mat.use_nodes = True
    mat.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.28, 0.42, 0.2, 1)
    ground.data.materials.append(mat)


def shoot(name, rel, frame, view, zoom, out):
    mk.reset()
    scene = setup_scene()
    bpy.ops.import_scene.fbx(filepath=os.path.join(mk.MODELS, rel))
    imported = [o for o in scene.objects if o.type in {"MESH", "ARMATURE"}]
    for obj in imported:  # the importer keys the armature object too: keep only the bone curves
        action = obj.animation_data.action if obj.animation_data else None
        if action:
            for fc in [fc for fc in action.fcurves if not fc.data_path.startswith("pose.")]:
                action.fcurves.remove(fc)
    scene.frame_set(frame)
    for obj in imported:
        if obj.parent is None:
            obj.matrix_world = UPRIGHT @ obj.matrix_world
    lo, hi = mk.world_bounds(imported)
    centre, size = (lo + hi) / 2, hi - lo
    cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
    scene.collection.objects.link(cam)
    scene.camera = cam
    if view is None:  # the level as a player sees it from the green, looking at the north-west houses
        add_ground(scene, 0.0)
        cam.data.lens = 20
        cam.location = game_to_blender((-45, 3.0, 88))
        direction = game_to_blender((-0.6, -0.06, 0.8))
    else:
        if name.startswith("world"):
            add_ground(scene, 0.0)
        cam.data.type = "ORTHO"
        cam.data.ortho_scale = max(size) * 1.25 * zoom
        direction = -game_to_blender(view).normalized()
        cam.location = centre - direction * (max(size) * 3 + 5)
        cam.data.clip_end = max(size) * 10 + 100
    cam.rotation_euler = direction.to_track_quat("-Z", "Y").to_euler()
    scene.render.filepath = out
    bpy.ops.render.render(write_still=True)


def main():
    args = mk.script_args()
    output = args[0]
    wanted = set(args[1:])
    tiles = []
    with tempfile.TemporaryDirectory() as tmp:
        for k, (name, rel, frame, view, zoom) in enumerate(SHOTS):
            if wanted and name.split(" ")[0] not in wanted:
                continue
            if not os.path.exists(os.path.join(mk.MODELS, rel)):
                print("missing", rel)
                continue
            tile = os.path.join(tmp, f"{k:02d}.png")
            shoot(name, rel, frame, view, zoom, tile)
            tiles.append((name, tile))
        cmd = ["montage"]
        for name, tile in tiles:
            cmd += ["-label", name, tile]
        cmd += ["-tile", "6x", "-geometry", f"{TILE}x{TILE}+4+4", "-background", "#20242a",
                "-fill", "#e8e8e8", "-font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "-pointsize", "15",
                "-strip", output]
        subprocess.run(cmd, check=True)
        # a 256-colour palette keeps the committed sheet well under 1 MB
        subprocess.run(["/usr/bin/convert", output, "-dither", "None", "-colors", "256", "-strip", output], check=True)
    print("wrote", output)


main()
