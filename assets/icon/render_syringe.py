"""Renders the game's blue syringe (read back from its FBX, as the game loads it) lying on the
diagonal, needle up and to the right, on a transparent background: the subject of the icon.

Run: blender -b --factory-startup -P render_syringe.py -- OUTPUT.png SIZE
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "models"))
import bpy  # noqa: E402
import modelkit as mk  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

UPRIGHT = Matrix.Rotation(math.pi / 2, 4, "X")  # game y up -> Blender z up


def needle_end(objects, axis):
    """+1 or -1: the end of the long axis where the mesh has the fewer vertices, the needle."""
    lo, hi = mk.world_bounds(objects)
    span = hi[axis] - lo[axis]
    near_lo = near_hi = 0
    for p in mk.world_vertices(objects):
        near_lo += p[axis] < lo[axis] + 0.1 * span
        near_hi += p[axis] > hi[axis] - 0.1 * span
    return -1.0 if near_lo < near_hi else 1.0


def main():
    output, size = mk.script_args()[0], int(mk.script_args()[1])
    scene = mk.reset()
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 64
    scene.cycles.use_denoising = False
    scene.render.resolution_x = scene.render.resolution_y = size
    scene.render.film_transparent = True
    scene.view_settings.view_transform = "Standard"

    world = bpy.data.worlds.new("sky")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.62, 0.72, 0.85, 1.0)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.9
    scene.world = world
    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
    sun.data.energy = 3.5
    sun.data.angle = math.radians(8)
    sun.rotation_euler = (math.radians(50), math.radians(-20), math.radians(-30))
    scene.collection.objects.link(sun)

    bpy.ops.import_scene.fbx(filepath=os.path.join(mk.MODELS, "syringe", "syringe_blue.fbx"))
    parts = [o for o in scene.objects if o.type == "MESH"]
    for obj in parts:
        if obj.parent is None:
            obj.matrix_world = UPRIGHT @ obj.matrix_world
    bpy.context.view_layer.update()

    # Lay the long axis on the picture's diagonal (Blender x right, z up, seen from -y), needle
    # up and to the right, turned a little about itself so the barrel shows its roundness.
    lo, hi = mk.world_bounds(parts)
    extent = hi - lo
    axis = max(range(3), key=lambda i: extent[i])
    along = Vector((0.0, 0.0, 0.0))
    along[axis] = needle_end(parts, axis)
    turn = along.rotation_difference(Vector((1.0, 0.0, 1.0)).normalized()).to_matrix().to_4x4()
    roll = Matrix.Rotation(math.radians(-25), 4, Vector((1.0, 0.0, 1.0)).normalized())
    centre = (lo + hi) / 2
    move = Matrix.Translation(-centre)
    for obj in parts:
        if obj.parent is None:
            obj.matrix_world = roll @ turn @ move @ obj.matrix_world
    bpy.context.view_layer.update()

    lo, hi = mk.world_bounds(parts)
    cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
    scene.collection.objects.link(cam)
    scene.camera = cam
    cam.data.type = "ORTHO"
    cam.data.ortho_scale = max(hi.x - lo.x, hi.z - lo.z) * 1.08
    cam.location = ((lo.x + hi.x) / 2, lo.y - 10.0, (lo.z + hi.z) / 2)
    cam.rotation_euler = (math.radians(90), 0.0, 0.0)  # looks along +y, z up
    cam.data.clip_end = 100.0

    scene.render.filepath = output
    bpy.ops.render.render(write_still=True)
    print("wrote", output)


main()
