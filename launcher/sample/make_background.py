#!/usr/bin/env python3
"""Draws the sample disc's background: a bright valley at sunrise, as an
8-bit BMP with 236 colours (the launcher's palette size), bottom-up rows.

Usage: make_background.py OUTPUT.bmp
"""
import math
import struct
import sys

WIDTH, HEIGHT = 600, 400
SUN_X, SUN_Y, SUN_R = 300, 262, 52


def ramp(start, end, count):
    return [tuple(round(s + (e - s) * i / (count - 1)) for s, e in zip(start, end)) for i in range(count)]


# The palette in bands: sky, sun, far hills, near hills, river.
SKY = ramp((18, 36, 104), (252, 196, 128), 100)
SUN = ramp((255, 252, 226), (255, 196, 92), 24)
FAR = ramp((96, 140, 120), (44, 92, 80), 40)
NEAR = ramp((92, 168, 72), (22, 78, 34), 56)
RIVER = ramp((190, 214, 236), (90, 130, 180), 16)
PALETTE = SKY + SUN + FAR + NEAR + RIVER
assert len(PALETTE) == 236
BASE = {"sky": 0, "sun": 100, "far": 124, "near": 164, "river": 220}


def band(name, value, size):
    return BASE[name] + max(0, min(size - 1, int(value)))


def far_ridge(x):
    return 268 + 22 * math.sin(x / 64.0) + 9 * math.sin(x / 21.0 + 1.3)


def near_ridge(x):
    return 318 + 26 * math.sin(x / 105.0 + 2.1) + 6 * math.sin(x / 33.0)


def river_half_width(y):
    return max(0.0, (y - 330) * 0.55)


def pixel(x, y):
    if y >= near_ridge(x):
        centre = 300 + 40 * math.sin(y / 18.0)
        if abs(x - centre) < river_half_width(y):
            return band("river", (y - 330) / 70.0 * 16, 16)
        return band("near", (y - near_ridge(x)) / 2.0, 56)
    if y >= far_ridge(x):
        return band("far", (y - far_ridge(x)) / 2.0, 40)
    distance = math.hypot(x - SUN_X, y - SUN_Y)
    if distance <= SUN_R:
        return band("sun", distance / SUN_R * 24, 24)
    # Brighter towards the horizon and around the sun.
    glow = max(0.0, 1.0 - distance / 260.0) * 18
    return band("sky", y / 300.0 * 100 + glow, 100)


def main():
    out = sys.argv[1]
    stride = (WIDTH + 3) & ~3
    rows = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        row = bytes(pixel(x, y) for x in range(WIDTH))
        rows += row + b"\0" * (stride - WIDTH)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(rows), 2835, 2835, len(PALETTE), len(PALETTE))
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    with open(out, "wb") as f:
        f.write(header + info + table + rows)


if __name__ == "__main__":
    main()
