#!/usr/bin/env python3
"""Writes the orb particle texture, src/programming/textures/particle_orb.dat:
100 x 100 pixels, rows top to bottom, four bytes a pixel (blue, green, red,
alpha), 40000 bytes, no header. Every pixel with alpha above 0 is white; the
alpha falls with the distance from the centre (49.5, 49.5) along the table
below, linearly between its points: a white disc of radius about 14, a steep
fall to about 110 at radius 25 and a soft tail that reaches 0 at radius 49."""

import math
import pathlib

# (radius in pixels, alpha)
PROFILE = [(0, 255), (13, 255), (16, 250), (18, 240), (20, 219), (22, 186), (24, 139), (25, 110),
           (26, 99), (28, 79), (30, 61), (32, 45), (34, 32), (36, 22), (38, 14), (40, 9), (44, 3),
           (47, 1), (48.5, 1), (49, 0)]


def alpha(radius):
    if radius >= 49:
        return 0
    for (r0, a0), (r1, a1) in zip(PROFILE, PROFILE[1:]):
        if r0 <= radius <= r1:
            return int(round(a0 + (a1 - a0) * (radius - r0) / (r1 - r0)))
    return 0


def main():
    out = bytearray()
    for y in range(100):
        for x in range(100):
            a = alpha(math.hypot(x - 49.5, y - 49.5))
            out += bytes([255, 255, 255, a]) if a > 0 else bytes(4)
    target = pathlib.Path(__file__).resolve().parent.parent / "src/programming/textures/particle_orb.dat"
    target.write_bytes(bytes(out))


if __name__ == "__main__":
    main()
