"""The atlases of the screens. A sprite is layers of (distance function, colour), in pixels from its centre, y up."""

import math

from files import png, rgba, write, write_json

GOLD, PALE, NIGHT, INK = "#e3b95f", "#fff0c8", "#171a33", "#2a1c10"


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def slab(cx, cy, half_width, half_height, corner):
    def distance(x, y):
        dx, dy = abs(x - cx) - half_width + corner, abs(y - cy) - half_height + corner
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - corner

    return distance


def stroke(width, *points):
    def to_segment(x, y, a, b):
        ux, uy = b[0] - a[0], b[1] - a[1]
        t = min(max(((x - a[0]) * ux + (y - a[1]) * uy) / (ux * ux + uy * uy), 0), 1)
        return math.hypot(x - a[0] - t * ux, y - a[1] - t * uy)

    return lambda x, y: min(to_segment(x, y, a, b) for a, b in zip(points, points[1:])) - width / 2


def polygon(*points):
    edge = stroke(0, *points, points[0])

    def distance(x, y):
        crossings = sum((a[1] > y) != (b[1] > y) and x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
                        for a, b in zip(points, points[1:] + points[:1]))
        return -edge(x, y) if crossings % 2 else edge(x, y)

    return distance


def around(cx, cy, radii, first, last):
    """Points on an arc from one angle to another, each at its own radius."""
    angles = [math.radians(first + (last - first) * i / (len(radii) - 1)) for i in range(len(radii))]
    return [(cx + r * math.cos(a), cy + r * math.sin(a)) for r, a in zip(radii, angles)]


def arc(cx, cy, radius, first, last, width):
    return stroke(width, *around(cx, cy, [radius] * 12, first, last))


def star(cx, cy, outer, inner, tips):
    return polygon(*around(cx, cy, [outer, inner] * tips, 90, 450 - 180 / tips))


def outline(shape, width):
    return lambda x, y: abs(shape(x, y) + width / 2) - width / 2


def paint(size, layers):
    """A colour may be a pair, which shades from the top to the bottom."""

    def pixel(x, y):
        result = (*rgba(layers[0][1] if isinstance(layers[0][1], str) else layers[0][1][0])[:3], 0)
        for shape, colour in layers:
            top, bottom = map(rgba, (colour, colour) if isinstance(colour, str) else colour)
            *rgb, alpha = (b + (t - b) * (y / size + 0.5) for t, b in zip(top, bottom))
            alpha *= min(max(0.5 - shape(x, y), 0), 1)
            if alpha > 0:
                total = alpha + result[3] * (1 - alpha)
                result = (*((c * alpha + r * (total - alpha)) / total for c, r in zip(rgb, result)), total)
        return result

    return [[pixel(x + 0.5 - size / 2, size / 2 - y - 0.5) for x in range(size)] for y in range(size)]


def plate(fill, rim):
    shape = slab(0, 0, 23, 23, 10)
    return 48, [(shape, fill), (outline(shape, 1.5), rim)], 14


def face(*features):
    return 32, [(disc(0, 0, 15), ("#ffe27a", "#f5a93a")), *features]


def potion(colour):
    return 64, [(slab(0, 12, 6, 11, 2), "#cfe6f2"), (disc(0, -8, 18), "#cfe6f2"), (disc(0, -8, 15), colour),
                (slab(0, 23, 8, 4, 2), "#9a6a40"), (arc(0, -8, 10, 110, 170, 3), "#ffffffb0")]


SCREENS = {
    "plate": plate("#10132ab8", "#ffffff22"),
    "slot": plate(("#2d3260", "#20244a"), "#565d9c"),
    "chosen": plate("#e3b95f30", GOLD),
    "round": (112, [(disc(0, 0, 54), (PALE, "#a97c2c")), (disc(0, 0, 50), ("#3a4080", NIGHT))]),
    "dot": (16, [(disc(0, 0, 7), "#ffffff")]),
    "close": (32, [(stroke(3.5, (-9, -9), (9, 9)), PALE), (stroke(3.5, (-9, 9), (9, -9)), PALE)]),
    "pointer": (48, [(polygon((0, -21), (19, 1), (8, 1), (8, 21), (-8, 21), (-8, 1), (-19, 1)), (PALE, GOLD))]),
    "bag": (64, [(arc(0, 14, 11, 0, 180, 4), "#b98247"), (slab(0, -6, 23, 21, 9), ("#c98d4e", "#8a5527")),
                 (slab(0, 7, 24, 9, 7), "#dca566"), (slab(0, -2, 5, 7, 2), PALE)]),
    "spark": (64, [(star(-3, -2, 28, 7, 4), ("#ffffff", "#6fd2ff")), (star(19, 19, 11, 3, 4), PALE)]),
    "portrait": (64, [(disc(0, 0, 31), GOLD), (disc(0, 0, 29), ("#7a5a9c", "#e09a74")), (disc(0, -8, 13), "#f2c39b"),
                      (polygon((-13, -11), (13, -11), (0, -28)), "#f0eef2"), (disc(-5, -6, 1.6), INK),
                      (disc(5, -6, 1.6), INK), (polygon((-14, 0), (14, 0), (4, 27)), "#3f5fc0"),
                      (stroke(5, (-20, 0), (20, 0)), "#2b3a7c")]),
    "potion": potion(("#ff7b7b", "#b01f3a")),
    "elixir": potion(("#7fd0ff", "#2a49c0")),
    "sword": (64, [(polygon((25, 25), (23, 14), (-9, -17), (-17, -9), (14, 23)), ("#ffffff", "#93a2bd")),
                   (stroke(5, (-13, -13), (-23, -23)), "#9a6a40"), (stroke(5, (-21, -5), (-5, -21)), GOLD)]),
    "gem": (64, [(polygon((-13, 19), (13, 19), (25, 5), (0, -24), (-25, 5)), ("#8ff5c6", "#138a66")),
                 (polygon((-10, 5), (10, 5), (0, -24)), "#ffffff50"), (stroke(1.5, (-24, 5), (24, 5)), "#ffffff90")]),
    "ring": (64, [(outline(disc(0, -7, 18), 6), (PALE, "#b9862c")), (star(0, 16, 12, 8.5, 4), ("#f0b0ff", "#7a35c9"))]),
    "scroll": (64, [(slab(0, 0, 17, 21, 1), (PALE, "#d9bf86")), (stroke(8, (-19, 21), (19, 21)), "#c9a463"),
                    (stroke(8, (-19, -21), (19, -21)), "#c9a463"),
                    *[(stroke(2, (-10, y), (10, y)), "#8a6a3a") for y in (-8, 0, 8)]]),
}

EMOTICONS = {
    "01": face((disc(-5, 4, 2), INK), (disc(5, 4, 2), INK), (arc(0, 0, 8, 205, 335, 2), INK)),
    "02": face((arc(-5, 3, 3, 20, 160, 2), INK), (arc(5, 3, 3, 20, 160, 2), INK),
               (polygon(*around(0, -2, [8] * 9, 180, 360)), "#8a2a2a")),
    "03": (32, [(disc(-6.5, 5, 8), "#ff5f7a"), (disc(6.5, 5, 8), "#ff5f7a"),
                (polygon((-12.6, 0), (0, 5), (12.6, 0), (0, -14)), "#ff5f7a")]),
}


def write_atlas(name, sprites, width):
    rows, entries, x, top = [], [], width, 0
    for sprite, (size, layers, *border) in sprites.items():
        if x + size + 2 > width:
            x, top = 2, len(rows) + (not rows) * 2
        rows += [[(0, 0, 0, 0)] * width for _ in range(top + size + 2 - len(rows))]
        for y, line in enumerate(paint(size, layers)):
            rows[top + y][x:x + size] = line
        entries.append({"name": sprite, "x": x, "y": top, "width": size, "height": size})
        if border:
            entries[-1]["border"] = border * 4
        x += size + 2
    write(f"Art/{name}.png", png(rows))
    write_json(f"Art/{name}.atlas", {"texture": f"{name}.png", "sprites": entries}, rows=["sprites"])


def make():
    write_atlas("screens", SCREENS, 384)
    write_atlas("emoticons", EMOTICONS, 128)
    halo = [(disc(0, 0, radius), "#ffffff0c") for radius in range(2, 22)]
    write("Art/spark.png", png(paint(64, [*halo, (star(0, 0, 30, 4.5, 4), "#ffffff")])))
