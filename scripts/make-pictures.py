#!/usr/bin/env python3
"""Writes the few pictures the client ships under data/pictures/.

Each picture is drawn here, from nothing but numbers, and written as a PNG
(8-bit RGBA) with the standard library alone, so the files can always be
made again. The path of a picture is its name's: the frame <frame> of the
section <section> of the picture file <file> is
data/pictures/<file>/<section>/<frame>.png.

    scripts/make-pictures.py            writes them into data/pictures
"""
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    """pixel(x, y) gives (r, g, b, a) for each point."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# A fighter's life bar: 52 x 8, its track dark with a frame, the bar itself
# green, lighter along its top.
LIFE_W, LIFE_H = 52, 8


def life_track(x, y):
    if x in (0, LIFE_W - 1) or y in (0, LIFE_H - 1):
        return (16, 16, 16, 255)
    return (60, 20, 20, 230)


def life_bar(x, y):
    if y in (0, LIFE_H - 1) or x == 0:
        return (16, 16, 16, 255)
    shade = 60 if y <= 2 else 0
    return (40 + shade, 190 + shade // 2, 60 + shade, 255)


# The demo map's pictures (map 1001): frame 0 for the mini-map and the world
# map, frame 1, twice as large, for the zoom map. A sand-coloured diamond of
# ground edged by a darker wall, with a few rock clusters and an oasis, on a
# dark blue surround; scaled from one layout so both frames show the same map.
def demo_map(width, height):
    def pixel(x, y):
        # u, v: the point in the map's own diamond axes, 0..1 inside.
        fx = (x + 0.5) / width
        fy = (y + 0.5) / height
        u = fx + fy - 0.5
        v = fy - fx + 0.5
        if not (0.0 <= u <= 1.0 and 0.0 <= v <= 1.0):
            return (20, 28, 48, 255)
        edge = min(u, v, 1.0 - u, 1.0 - v)
        if edge < 0.02:
            return (96, 70, 44, 255)
        for cu, cv, r in ((0.3, 0.3, 0.06), (0.7, 0.25, 0.05), (0.45, 0.75, 0.07)):
            if (u - cu) ** 2 + (v - cv) ** 2 < r * r:
                return (120, 100, 80, 255)
        if (u - 0.65) ** 2 + (v - 0.65) ** 2 < 0.08 ** 2:
            return (60, 120, 170, 255)
        ripple = 8 if (int(u * 40) + int(v * 40)) % 2 else 0
        return (206 - ripple, 178 - ripple, 120 - ripple, 255)

    return pixel


MAP_W, MAP_H = 320, 160


PICTURES = [
    ("ani/Control.Ani/Public_LifelineBG/0.png", LIFE_W, LIFE_H, life_track),
    ("ani/Control.Ani/Public_Lifeline/0.png", LIFE_W, LIFE_H, life_bar),
    ("ani/MiniMap.ani/1001/0.png", MAP_W, MAP_H, demo_map(MAP_W, MAP_H)),
    ("ani/MiniMap.ani/1001/1.png", MAP_W * 2, MAP_H * 2, demo_map(MAP_W * 2, MAP_H * 2)),
]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "pictures")
    for rel, w, h, pixel in PICTURES:
        write_png(os.path.join(root, rel), w, h, pixel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
