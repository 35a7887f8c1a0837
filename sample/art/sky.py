"""The evening sky, as a panorama: a gradient and bands of cloud."""

import math

from files import png, rgba, write
from valley import noise, ramp

WIDTH, HEIGHT = 512, 256
GRADIENT = [(0, "#f7c08e"), (7, "#eb9f8e"), (16, "#a07cae"), (32, "#54579c"), (90, "#232a5e")]


def mix(a, b, amount):
    return [x + (y - x) * amount for x, y in zip(a, b)]


def colour(bearing, elevation):
    result = rgba(GRADIENT[0][1])
    for (low, _), (high, upper) in zip(GRADIENT, GRADIENT[1:]):
        result = mix(result, rgba(upper), min(max((elevation - low) / (high - low), 0), 1))
    if 3 < elevation < 35:
        # Taken from points on a circle, the noise has no seam.
        x, z = 3 * math.sin(bearing), 3 * math.cos(bearing) + elevation * 0.42
        cloud = ramp(0.55, 0.9, 0.7 * noise(x, z) + 0.3 * noise(3 * x, 3 * z))
        result = mix(result, rgba("#ffd3b8"), 0.55 * cloud * ramp(3, 8, elevation) * ramp(35, 15, elevation))
    return result


def make():
    write("Art/sky.png", png([[colour(2 * math.pi * x / WIDTH, 90 - 180 * (y + 0.5) / HEIGHT) for x in range(WIDTH)]
                              for y in range(HEIGHT)]))
