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
# map, frame 1, twice as large, for the zoom map. Both are drawn from the demo
# map's own cells (data/demo/run/map/map/1001.DMap), so that a point of the
# picture is the cell the client finds there: the whole diamond of the map
# (columns + rows half cells of 64 x 32 across and down), ground a sand cell,
# walls dark, on a dark blue surround.
MAP_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "demo", "run",
                          "map", "map")
DEMO_MAP = os.path.join(MAP_FOLDER, "1001.DMap")
# The reward stage's map (2250): its picture for the stage mini maps.
STAGE_MAP = os.path.join(MAP_FOLDER, "2250.DMap")
HALF_W, HALF_H = 32, 16


def read_cells(path):
    """The rows of the map's cells, one string a row."""
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    columns = rows = 0
    for i, line in enumerate(lines):
        if line.startswith("size "):
            columns, rows = (int(v) for v in line.split()[1:3])
        if line == "rows":
            return lines[i + 1:i + 1 + rows], columns, rows
    raise SystemExit(path + ": no rows")


def demo_map(width, height, path=DEMO_MAP):
    cells, columns, rows = read_cells(path)
    scale = width / ((columns + rows) * HALF_W)

    def pixel(x, y):
        # The world point of the picture point, then its cell, as the map does.
        wx = (x + 0.5) / scale - rows * HALF_W
        wy = (y + 0.5) / scale - HALF_H
        a = (wx + 2 * wy + HALF_W) / (2 * HALF_W)
        b = (2 * wy - wx + HALF_W) / (2 * HALF_W)
        cx, cy = int(a // 1), int(b // 1)
        if not (0 <= cx < columns and 0 <= cy < rows):
            return (20, 28, 48, 255)
        # How near the point is to its cell's border: 0 on it, 0.5 inside.
        edge = min(a - cx, cx + 1 - a, b - cy, cy + 1 - b)
        if cells[cy][cx] == "#":
            return (70, 52, 36, 255) if edge > 0.08 else (50, 36, 24, 255)
        shade = 8 if (cx + cy) % 2 else 0
        if edge < 0.04:
            shade += 24
        return (206 - shade, 178 - shade, 120 - shade, 255)

    return pixel


MAP_W, MAP_H = 320, 160


# The logo splash's two pictures (Data2/Main/Logo1.bmp and Logo2.bmp, 500 x
# 376): the game's name in block letters on a darkening ground in a frame.
LOGO_W, LOGO_H = 500, 376
LOGO_LETTERS = {
    "B": ["1111.", "1...1", "1...1", "1111.", "1...1", "1...1", "1111."],
    "R": ["1111.", "1...1", "1...1", "1111.", "1.1..", "1..1.", "1...1"],
    "I": ["11111", "..1..", "..1..", "..1..", "..1..", "..1..", "11111"],
    "S": [".1111", "1....", "1....", ".111.", "....1", "....1", "1111."],
    "E": ["11111", "1....", "1....", "1111.", "1....", "1....", "11111"],
    "L": ["1....", "1....", "1....", "1....", "1....", "1....", "11111"],
}
LOGO_WORD, LOGO_CELL, LOGO_FRAME = "BRISEL", 12, 6


def logo(ground, accent):
    left = (LOGO_W - (len(LOGO_WORD) * 6 - 1) * LOGO_CELL) // 2
    top = (LOGO_H - 7 * LOGO_CELL) // 2

    def pixel(x, y):
        if min(x, y, LOGO_W - 1 - x, LOGO_H - 1 - y) < LOGO_FRAME:
            return accent + (255,)
        col, row = (x - left) // LOGO_CELL, (y - top) // LOGO_CELL
        letter, dot = divmod(col, 6)
        if x >= left and y >= top and 0 <= letter < len(LOGO_WORD) and dot < 5 and row < 7:
            if LOGO_LETTERS[LOGO_WORD[letter]][row][dot] == "1":
                inner = (x - left) % LOGO_CELL >= 2 and (y - top) % LOGO_CELL >= 2
                return (accent if inner else (255, 255, 255)) + (255,)
        fade = 1 - 0.7 * y / LOGO_H
        return tuple(int(c * fade) for c in ground) + (255,)

    return pixel


# The two grounds a Phantling's portrait lies on in the line-up window (a
# cell of the grid and rows, a deputy's place): a dark square in a lighter
# frame, stretched to the portrait's place. The window draws no portrait
# at all without them.
FACE_BG_W = FACE_BG_H = 48


def face_ground(edge):
    def pixel(x, y):
        if min(x, y, FACE_BG_W - 1 - x, FACE_BG_H - 1 - y) < 2:
            return edge + (255,)
        return (24, 32, 44, 255)

    return pixel


# The battle's target panel: its lines are black, as on the game's own
# light panel, so it lies on a light ground in a darker frame.
TARGET_W, TARGET_H = 230, 150


def target_ground(x, y):
    if min(x, y, TARGET_W - 1 - x, TARGET_H - 1 - y) < 2:
        return (110, 92, 60, 255)
    return (226, 214, 182, 255)


PICTURES = [
    ("ani/Control.Ani/Public_LifelineBG/0.png", LIFE_W, LIFE_H, life_track),
    ("ani/Control.Ani/Phl_Name_ImageBG/0.png", FACE_BG_W, FACE_BG_H, face_ground((96, 112, 136))),
    ("ani/Control.Ani/Phl_Name_AssistantFaceBG/0.png", FACE_BG_W, FACE_BG_H,
     face_ground((136, 120, 80))),
    ("ani/Control.Ani/Public_Lifeline/0.png", LIFE_W, LIFE_H, life_bar),
    ("ani/Control.Ani/Battle_TargetPanelBG/0.png", TARGET_W, TARGET_H, target_ground),
    ("ani/MiniMap.ani/1001/0.png", MAP_W, MAP_H, demo_map(MAP_W, MAP_H)),
    ("ani/MiniMap.ani/1001/1.png", MAP_W * 2, MAP_H * 2, demo_map(MAP_W * 2, MAP_H * 2)),
    ("ani/MiniMap.ani/2250/0.png", MAP_W, MAP_H, demo_map(MAP_W, MAP_H, STAGE_MAP)),
    ("Data2/Main/Logo1.bmp/0.png", LOGO_W, LOGO_H, logo((40, 70, 150), (230, 190, 80))),
    ("Data2/Main/Logo2.bmp/0.png", LOGO_W, LOGO_H, logo((40, 120, 90), (220, 200, 120))),
]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "pictures")
    for rel, w, h, pixel in PICTURES:
        write_png(os.path.join(root, rel), w, h, pixel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
