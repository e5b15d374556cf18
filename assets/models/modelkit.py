"""Shared Blender helpers for the model scripts: primitives with bevels and UVs, materials,
rigging, baking the up axis and the one FBX export setting that the game reads correctly.

Models are built in Blender's own frame (z up, front towards -y) and turned at the end so that the
vertices themselves are in the game's frame (y up, front towards +z, metres): the game ignores node
transforms, so nothing may be left on the objects.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
MODELS = os.path.join(REPO, "Resources", "models")


def script_args():
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def out_path(*parts):
    path = os.path.join(MODELS, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def reset(fps=30):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = fps
    scene.render.fps_base = 1.0
    return scene


# ---------------------------------------------------------------- primitives (return a bmesh)

def box(sx, sy, sz, at=(0, 0, 0)):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.transform(bm, matrix=Matrix.Translation(at) @ Matrix.Diagonal((sx, sy, sz, 1)), verts=bm.verts)
    return bm


def cylinder(r1, r2, depth, segments=8, at=(0, 0, 0), axis="z"):
    """A capped (tapered) cylinder from radius r1 at its start to r2 at its end along +axis."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=segments,
                          radius1=r1, radius2=r2, depth=depth)
    turn = {"z": Matrix(), "y": Matrix.Rotation(-math.pi / 2, 4, "X"), "x": Matrix.Rotation(math.pi / 2, 4, "Y")}[axis]
    bmesh.ops.transform(bm, matrix=Matrix.Translation(at) @ turn, verts=bm.verts)
    return bm


def sphere(rx, ry, rz, at=(0, 0, 0), segments=12, rings=8):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=1.0)
    bmesh.ops.transform(bm, matrix=Matrix.Translation(at) @ Matrix.Diagonal((rx, ry, rz, 1)), verts=bm.verts)
    return bm


def ico(radius, subdivisions=1, at=(0, 0, 0), scale=(1, 1, 1)):
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=subdivisions, radius=radius)
    bmesh.ops.transform(bm, matrix=Matrix.Translation(at) @ Matrix.Diagonal((*scale, 1)), verts=bm.verts)
    return bm


def segment(bm_maker, start, end, **kw):
    """Places a primitive built along +z from 0 to its length so that it runs from start to end."""
    start, end = Vector(start), Vector(end)
    d = end - start
    bm = bm_maker(d.length, **kw)
    rot = Vector((0, 0, 1)).rotation_difference(d.normalized()).to_matrix().to_4x4()
    bmesh.ops.transform(bm, matrix=Matrix.Translation(start) @ rot, verts=bm.verts)
    return bm


def limb(r1, r2, start, end, segments=8):
    """A tapered cylinder from start (radius r1) to end (radius r2)."""
    def make(length):
        bm = cylinder(r1, r2, length, segments)
        bmesh.ops.translate(bm, vec=(0, 0, length / 2), verts=bm.verts)
        return bm
    return segment(make, start, end)


def transform(bm, matrix):
    bmesh.ops.transform(bm, matrix=matrix, verts=bm.verts)
    return bm


def taper(bm, axis, lo_scale, hi_scale, axes=(0, 1)):
    """Scales the cross-section linearly along an axis: lo_scale at the minimum, hi_scale at the maximum."""
    values = [v.co[axis] for v in bm.verts]
    lo, hi = min(values), max(values)
    centre = sum((v.co for v in bm.verts), Vector()) / len(bm.verts)
    for v in bm.verts:
        t = (v.co[axis] - lo) / (hi - lo) if hi > lo else 0.0
        s = [lo_scale[k] + (hi_scale[k] - lo_scale[k]) * t for k in range(len(axes))]
        for k, a in enumerate(axes):
            v.co[a] = centre[a] + (v.co[a] - centre[a]) * s[k]
    return bm


def bevel(bm, width, segments=1):
    bmesh.ops.bevel(bm, geom=list(bm.edges) + list(bm.verts), offset=width, segments=segments,
                    affect="EDGES", profile=0.5, clamp_overlap=True)
    return bm


# ---------------------------------------------------------------- UVs

def _face_axes(normal):
    n = [abs(normal.x), abs(normal.y), abs(normal.z)]
    a = n.index(max(n))
    return {0: (1, 2), 1: (0, 2), 2: (0, 1)}[a]


def uv_swatch_face(f, uv, rect):
    """Maps one face, projected along its main axis, onto the whole rectangle (u0, v0, u1, v1)."""
    u0, v0, u1, v1 = rect
    a, b = _face_axes(f.normal)
    pts = [(l.vert.co[a], l.vert.co[b]) for l in f.loops]
    lo_a, hi_a = min(p[0] for p in pts), max(p[0] for p in pts)
    lo_b, hi_b = min(p[1] for p in pts), max(p[1] for p in pts)
    sa, sb = max(hi_a - lo_a, 1e-6), max(hi_b - lo_b, 1e-6)
    for l, (pa, pb) in zip(f.loops, pts):
        l[uv].uv = (u0 + (pa - lo_a) / sa * (u1 - u0), v0 + (pb - lo_b) / sb * (v1 - v0))


def uv_swatch(bm, rect):
    """Maps every face on its own into the swatch rectangle (u0, v0, u1, v1)."""
    uv = bm.loops.layers.uv.verify()
    for f in bm.faces:
        uv_swatch_face(f, uv, rect)
    return bm


def uv_planar(bm, rect, origin, size, axes=(0, 1), faces=None):
    """Projects the faces along the remaining axis onto rect: `origin` maps to (u0, v0), origin + size to (u1, v1)."""
    uv = bm.loops.layers.uv.verify()
    u0, v0, u1, v1 = rect
    for f in faces if faces is not None else bm.faces:
        for l in f.loops:
            pa = (l.vert.co[axes[0]] - origin[0]) / size[0]
            pb = (l.vert.co[axes[1]] - origin[1]) / size[1]
            l[uv].uv = (u0 + pa * (u1 - u0), v0 + pb * (v1 - v0))
    return bm


def uv_world(bm, tile_u, tile_v=None, offset=(0.0, 0.0, 0.0)):
    """Box projection in world units for tiling textures: one texture repeat per tile_u x tile_v metres.
    Vertical faces run u along the wall and v up; horizontal faces use x and y."""
    tile_v = tile_v or tile_u
    uv = bm.loops.layers.uv.verify()
    for f in bm.faces:
        a, b = _face_axes(f.normal)
        for l in f.loops:
            co = l.vert.co - Vector(offset)
            l[uv].uv = (co[a] / tile_u, co[b] / tile_v)
    return bm


# ---------------------------------------------------------------- objects

def add_object(name, bm, material=None, smooth=False, group=None, collection=None, weights=None):
    """Turns a bmesh into an object with one material and, optionally, one vertex group at weight 1
    or per-vertex weights from weights(co) -> {group: weight}."""
    bm.normal_update()
    for f in bm.faces:
        f.smooth = smooth
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    (collection or bpy.context.scene.collection).objects.link(obj)
    if material is not None:
        mesh.materials.append(material)
    if group is not None:
        vg = obj.vertex_groups.new(name=group)
        vg.add(list(range(len(mesh.vertices))), 1.0, "REPLACE")
    if weights is not None:
        for v in mesh.vertices:
            for g, w in weights(v.co).items():
                vg = obj.vertex_groups.get(g) or obj.vertex_groups.new(name=g)
                vg.add([v.index], w, "REPLACE")
    return obj


def join(objects, name):
    """Joins objects into the first one and names both the object and its mesh data (the aiMesh name)."""
    bpy.ops.object.select_all(action="DESELECT")
    for o in objects:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objects[0]
    if len(objects) > 1:
        bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    obj.data.name = name
    assert obj.data.name == name, obj.data.name
    return obj


def material(name, diffuse_png, normal_png, roughness=0.6, metallic=0.0, normal_strength=1.0):
    """Principled material with a diffuse image and a tangent-space normal map (exported as
    the diffuse and normals textures of the FBX material)."""
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes, links = mat.node_tree.nodes, mat.node_tree.links
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    tex = nodes.new("ShaderNodeTexImage")
    tex.image = bpy.data.images.load(diffuse_png, check_existing=True)
    links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    ntex = nodes.new("ShaderNodeTexImage")
    ntex.image = bpy.data.images.load(normal_png, check_existing=True)
    ntex.image.colorspace_settings.name = "Non-Color"
    nmap = nodes.new("ShaderNodeNormalMap")
    nmap.inputs["Strength"].default_value = normal_strength
    links.new(ntex.outputs["Color"], nmap.inputs["Color"])
    links.new(nmap.outputs["Normal"], bsdf.inputs["Normal"])
    return mat


# ---------------------------------------------------------------- rigging

def armature(name, bones):
    """bones: list of (name, head, tail, parent or None). Returns the armature object."""
    data = bpy.data.armatures.new(name)
    arm = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    for bone_name, head, tail, parent in bones:
        eb = data.edit_bones.new(bone_name)
        eb.head, eb.tail = head, tail
        eb.roll = 0.0
        if parent:
            eb.parent = data.edit_bones[parent]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return arm


def skin(mesh_obj, arm):
    """Binds a mesh whose vertex groups are named after bones; at most 4 weights, normalised."""
    mesh_obj.parent = arm
    mod = mesh_obj.modifiers.new("Armature", "ARMATURE")
    mod.object = arm
    bpy.ops.object.select_all(action="DESELECT")
    mesh_obj.select_set(True)
    bpy.context.view_layer.objects.active = mesh_obj
    bpy.ops.object.vertex_group_limit_total(limit=4)
    bpy.ops.object.vertex_group_normalize_all(lock_active=False)


def key_pose(arm, frame, pose):
    """pose: {bone: {"rot": (x, y, z) degrees in the bone's frame, "loc": (x, y, z), "scale": s}}."""
    for bone_name, channels in pose.items():
        pb = arm.pose.bones[bone_name]
        pb.rotation_mode = "XYZ"
        rot = channels.get("rot", (0, 0, 0))
        pb.rotation_euler = tuple(math.radians(a) for a in rot)
        pb.location = channels.get("loc", (0, 0, 0))
        s = channels.get("scale", 1.0)
        pb.scale = (s, s, s)
        pb.keyframe_insert("rotation_euler", frame=frame)
        pb.keyframe_insert("location", frame=frame)
        pb.keyframe_insert("scale", frame=frame)


def key_turn(arm, frame, bone_name, axis, degrees, loc=(0, 0, 0), scale=1.0):
    """Keys a bone turned by `degrees` about an armature-space axis through its head; loc is
    armature-space too."""
    from mathutils import Quaternion
    pb = arm.pose.bones[bone_name]
    rest = arm.data.bones[bone_name].matrix_local.to_3x3()
    world = Quaternion(Vector(axis).normalized(), math.radians(degrees))
    local = rest.inverted() @ world.to_matrix() @ rest
    pb.rotation_mode = "QUATERNION"
    pb.rotation_quaternion = local.to_quaternion()
    pb.location = rest.inverted() @ Vector(loc)
    pb.scale = (scale, scale, scale)
    for path in ("rotation_quaternion", "location", "scale"):
        pb.keyframe_insert(path, frame=frame)


# ---------------------------------------------------------------- reading back what was made

def world_vertices(objects):
    """World-space positions of every vertex of the mesh objects, as evaluated (modifiers, pose)."""
    deps = bpy.context.evaluated_depsgraph_get()
    for obj in objects:
        if obj.type != "MESH":
            continue
        ev = obj.evaluated_get(deps)
        mesh = ev.to_mesh()
        points = [ev.matrix_world @ v.co for v in mesh.vertices]
        ev.to_mesh_clear()
        yield from points


def world_bounds(objects):
    """Lowest and highest corner of the world-space box around the mesh objects."""
    lo = Vector((1e9, 1e9, 1e9))
    hi = -lo
    for p in world_vertices(objects):
        lo = Vector(map(min, lo, p))
        hi = Vector(map(max, hi, p))
    return lo, hi


# ---------------------------------------------------------------- baking and export

TO_GAME = Matrix.Rotation(-math.pi / 2, 4, "X")  # Blender z up / -y front  ->  game y up / +z front


def bake_static(objects):
    """Writes object transforms and the turn to the game frame into the vertices."""
    bpy.context.view_layer.update()
    for obj in objects:
        obj.data.transform(TO_GAME @ obj.matrix_world)
        obj.matrix_world = Matrix()
        obj.data.update()


def bake_rigged(arm):
    """Turns an armature with its skinned children into the game frame and applies the transforms."""
    arm.rotation_euler = (-math.pi / 2, 0, 0)
    bpy.context.view_layer.update()
    bpy.ops.object.select_all(action="DESELECT")
    for obj in [arm] + list(arm.children):
        obj.select_set(True)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)


def apply_modifiers(obj, keep_armature=True):
    bpy.context.view_layer.objects.active = obj
    for mod in list(obj.modifiers):
        if keep_armature and mod.type == "ARMATURE":
            continue
        bpy.ops.object.modifier_apply(modifier=mod.name)


def export(path, animated, frame_start=0, frame_end=0):
    scene = bpy.context.scene
    scene.frame_start, scene.frame_end = frame_start, frame_end
    scene.frame_set(frame_start)
    bpy.ops.export_scene.fbx(
        filepath=path, use_selection=False, object_types={"MESH", "ARMATURE"},
        axis_forward="Y", axis_up="Z", apply_unit_scale=True, apply_scale_options="FBX_SCALE_UNITS",
        bake_space_transform=False, use_mesh_modifiers=True, mesh_smooth_type="FACE",
        use_tspace=False, add_leaf_bones=False, use_armature_deform_only=True,
        primary_bone_axis="Y", secondary_bone_axis="X", bake_anim=animated,
        bake_anim_use_all_bones=True, bake_anim_use_nla_strips=False, bake_anim_use_all_actions=False,
        bake_anim_force_startend_keying=True, bake_anim_step=1.0, bake_anim_simplify_factor=0.0,
        path_mode="STRIP", embed_textures=False)
    print("wrote", path)
