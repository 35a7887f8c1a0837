"""The hero: a skeleton, three parts that each know only their own bones, and a file for each clip. He faces +z."""

import math

from files import Gltf, write_json
from shapes import ball, box, lathe

# Each bone's parent and its place in the rest pose.
BONES = {
    "Hips": (None, (0, 0.72, 0)),
    "Chest": ("Hips", (0, 0.85, 0)),
    "Head": ("Chest", (0, 1.28, 0)),
    "Cape": ("Chest", (0, 1.25, -0.17)),
    "ArmL": ("Chest", (0.27, 1.19, 0)),
    "HandL": ("ArmL", (0.3, 0.95, 0)),
    "LegL": ("Hips", (0.11, 0.68, 0)),
    "FootL": ("LegL", (0.11, 0.34, 0)),
    "ArmR": ("Chest", (-0.27, 1.19, 0)),
    "HandR": ("ArmR", (-0.3, 0.95, 0)),
    "LegR": ("Hips", (-0.11, 0.68, 0)),
    "FootR": ("LegR", (-0.11, 0.34, 0)),
}


def body():
    shape = (lathe("robe", 8, (0.36, 0.42), (0.23, 0.86)) + lathe("gold", 8, (0.375, 0.39), (0.36, 0.45))).on("Hips")
    shape += (lathe("robe", 8, (0.22, 0.84), (0.27, 1.16), (0.13, 1.3)).scaled(1, 1, 0.85)
              + lathe("leather", 8, (0.245, 0.82), (0.245, 0.9)) + box("gold", 0.1, 0.1, 0.04).moved(0, 0.81, 0.22)
              + lathe("cape", 8, (0.31, 1.14), (0.14, 1.33)).scaled(1, 1, 0.85)).on("Chest")
    cape = lathe("cape", 4, (0.5, -0.85), (0.28, 0)).scaled(1, 1, 0.1)
    shape += cape.turned("x", 15).moved(0, 1.24, -0.19).on("Cape")
    for side, sign in (("L", 1), ("R", -1)):
        shape += lathe("robe", 6, (0.085, 0.93), (0.09, 1.22)).moved(sign * 0.29, 0, 0).on(f"Arm{side}")
        shape += (lathe("navy", 6, (0.12, 0.76), (0.085, 0.98))
                  + ball("skin", 0.075, 6, 3).moved(0, 0.72, 0)).moved(sign * 0.3, 0, 0).on(f"Hand{side}")
        shape += lathe("navy", 6, (0.07, 0.32), (0.09, 0.68)).moved(sign * 0.11, 0, 0).on(f"Leg{side}")
        shape += (lathe("leather", 6, (0.07, 0.05), (0.09, 0.35))
                  + box("leather", 0.14, 0.1, 0.26).moved(0, 0, 0.05)).moved(sign * 0.11, 0, 0).on(f"Foot{side}")
    return shape


def head():
    face = ball("skin", 0.21, 8, 5) + ball("skin", 0.045, 5, 3).moved(0, -0.02, 0.21)
    for sign in (1, -1):
        face += box("ink", 0.035, 0.055, 0.03).moved(sign * 0.08, 0.0, 0.18)
    hair = lathe("beard", 6, (0, -0.42), (0.17, -0.15), (0.15, -0.07)).turned("x", -18).moved(0, 0.02, 0.06)
    hair += ball("beard", 0.21, 8, 4).moved(0, -0.02, -0.06)
    hat = (lathe("navy", 10, (0.42, 0), (0.2, 0.06)) + lathe("gold", 8, (0.225, 0.04), (0.2, 0.12))
           + lathe("robe", 8, (0.2, 0.1), (0.1, 0.38))
           + lathe("robe", 8, (0.105, 0), (0, 0.3)).turned("x", -28).moved(0, 0.34, 0))
    return (face + hair + hat.turned("x", -10).moved(0, 0.11, 0)).moved(0, 1.46, 0).on("Head")


def staff():
    shape = (lathe("wood", 5, (0.022, -0.85), (0.035, 0.72)) + lathe("gold", 5, (0.035, 0.68), (0.085, 0.78))
             + lathe("ice", 5, (0, 0.74), (0.095, 0.9), (0, 1.12)))
    # The forearm is carried level, which stands the staff upright.
    return shape.turned("x", 75).moved(-0.3, 0.72, 0).on("HandR")


# A clip gives, for a phase from 0 to 1, the rise of the hips and the bones' (pitch, roll) in degrees.
def stand(phase):
    breath = math.sin(2 * math.pi * phase)
    return 0.008 * breath, {"Chest": (1.5 * breath, 0), "Head": (-2 * breath, 0), "Cape": (3 + 3 * breath, 0),
                            "ArmL": (0, 10 + 2 * breath), "HandL": (-15, 0), "ArmR": (-5, -14), "HandR": (-70, 0)}


def run(phase):
    swing, lift = math.sin(2 * math.pi * phase), math.cos(2 * math.pi * phase)
    return 0.06 * abs(swing) - 0.03, {
        "Chest": (10, 0), "Head": (-8, 0), "Cape": (32 + 8 * abs(lift), 0),
        "LegL": (-40 * swing - 8, 0), "FootL": (35 + 35 * lift, 0),
        "LegR": (40 * swing - 8, 0), "FootR": (35 - 35 * lift, 0),
        "ArmL": (45 * swing, 12), "HandL": (-55, 0), "ArmR": (-15 * swing, -14), "HandR": (-70, 0)}


def cast(phase):
    up = min(1.4 * math.sin(math.pi * phase), 1)
    return 0.05 * up, {"Chest": (-10 * up, 0), "Head": (-16 * up, 0), "Cape": (3 + 40 * up, 0),
                       "ArmL": (-20 * up, 10 + 65 * up), "HandL": (-15, 0),
                       "ArmR": (-5 - 100 * up, -14 - 10 * up), "HandR": (-70 + 70 * up, 0)}


def skeleton():
    """A document whose first nodes are the bones, in the order of BONES."""
    gltf = Gltf()
    for name, (parent, place) in BONES.items():
        origin = BONES[parent][1] if parent else (0, 0, 0)
        node = gltf.add("nodes", {"name": name, "translation": [round(p - o, 3) for p, o in zip(place, origin)]})
        if parent:
            gltf.document["nodes"][list(BONES).index(parent)].setdefault("children", []).append(node)
        else:
            gltf.add_root(node)
    return gltf


def write_part(name, shape):
    gltf = skeleton()
    bones = list(dict.fromkeys(face.bone for face in shape))
    binds = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, *(-c for c in BONES[bone][1]), 1) for bone in bones]
    skin = gltf.add("skins", {"joints": [list(BONES).index(bone) for bone in bones],
                              "inverseBindMatrices": gltf.accessor(binds)})
    mesh = shape.add_to(gltf, name, bones, material=gltf.add("materials", {"name": "Hero"}))
    gltf.add_root(gltf.add("nodes", {"name": f"{name}Skin", "mesh": mesh, "skin": skin}))
    gltf.write(f"Res/Roles/Wizard/{name}.glb")
    write_json(f"Res/Roles/Wizard/{name}.glb.import", {"materials": {"Hero": "/Art/hero.material"}})


def quaternion(pitch, roll):
    (sx, cx), (sz, cz) = [(math.sin(math.radians(a) / 2), math.cos(math.radians(a) / 2)) for a in (pitch, roll)]
    return sx * cz, -sx * sz, cx * sz, cx * cz


def write_clip(pose, seconds, loops, keys=16):
    gltf = skeleton()
    poses = [pose(key / keys) for key in range(keys + 1)]
    times = gltf.accessor([(seconds * key / keys,) for key in range(keys + 1)])
    tracks = [(0, "translation", [(0, BONES["Hips"][1][1] + rise, 0) for rise, _ in poses])]
    tracks += [(node, "rotation", [quaternion(*angles.get(bone, (0, 0))) for _, angles in poses])
               for node, bone in enumerate(BONES)]
    gltf.add("animations", {
        "name": pose.__name__,
        "samplers": [{"input": times, "output": gltf.accessor(values)} for _, _, values in tracks],
        "channels": [{"sampler": i, "target": {"node": node, "path": path}}
                     for i, (node, path, _) in enumerate(tracks)]})
    name = f"Res/Animations/Wizard/Animation/{pose.__name__}.glb"
    gltf.write(name)
    write_json(f"{name}.import", {"loop": loops})


def make():
    skeleton().write("Res/Roles/Wizard/Skeleton.glb")
    for part in (body, head, staff):
        write_part(part.__name__.title(), part())
    write_clip(stand, 2.6, loops=True)
    write_clip(run, 0.62, loops=True)
    write_clip(cast, 1.3, loops=False)
