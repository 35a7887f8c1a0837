"""Faceted shapes, in glTF's right-handed space. Each face takes its colour from one swatch of a shared palette."""

import math
import random
from typing import NamedTuple

from files import png, rgba, write

COLOURS = {
    "grass": "#6f9a48", "meadow": "#86a84e", "moss": "#557f42", "sand": "#d2b983", "path": "#b99868", "mud": "#6d7360",
    "rock": "#8a8594", "cliff": "#6b6679", "snow": "#ece6f2", "stone": "#b3aeb4", "bark": "#6a4733", "wood": "#8d6240",
    "pine": "#2f6650", "fir": "#3f7a52", "leaf": "#d9823b", "blossom": "#e59ab4", "skin": "#f2c39b", "robe": "#3f5fc0",
    "navy": "#2b3a7c", "gold": "#f0bf55", "cape": "#c2413f", "leather": "#553826", "beard": "#f0eef2", "ink": "#1d1a2b",
    "white": "#ffffff", "ice": "#9ff0ff", "roof": "#9c4438",
}
SHADES = 4


def write_palette(name):
    """A column for each colour, and a row for each of its shades."""
    write(name, png([[[c * (1 - 0.045 * shade) for c in rgba(colour)[:3]] + [1] for colour in COLOURS.values()]
                     for shade in range(SHADES)]))


class Face(NamedTuple):
    corners: tuple
    colour: str
    shade: int = 0
    bone: str = ""

    def normal(self):
        a, b, c = self.corners
        u, v = [q - p for p, q in zip(a, b)], [q - p for p, q in zip(a, c)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        return tuple(x / math.hypot(*n) for x in n)

    def uv(self):
        return (list(COLOURS).index(self.colour) + 0.5) / len(COLOURS), (self.shade + 0.5) / SHADES


class Shape(tuple):
    """Faces. `+` joins shapes, and the methods give changed copies."""

    def __add__(self, other):
        return Shape(super().__add__(other))

    def mapped(self, change):
        return Shape(face._replace(corners=tuple(change(*p) for p in face.corners)) for face in self)

    def moved(self, dx, dy, dz):
        return self.mapped(lambda x, y, z: (x + dx, y + dy, z + dz))

    def scaled(self, sx, sy, sz):
        return self.mapped(lambda x, y, z: (x * sx, y * sy, z * sz))

    def turned(self, axis, degrees):
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        return self.mapped({"x": lambda x, y, z: (x, c * y - s * z, s * y + c * z),
                            "y": lambda x, y, z: (c * x + s * z, y, c * z - s * x),
                            "z": lambda x, y, z: (c * x - s * y, s * x + c * y, z)}[axis])

    def roughened(self, amount):
        """Corners that meet move together, so the shape stays closed."""

        def shake(*p):
            dice = random.Random(str([round(c * 1000) for c in p]))
            return tuple(c + dice.uniform(-amount, amount) for c in p)

        dice = random.Random(len(self))
        return Shape(face._replace(shade=dice.randrange(SHADES)) for face in self.mapped(shake))

    def on(self, bone):
        return Shape(face._replace(bone=bone) for face in self)

    def add_to(self, gltf, name, bones=(), **primitive):
        def each_corner(value):
            return [value(face) for face in self for _ in range(3)]

        attributes = {"POSITION": gltf.accessor([p for face in self for p in face.corners]),
                      "NORMAL": gltf.accessor(each_corner(Face.normal)),
                      "TEXCOORD_0": gltf.accessor(each_corner(Face.uv))}
        if bones:
            attributes["JOINTS_0"] = gltf.accessor(each_corner(lambda face: (bones.index(face.bone), 0, 0, 0)), "B")
            attributes["WEIGHTS_0"] = gltf.accessor(each_corner(lambda face: (1, 0, 0, 0)))
        return gltf.add("meshes", {"name": name, "primitives": [{"attributes": attributes, **primitive}]})


def lathe(colour, sides, *profile):
    """Turns (radius, height) points, listed from the bottom up, about the y axis, and closes both ends."""
    profile = ((0, profile[0][1]), *profile, (0, profile[-1][1]))

    def point(ring, side):
        angle = 2 * math.pi * (side % sides + 0.5) / sides
        return ring[0] * math.sin(angle), ring[1], ring[0] * math.cos(angle)

    faces = []
    for low, high in zip(profile, profile[1:]):
        for side in range(sides):
            a, b, c, d = point(low, side), point(low, side + 1), point(high, side + 1), point(high, side)
            faces += [Face((a, b, c), colour)] * (low[0] > 0) + [Face((a, c, d), colour)] * (high[0] > 0)
    return Shape(faces)


def box(colour, width, height, depth):
    """Stands on the origin."""
    return lathe(colour, 4, (math.sqrt(0.5), 0), (math.sqrt(0.5), 1)).scaled(width, height, depth)


def ball(colour, radius, sides=7, rings=4):
    angles = [math.pi * ring / rings for ring in range(1, rings)]
    return lathe(colour, sides, (0, -radius), *[(radius * math.sin(a), -radius * math.cos(a)) for a in angles],
                 (0, radius))
