"""The map: its ground, the walk grid, the props that are streamed in, and the cut data that says where they stand."""

import functools
import math
import random
import struct
from typing import NamedTuple

from files import Gltf, write, write_json
from shapes import SHADES, Face, Shape, ball, box, lathe

NAME = "map1"
FACET, FACETS = 2, 30  # The ground's squares: their side, and how many lie on each side of the origin.
CELL, CELLS = 0.5, 70  # The same for the walk grid.
CUBE = 10  # The streamer's cubes.
ISLAND = (5, 7)
ROAD = [(-24, -6), (-17, -14), (-11, -17), (-3, -17), (0, -19), (5, -19), (11, -15), (17, -11), (23, -4), (25, 6)]


def ramp(low, high, value):
    t = min(max((value - low) / (high - low), 0), 1)
    return t * t * (3 - 2 * t)


def noise(x, z):
    def corner(dx, dz):
        return random.Random(f"{math.floor(x) + dx} {math.floor(z) + dz}").random()

    u, v = ramp(0, 1, x % 1), ramp(0, 1, z % 1)
    return (corner(0, 0) * (1 - u) + corner(1, 0) * u) * (1 - v) + (corner(0, 1) * (1 - u) + corner(1, 1) * u) * v


@functools.cache
def corner_height(column, row):
    """The water stands at 0."""
    x, z = column * FACET, row * FACET
    lake = min(math.hypot((x - 1) / 21, (z - 4) / 16), math.hypot((x - 2.5) / 3.4, (z + 11) / 5.6))
    island = 1 - ramp(2.5, 6.5, math.dist((x, z), ISLAND))
    shore = ramp(0.7, 1.25, lake + 0.12 * (noise(x / 5, z / 5) - 0.5))
    hills = ramp(29, 60, math.hypot(x, z - 2)) * (1 + 16 * noise(x / 13, z / 13) ** 2 + 3 * noise(x / 4, z / 4))
    return -1.2 + max(shore * (1.7 + 0.6 * noise(x / 6, z / 6)), island * 2.1) + hills


def height(x, z):
    column, row, u, v = math.floor(x / FACET), math.floor(z / FACET), x / FACET % 1, z / FACET % 1
    middle = corner_height(column + (u >= v), row + (u < v))
    return (corner_height(column, row) * (1 - max(u, v)) + middle * abs(u - v)
            + corner_height(column + 1, row + 1) * min(u, v))


def from_road(x, z):
    return min(math.dist((x, z), (ax + (bx - ax) * t / 12, az + (bz - az) * t / 12))
               for (ax, az), (bx, bz) in zip(ROAD, ROAD[1:]) for t in range(13))


def ground(dice):
    def colour(x, y, z):
        if y < 0.28:
            return "sand" if y > -0.4 else "mud"
        if y > 4.5:
            return "snow" if y > 12 + 3 * noise(x / 3, z / 3) else dice.choice(["rock", "rock", "cliff"])
        if from_road(x, z) < 1.45:
            return "path"
        return "moss" if y > 2.5 else "meadow" if noise(x / 5 + 40, z / 5) > 0.55 else "grass"

    faces = []
    for i in range(-FACETS, FACETS):
        for j in range(-FACETS, FACETS):
            for corners in (((i, j), (i + 1, j), (i + 1, j + 1)), ((i, j), (i + 1, j + 1), (i, j + 1))):
                points = [(c * FACET, corner_height(c, r), r * FACET) for c, r in corners]
                centre = [sum(axis) / 3 for axis in zip(*points)]
                if math.hypot(centre[0], centre[2]) < FACETS * FACET:
                    # glTF's x runs the other way.
                    faces.append(Face(tuple((-x, y, z) for x, y, z in points), colour(*centre), dice.randrange(SHADES)))
    return Shape(faces)


def conifer(colour):
    shape = lathe("bark", 5, (0.22, -0.4), (0.14, 1.2))
    for tier in range(4):
        shape += lathe(colour, 7, (1.5 - 0.3 * tier, 0.9 + 0.85 * tier), (0, 2.6 + 0.8 * tier)).turned("y", 25 * tier)
    return shape.roughened(0.08)


def broadleaf(colour):
    shape = lathe("bark", 5, (0.26, -0.4), (0.13, 2.2))
    for radius, *place in ((1.3, 0, 2.9, 0), (0.9, 0.9, 2.3, 0.3), (0.85, -0.8, 2.4, -0.3)):
        shape += ball(colour, radius).moved(*place)
    return shape.roughened(0.13)


def shrine():
    shape = lathe("stone", 8, (2.9, -0.8), (2.8, 0.2), (2.2, 0.2), (2.2, 0.45), (0.6, 0.45), (0.45, 1.1))
    for pillar, top in enumerate((3.6, 3.6, 1.7, 3.6, 3.6, 2.4)):
        shape += lathe("stone", 6, (0.34, 0.2), (0.26, top)).moved(2.1, 0, 0).turned("y", 60 * pillar - 60)
    for lintel in (-30, 150):
        shape += box("stone", 0.7, 0.4, 3).moved(1.85, 3.6, 0).turned("y", lintel)
    return shape.roughened(0.04)


def flowers(colour):
    shape = Shape()
    for stem in range(5):
        top = 0.22 + 0.04 * stem
        shape += (lathe("moss", 3, (0.035, -0.1), (0, top))
                  + ball(colour, 0.055, 4, 2).moved(0, top, 0)).moved(0.12 + 0.07 * stem, 0, 0).turned("y", 137 * stem)
    return shape


class Prop(NamedTuple):
    shape: Shape
    radius: float = 0  # Nobody walks nearer.
    material: str = "Land"


PROPS = {
    "Pine": Prop(conifer("pine"), 0.6),
    "Fir": Prop(conifer("fir"), 0.6),
    "Maple": Prop(broadleaf("leaf"), 0.6),
    "Cherry": Prop(broadleaf("blossom"), 0.6),
    "Boulder": Prop(ball("rock", 0.7, 6, 4).scaled(1.2, 0.8, 1).roughened(0.14), 0.9),
    "Daisies": Prop(flowers("white")),
    "Poppies": Prop(flowers("cape")),
    "Shrine": Prop(shrine(), 3),
    "Crystal": Prop(lathe("ice", 5, (0, 1.4), (0.55, 2.3), (0, 3.6)).roughened(0.02), material="Glow"),
    "Lantern": Prop(lathe("stone", 4, (0.3, -0.3), (0.26, 0.2), (0.12, 0.3), (0.1, 1.1), (0.26, 1.22))
                    + lathe("roof", 4, (0.4, 1.54), (0, 1.84)), 0.5),
    "Flame": Prop(lathe("gold", 4, (0.17, 1.22), (0.2, 1.54)), material="Glow"),
}


class Placed(NamedTuple):
    prop: str
    x: float
    z: float
    turn: int = 0
    size: float = 1


def scatter(dice):
    placed = [Placed("Shrine", *ISLAND, 20), Placed("Crystal", *ISLAND), Placed("Cherry", 8.6, 9.2, 0, 1.2),
              Placed("Maple", -11, -12.6, 40, 1.1), Placed("Cherry", 13, -8.8), Placed("Boulder", -1.8, -12.6)]
    for place in ((-6, -13.6), (-0.6, -16.2), (8.6, -13.4), (-15, -11.5), (19.5, -9.5), (23, 3), (-23, -2)):
        placed += [Placed("Lantern", *place), Placed("Flame", *place)]

    def sprinkle(count, props, room, allowed):
        goal = len(placed) + count
        while len(placed) < goal:
            x, z = round(dice.uniform(-45, 45), 1), round(dice.uniform(-34, 45), 1)
            free = all(math.dist((x, z), (other.x, other.z)) > room for other in placed)
            mainland = math.dist((x, z), ISLAND) > 8 and 0.3 < height(x, z) < 4.5
            if free and mainland and from_road(x, z) > 1.7 and allowed(x, z):
                placed.append(Placed(dice.choice(props), x, z, dice.randrange(360), round(dice.uniform(0.8, 1.35), 2)))

    # The camera stands in the south, so no tree does.
    sprinkle(150, ["Pine"] * 4 + ["Fir"] * 4 + ["Maple", "Cherry"], 2.6, lambda x, z: z > -12 and from_road(x, z) > 3)
    sprinkle(30, ["Boulder"], 2.5, lambda x, z: z > -12 or abs(x) > 12)
    sprinkle(70, ["Daisies", "Poppies"], 1, lambda x, z: z < -8 and math.hypot(x, z + 14) < 18)
    return placed


def write_mesh(name, shape):
    gltf = Gltf()
    gltf.add_root(gltf.add("nodes", {"name": "Model", "mesh": shape.add_to(gltf, "Shape")}))
    gltf.write(name)
    write_json(f"{name}.import", {"mesh": "Shape"})


def write_walk_grid(placed):
    solid = [(p.x, p.z, PROPS[p.prop].radius * p.size) for p in placed if PROPS[p.prop].radius]
    side = range(-CELLS, CELLS + 1)
    bits = 0
    for number, (x, z) in enumerate((column * CELL, row * CELL) for column in side for row in side):
        dry = 0.15 < height(x, z) < 3 and math.dist((x, z), ISLAND) > 8
        bits |= (dry and all(math.dist((x, z), (px, pz)) > radius for px, pz, radius in solid)) << number
    corner = round(-CELLS * CELL * 100)
    header = struct.pack("<5i", len(side), len(side), corner, corner, round(CELL * 100))
    write(f"Res/Terrains/{NAME}.bytes", header + bits.to_bytes((len(side) ** 2 + 7) // 8, "little"))
    write(f"Res/Terrains/{NAME}_areaid.bytes", struct.pack("<h", 1))


def write_props(placed):
    """The objects are empty shells. The streamer knows each by its place in the tree, and fills it when it is near."""
    shells, cubes, needs = [], {}, []
    paths = [f"Mesh/{name}" for name in PROPS] + sorted({f"Materials/{prop.material}" for prop in PROPS.values()})
    for index, p in enumerate(placed):
        shells.append({"name": p.prop, "position": [p.x, round(height(p.x, p.z), 2), p.z],
                       "rotation": [0, p.turn, 0], "scale": [p.size] * 3, "template": "Shell.template"})
        cubes.setdefault((round(p.x / CUBE) * CUBE, round(p.z / CUBE) * CUBE), []).append(f"0_{index}")
        resources = f"Mesh/{p.prop}", f"Materials/{PROPS[p.prop].material}"
        needs.append({"uuid": f"0_{index}", "resIDArray": [paths.index(path) for path in resources]})
    write_json("Art/Props.template", {"children": shells}, rows=["children"])
    write_json(f"Res/Scenes/{NAME}/{NAME}_data.json", {
        "pathArray": [f"{NAME}/{path}" for path in paths],
        "cubeList": [{"pos": {"x": x, "y": 0, "z": z}, "key": x * 1000000 + z, "uuidArray": uuids}
                     for (x, z), uuids in sorted(cubes.items())],
        "runtimeQuorlResArray": needs}, rows=["cubeList", "runtimeQuorlResArray"])


def make():
    dice = random.Random(7)
    write_mesh("Art/ground.glb", ground(dice))
    write_mesh("Art/lake.glb", Shape(face for face in box("white", 56, 1, 56).moved(0, -1, 0) if face.normal()[1] > 0))
    for name, prop in PROPS.items():
        write_mesh(f"Res/Scenes/{NAME}/Mesh/{name}.glb", prop.shape)
    placed = scatter(dice)
    write_walk_grid(placed)
    write_props(placed)
