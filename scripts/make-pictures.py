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


# A small block font for the pictures that show a number or a word: 5 x 7
# dots a letter, drawn at a scale with a dark outline, so a figure or a word
# reads on any ground.
FONT = {
    "0": [".111.", "1...1", "1..11", "1.1.1", "11..1", "1...1", ".111."],
    "1": ["..1..", ".11..", "..1..", "..1..", "..1..", "..1..", ".111."],
    "2": [".111.", "1...1", "....1", "...1.", "..1..", ".1...", "11111"],
    "3": ["11111", "...1.", "..1..", "...1.", "....1", "1...1", ".111."],
    "4": ["...1.", "..11.", ".1.1.", "1..1.", "11111", "...1.", "...1."],
    "5": ["11111", "1....", "1111.", "....1", "....1", "1...1", ".111."],
    "6": ["..11.", ".1...", "1....", "1111.", "1...1", "1...1", ".111."],
    "7": ["11111", "....1", "...1.", "..1..", ".1...", ".1...", ".1..."],
    "8": [".111.", "1...1", "1...1", ".111.", "1...1", "1...1", ".111."],
    "9": [".111.", "1...1", "1...1", ".1111", "....1", "...1.", ".11.."],
    "A": [".111.", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"],
    "C": [".111.", "1...1", "1....", "1....", "1....", "1...1", ".111."],
    "D": ["1111.", "1...1", "1...1", "1...1", "1...1", "1...1", "1111."],
    "F": ["11111", "1....", "1....", "1111.", "1....", "1....", "1...."],
    "G": [".111.", "1...1", "1....", "1.111", "1...1", "1...1", ".1111"],
    "H": ["1...1", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"],
    "K": ["1...1", "1..1.", "1.1..", "11...", "1.1..", "1..1.", "1...1"],
    "M": ["1...1", "11.11", "1.1.1", "1.1.1", "1...1", "1...1", "1...1"],
    "N": ["1...1", "11..1", "1.1.1", "1..11", "1...1", "1...1", "1...1"],
    "O": [".111.", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."],
    "P": ["1111.", "1...1", "1...1", "1111.", "1....", "1....", "1...."],
    "T": ["11111", "..1..", "..1..", "..1..", "..1..", "..1..", "..1.."],
    "U": ["1...1", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."],
    "V": ["1...1", "1...1", "1...1", "1...1", "1...1", ".1.1.", "..1.."],
    "W": ["1...1", "1...1", "1...1", "1.1.1", "1.1.1", "11.11", "1...1"],
    "X": ["1...1", "1...1", ".1.1.", "..1..", ".1.1.", "1...1", "1...1"],
    "Y": ["1...1", "1...1", ".1.1.", "..1..", "..1..", "..1..", "..1.."],
    "Z": ["11111", "....1", "...1.", "..1..", ".1...", "1....", "11111"],
    "+": [".....", "..1..", "..1..", "11111", "..1..", "..1..", "....."],
    ">": [".1...", "..1..", "...1.", "....1", "...1.", "..1..", ".1..."],
    "-": [".....", ".....", ".....", "11111", ".....", ".....", "....."],
    ",": [".....", ".....", ".....", ".....", "..1..", "..1..", ".1..."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}
FONT.update(LOGO_LETTERS)


def word_dots(word):
    """The dots of a word: the set of (column, row) that are lit."""
    dots = set()
    for i, letter in enumerate(word):
        for row, line in enumerate(FONT[letter]):
            for col, c in enumerate(line):
                if c == "1":
                    dots.add((i * 6 + col, row))
    return dots


def word_picture(word, cell, colour, ground=None, margin=None):
    """A word in the block font, each dot `cell` points square, outlined in
    black; on a framed ground when one is given. Gives (width, height,
    pixel)."""
    dots = word_dots(word)
    pad = margin if margin is not None else (3 if ground else 2)
    width = (len(word) * 6 - 1) * cell + 2 * pad
    height = 7 * cell + 2 * pad

    def lit(x, y):
        dx, dy = x - pad, y - pad
        return dx >= 0 and dy >= 0 and (dx // cell, dy // cell) in dots

    def pixel(x, y):
        if lit(x, y):
            return colour + (255,)
        near = any(lit(x + ox, y + oy) for ox in (-2, 0, 2) for oy in (-2, 0, 2))
        if near:
            return (0, 0, 0, 255)
        if ground:
            if min(x, y, width - 1 - x, height - 1 - y) < 1:
                return (240, 240, 240, 255)
            return ground + (235,)
        return (0, 0, 0, 0)

    return width, height, pixel


# A gold coin with its mark: the reward stage's gold lying (Float) and taken
# (Disappear, paler); the large one larger.
def coin(size, word, fade):
    r = size / 2

    def pixel(x, y):
        d = ((x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
        if d > r:
            return (0, 0, 0, 0)
        alpha = int(255 * fade)
        if d > r - 2:
            return (120, 80, 10, alpha)
        inner = word_lit(x, y)
        if inner:
            return (120, 80, 10, alpha)
        shade = int(40 * (1 - d / r))
        return (215 + shade // 2, 170 + shade, 40, alpha)

    dots = word_dots(word)
    cell = max(1, size // 16)
    w = (len(word) * 6 - 1) * cell
    left, top = (size - w) // 2, (size - 7 * cell) // 2

    def word_lit(x, y):
        dx, dy = x - left, y - top
        return dx >= 0 and dy >= 0 and (dx // cell, dy // cell) in dots

    return size, size, pixel


# The ring under the role the pointer is on: green for a friend, red for
# an enemy, flat as the ground it lies on.
RING_W, RING_H = 56, 24


def ring(colour):
    def pixel(x, y):
        dx = (x + 0.5 - RING_W / 2) / (RING_W / 2)
        dy = (y + 0.5 - RING_H / 2) / (RING_H / 2)
        d = (dx * dx + dy * dy) ** 0.5
        if 0.78 <= d <= 1.0:
            return colour + (230,)
        return (0, 0, 0, 0)

    return RING_W, RING_H, pixel


# A five-pointed star, yellow with a darker edge: the sparkle the deployed
# Phantlings window puts on each portrait after a battle.
def star(size):
    import math

    def inside(px, py, r_out):
        # Even-odd test against the star's ten corners.
        pts = []
        for i in range(10):
            r = r_out if i % 2 == 0 else r_out * 0.42
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((size / 2 + r * math.cos(a), size / 2 + r * math.sin(a)))
        hit = False
        for i in range(10):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    def pixel(x, y):
        if inside(x + 0.5, y + 0.5, size / 2 - 2.5):
            return (255, 220, 60, 255)
        if inside(x + 0.5, y + 0.5, size / 2 - 0.5):
            return (150, 100, 10, 255)
        return (0, 0, 0, 0)

    return size, size, pixel


# A soft puff of dust, fading to its edge; a jump's denser, to stand out on
# the grass of the reward stage.
def dust(width, height, colour=(196, 180, 150), alpha=170):
    def pixel(x, y):
        dx = (x + 0.5 - width / 2) / (width / 2)
        dy = (y + 0.5 - height / 2) / (height / 2)
        d = dx * dx + dy * dy
        if d > 1:
            return (0, 0, 0, 0)
        return colour + (int(alpha * (1 - d)),)

    return width, height, pixel


# A soft round glow in a colour, fading to its edge.
def glow_puff(size, colour):
    def pixel(x, y):
        d = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5 / (size / 2)
        if d > 1:
            return (0, 0, 0, 0)
        return colour + (int(150 * (1 - d)),)

    return size, size, pixel


# A faint four-pointed glint: the shimmer the deployed Phantlings window
# lays on every face of the line-up after a battle, filled or not. A star
# on each empty place read as a mark with a meaning; a glint is light.
def glint(size):
    c = (size - 1) / 2.0

    def pixel(x, y):
        dx, dy = abs(x - c), abs(y - c)
        # Two thin rays crossing, fading towards their tips.
        if min(dx, dy) <= 0.5:
            reach = max(dx, dy) / c
            return (255, 250, 210, int(200 * (1 - reach)) if reach < 1 else 0)
        return (0, 0, 0, 0)

    return size, size, pixel


# A triangle in a cell's top-left corner, in the colour of an item's
# quality: the glow an item grid plays behind a good, top-grade, extracted or
# matchless item. It lies with its corner on the cell's, whatever the grid's
# cell size.
def corner(size, colour):
    def pixel(x, y):
        if x + y < size:
            return colour + (220,)
        return (0, 0, 0, 0)

    return size, size, pixel


QUALITY_COLOURS = {"good": (90, 220, 110), "top_grade": (80, 150, 250),
                   "extract": (190, 110, 240), "nonsuch": (250, 170, 50)}


# The mark over a bag cell whose item already lies in another window (a
# trade's offer, a crafting slot): the cell dims and a green tick stands in
# its lower right, so the item reads as taken but stays recognisable. Sized
# to the bag's cells.
def put_in_mark(size):
    def on_tick(x, y):
        # Two strokes: down-right from the tick's left arm, then up-right.
        x0, y0 = size * 0.45, size * 0.68
        xm, ym = size * 0.62, size * 0.85
        x1, y1 = size * 0.92, size * 0.45
        for (ax, ay, bx, by) in ((x0, y0, xm, ym), (xm, ym, x1, y1)):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            px, py = ax + t * dx, ay + t * dy
            d = ((x - px) ** 2 + (y - py) ** 2) ** 0.5
            if d < size * 0.07:
                return "core"
            if d < size * 0.12:
                return "edge"
        return None

    def pixel(x, y):
        part = on_tick(x + 0.5, y + 0.5)
        if part == "core":
            return (110, 240, 110, 255)
        if part == "edge":
            return (10, 40, 10, 255)
        return (0, 0, 0, 120)

    return size, size, pixel


# A flag on its pole, the pole's foot at the picture's bottom middle: the
# walk's destination on the maps (yellow on the way, red reached) and where
# the walk arrived on the ground.
def flag(height, colour):
    width = height * 3 // 4
    pole = width // 2
    cloth_w, cloth_h = width - pole - 1, height * 2 // 5

    def pixel(x, y):
        if pole - 1 <= x <= pole and y < height:
            return (60, 44, 30, 255)
        if pole < x <= pole + cloth_w and 1 <= y <= cloth_h:
            # The pennant narrows towards its tip.
            reach = cloth_h / 2 * (1 - (x - pole) / (cloth_w + 1))
            if abs(y - (1 + cloth_h) / 2) <= reach + 0.5:
                edge = abs(y - (1 + cloth_h) / 2) > reach - 1
                return ((0, 0, 0, 255) if edge else colour + (255,))
        if y >= height - 2 and abs(x - pole) <= 3:
            return (40, 30, 20, 200)
        return (0, 0, 0, 0)

    return width, height, pixel


# A cursor: the arrow, and beside its tip what a click there does, as a word
# on a dark box (nothing for the plain pointer).
ARROW = [
    "X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X",
    "X........X", "X.....XXXXX", "X..X..X", "X.X X..X", "XX  X..X", "X    X..X",
    "     X..X", "      XX",
]


def cursor(word, colour=(255, 255, 255)):
    label = None
    if word:
        label = word_picture(word, 2, colour, ground=(32, 32, 32), margin=3)
    lw, lh, lp = label if label else (0, 0, None)
    width = 12 + lw
    height = max(len(ARROW), 8 + lh)

    def pixel(x, y):
        if y < len(ARROW) and x < len(ARROW[y]):
            c = ARROW[y][x]
            if c == "X":
                return (0, 0, 0, 255)
            if c == ".":
                return (255, 255, 255, 255)
        if lp and x >= 12 and 8 <= y < 8 + lh:
            return lp(x - 12, y - 8)
        return (0, 0, 0, 0)

    return width, height, pixel


# What each cursor of the game says a click does (data/pictures/<file>/cursor/0.png).
CURSOR_WORDS = {
    "Normal.ani": "", "Attack.ani": "ATTACK", "MagicAttack.ani": "CAST", "Friend.ani": "FRIEND",
    "Invite.ani": "INVITE", "Faction.ani": "FACTION", "trade.ani": "TRADE",
    "Marriage.ani": "MARRY", "delete.ani": "DROP", "Descyr.ani": "VIEW", "Flower.ani": "GIVE",
    "catch.ani": "CATCH", "Safeguard.ani": "GUARD", "Forbid.ani": "NOT HERE", "Button.cur": "",
    "EatExpball.ani": "USE", "PetExpBall.ani": "FEED", "Teach.ani": "TEACH",
    "GetFurniture.ani": "TAKE", "PK.ani": "FIGHT", "GiveItem.ani": "GIVE", "coach.ani": "COACH",
    "Family.ani": "FAMILY", "pickup.ani": "PICK UP", "Button.ani": "", "Fix.ani": "REPAIR",
    "Npc.ani": "TALK", "Booth.ani": "BOOTH", "Hold.ani": "HOLD",
}


# The effects that stand for a value or a word a player reads, drawn where
# the effect shows (data/pictures/effect/<name>/0.png): the counters' digits
# (the battle's countdown white, its last seconds red, the knock-out and
# training counters), the reward stage's gold, and the marks over goods,
# the training bar and the portraits; and the ring under the role the
# pointer is on.
def effect_pictures():
    out = []
    families = [("CountDownNum", (255, 255, 255)), ("WarningNum", (255, 90, 70)),
                ("CountB", (255, 220, 90)), ("CountT", (140, 220, 255))]
    for family, colour in families:
        for digit in "0123456789":
            w, h, px = word_picture(digit, 8, colour, margin=4)
            out.append(("effect/%s%s/0.png" % (family, digit), w, h, px))
    for name, size, word, fade in [("SGoldFloat", 28, "G", 1.0), ("LGoldFloat", 40, "G", 1.0),
                                   ("SGoldDisappear", 28, "G", 0.5),
                                   ("LGoldDisappear", 40, "G", 0.5)]:
        out.append(("effect/%s/0.png" % name,) + coin(size, word, fade))
    for name, word, colour, ground in [
            ("hotsale", "HOT", (255, 255, 255), (200, 40, 30)),
            ("hotsale2", "HOT", (255, 255, 255), (200, 40, 30)),
            ("newsale", "NEW", (255, 255, 255), (30, 140, 60)),
            ("newsale2", "NEW", (255, 255, 255), (30, 140, 60)),
            ("changitem", "NEXT", (255, 255, 255), (60, 80, 160)),
            ("training04", "TRAINING", (255, 255, 255), (40, 110, 150)),
            ("training05", "SETTLED", (255, 255, 255), (40, 110, 150)),
            ("Bless_HP03", "+LIFE", (120, 255, 120), (20, 70, 30)),
            ("Bless_HP04", "+LIFE", (120, 255, 120), (20, 70, 30))]:
        out.append(("effect/%s/0.png" % name,) + word_picture(word, 2, colour, ground=ground))
    # The walk's marks: the flags on the maps and on the ground, and the
    # words over the screen while the hero runs to a place and on arrival.
    out.append(("effect/flag_min_beat/0.png",) + flag(16, (250, 210, 60)))
    out.append(("effect/flag_min/0.png",) + flag(16, (230, 60, 50)))
    out.append(("effect/flag/0.png",) + flag(32, (230, 60, 50)))
    out.append(("effect/autoseek/0.png",) +
               word_picture("WALKING", 2, (255, 255, 255), ground=(40, 90, 60)))
    out.append(("effect/arrivetermini/0.png",) +
               word_picture("ARRIVED", 2, (255, 255, 255), ground=(40, 90, 60)))
    out.append(("effect/PetList_star/0.png",) + glint(12))
    # The star after a Phantling's level figures (deployed window, gathering
    # cards, experience return).
    out.append(("ani/Control.Ani/YellowStar/0.png",) + star(12))
    # The battle result's marks: the star by each section's portrait or
    # caption, the star riding on a filling bar, the word for a level
    # gained; the measure word after a count has no English one: a gap.
    out.append(("ani/Control.Ani/Panel_star/0.png",) + star(16))
    out.append(("ani/Control.Ani/Expbar_star/0.png",) + star(12))
    out.append(("ani/Control.Ani/Balance_upgrade/0.png",) +
               word_picture("UP", 2, (120, 255, 120), ground=(20, 70, 30)))
    out.append(("ani/Control.Ani/BattleBalance_merely/0.png", 6, 16, lambda x, y: (0, 0, 0, 0)))
    # An item put into another window, marked where it sits in the bag.
    out.append(("ani/Control.Ani/Equip_HasPutIn/0.png",) + put_in_mark(26))
    # The dust a fighter's step raises on the battle field, and the dust a
    # jump raises and lands in (the terrain's effects).
    out.append(("effect/Fx_Step_Dust/0.png",) + dust(14, 7))
    out.append(("effect/Fx_Dust_Jump/0.png",) + dust(30, 12, (214, 196, 160), 240))
    out.append(("effect/Fx_Dust_Land/0.png",) + dust(44, 16, (214, 196, 160), 240))
    # The glow over the hero as the game refills its life or mana.
    out.append(("effect/Bless01/0.png",) + glow_puff(56, (150, 255, 170)))
    # The combat power's figures (the power bar) and its change over the
    # hero: a glow, the word, the sign and the figures, green up, red down.
    for ch in "0123456789,":
        out.append(("ani/Control.Ani/Num_FightNum_%s/0.png" % ch,) +
                   word_picture(ch, 2, (250, 210, 90), margin=1))
    for kind, glow, sign, colour in (("Add", "Skill", "Plus", (120, 255, 120)),
                                     ("Reduce", None, "Rail", (255, 100, 80))):
        start = "BE_AddSkill" if glow else "BE_ReduceEstate"
        out.append(("effect/%s/0.png" % start,) + glow_puff(48, colour))
        out.append(("effect/BE_%sBE/0.png" % kind,) + word_picture("POWER", 3, colour, margin=2))
        out.append(("effect/BE_%s%s/0.png" % (kind, sign),) +
                   word_picture("+" if glow else "-", 5, colour, margin=2))
        for d in "0123456789":
            out.append(("effect/BE_%sNum%s/0.png" % (kind, d),) +
                       word_picture(d, 5, colour, margin=2))
    for quality, colour in QUALITY_COLOURS.items():
        out.append(("effect/itemeffect_%s/0.png" % quality,) + corner(9, colour))
        out.append(("effect/itemeffect_%s_B/0.png" % quality,) + corner(12, colour))
    out.append(("effect/friend_tip/0.png",) + ring((90, 230, 110)))
    out.append(("effect/enemy_tip/0.png",) + ring((240, 70, 60)))
    for name, word in CURSOR_WORDS.items():
        out.append(("Data2/Cursor/%s/cursor/0.png" % name,) +
                   cursor(word, (255, 120, 100) if name == "Forbid.ani" else (255, 255, 255)))
    return out


# The NPC talk box's ground, one frame for each further row of answers (20
# points taller each): light parchment in a brown frame, the ground the
# box's brown and red texts are meant to be read on.
TALK_W, TALK_H, TALK_ROW, TALK_FRAMES = 510, 180, 20, 6


def parchment(x, y, w, h):
    edge = min(x, y, w - 1 - x, h - 1 - y)
    if edge < 2:
        return (110, 80, 45, 255)
    if edge < 4:
        return (200, 170, 120, 255)
    if edge == 5:
        return (170, 135, 90, 255)
    # A faint grain, the same for every run.
    grain = ((x * 7 + y * 13) % 11) - 5
    return (238 + grain // 2, 226 + grain // 2, 196 + grain // 2, 255)


# An NPC's face for the talk box: head and shoulders on a clear ground, the
# bottom on the box's last line of text.
FACE_W, FACE_H = 128, 192


def npc_face(skin, hair, coat):
    def pixel(x, y):
        cx = FACE_W // 2
        # Shoulders and coat: a rounded block in the lower part.
        if y >= 120 and abs(x - cx) <= 58 - max(0, 130 - y):
            return coat + (255,) if abs(x - cx) > 6 or y > 150 else (230, 220, 200, 255)
        # The neck.
        if 100 <= y < 124 and abs(x - cx) <= 11:
            return tuple(max(0, c - 25) for c in skin) + (255,)
        # The head, an ellipse, its hair on top.
        dx, dy = (x - cx) / 30.0, (y - 68) / 38.0
        if dx * dx + dy * dy <= 1.0:
            if y < 52 or (y < 70 and abs(x - cx) > 24):
                return hair + (255,)
            if y in (72, 73) and 8 <= abs(x - cx) <= 15:
                return (40, 30, 25, 255)
            if y == 92 and abs(x - cx) <= 8:
                return (150, 70, 60, 255)
            return skin + (255,)
        return (0, 0, 0, 0)

    return pixel


NPC_FACES = {
    "Face_Smith": ((222, 180, 140), (70, 45, 30), (120, 80, 50)),
    "Face_Guard": ((210, 170, 130), (40, 40, 45), (70, 90, 130)),
}


# The nine pieces (20 x 20 each, corners, edges and middle, row by row) of
# the ground under a tip, a hint and each line of a chat bubble: dark and
# opaque in a light frame, so that a bubble over another hides it instead
# of mixing their words.
TIP_PIECE = 20


def tip_piece(n):
    row, col = divmod(n, 3)

    def pixel(x, y):
        # Distance to the outer edge along each side this piece has.
        dx = x if col == 0 else (TIP_PIECE - 1 - x if col == 2 else 99)
        dy = y if row == 0 else (TIP_PIECE - 1 - y if row == 2 else 99)
        if dx < 3 and dy < 3 and dx + dy < 2:
            return (0, 0, 0, 0)
        if min(dx, dy) < 2:
            return (200, 190, 150, 255)
        return (28, 32, 48, 245)

    return pixel


# The picture text's digits (style 0, data/roledata/windows.txt): a 3 x 5
# glyph drawn at twice its size in gold, with a dark shadow below and to the
# right, on a clear ground.
DIGIT_W, DIGIT_H = 8, 12
DIGIT_GLYPHS = {
    "0": ("111", "101", "101", "101", "111"),
    "1": ("010", "110", "010", "010", "111"),
    "2": ("111", "001", "111", "100", "111"),
    "3": ("111", "001", "111", "001", "111"),
    "4": ("101", "101", "111", "001", "001"),
    "5": ("111", "100", "111", "001", "111"),
    "6": ("111", "100", "111", "101", "111"),
    "7": ("111", "001", "001", "001", "001"),
    "8": ("111", "101", "111", "101", "111"),
    "9": ("111", "101", "111", "001", "111"),
    "Plus": ("000", "010", "111", "010", "000"),
    # The level's "Lv" and the stars' "*" of the status head.
    "L": ("100", "100", "100", "100", "111"),
    "v": ("000", "000", "101", "101", "010"),
    "Star": ("101", "010", "111", "010", "101"),
}


def digit(glyph, colour=(240, 200, 80)):
    def lit(x, y):
        gx, gy = (x - 1) // 2, (y - 1) // 2
        return 0 <= gx < 3 and 0 <= gy < 5 and x >= 1 and y >= 1 and glyph[gy][gx] == "1"

    def pixel(x, y):
        if lit(x, y):
            return colour + (255,)
        if lit(x - 1, y - 1):
            return (40, 24, 8, 255)
        return (0, 0, 0, 0)

    return pixel


# The five elements' digits (8 points a figure), each in its element's colour.
ELEMENT_COLOURS = {"gold": (230, 230, 240), "wood": (110, 220, 90), "Water": (100, 170, 255),
                   "Fire": (255, 110, 70), "Dust": (215, 165, 90)}


# The marks of the mini-map and the world map: a dot with a dark rim in the
# colour of what it marks. The hero's is larger, so that a companion's mark
# drawn over it leaves it seen, and pulses: its first frame stands a second,
# then a ring widens round the dot over the others.
MARK_HERO = 17
MARK_ROLE = 7
MARK_FRAMES = 4


def map_mark(size, colour, ring=0):
    core = (MARK_ROLE if size == MARK_ROLE else 11) / 2 - 0.5

    def pixel(x, y):
        d = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5
        if d <= core - 1:
            return colour + (255,)
        if d <= core:
            return (20, 16, 8, 255)
        if ring and abs(d - (core + ring)) <= 0.5:
            return colour + (200 - 40 * ring,)
        return (0, 0, 0, 0)

    return pixel


MAP_MARKS = {
    # section: (size, colour)
    "hero": (MARK_HERO, (255, 230, 60)),
    "Mate": (MARK_ROLE, (255, 110, 170)),
    "PlayerFlag": (MARK_ROLE, (90, 220, 90)),
    "TeamMember": (MARK_ROLE, (80, 170, 255)),
    "TeamLeader": (MARK_ROLE, (255, 150, 40)),
    # the place the place search found, blinking under its name
    "findpos": (MARK_ROLE, (240, 60, 50)),
}


def map_mark_pictures():
    return [("ani/MiniMap.ani/%s/%d.png" % (name, f), size, size,
             map_mark(size, colour, f if name == "hero" else 0))
            for name, (size, colour) in MAP_MARKS.items() for f in range(MARK_FRAMES)]


# The arrow at the hero on the mini-map that points to a travel target
# beyond the small window: yellow with a dark rim, one per direction
# (picture y grows downward).
WAY_ARROW = 15
WAY_ARROWS = {
    "MapWay_Right": (1, 0), "MapWay_Left": (-1, 0), "MapWay_Down": (0, 1), "MapWay_up": (0, -1),
    "MapWay_RightDown": (1, 1), "MapWay_LeftUP": (-1, -1), "MapWay_Rightup": (1, -1),
    "MapWay_LeftDown": (-1, 1),
}


def way_arrow(dx, dy):
    n = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / n, dy / n

    def inside(px, py, shrink):
        a = px * ux + py * uy  # along the arrow
        b = -px * uy + py * ux  # across it
        return -5 + shrink <= a <= 7 - shrink and abs(b) <= (7 - shrink - a) * 0.4

    def pixel(x, y):
        px, py = x + 0.5 - WAY_ARROW / 2, y + 0.5 - WAY_ARROW / 2
        if inside(px, py, 1.2):
            return (255, 220, 60, 255)
        if inside(px, py, 0):
            return (30, 20, 5, 255)
        return (0, 0, 0, 0)

    return pixel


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
] + [
    ("ani/Control.Ani/PicNum_%s/0.png" % name, DIGIT_W, DIGIT_H, digit(glyph))
    for name, glyph in DIGIT_GLYPHS.items()
] + [
    ("ani/Control.Ani/NPCDialogBox_BG/%d.png" % f, TALK_W, TALK_H + TALK_ROW * f,
     (lambda h: lambda x, y: parchment(x, y, TALK_W, h))(TALK_H + TALK_ROW * f))
    for f in range(TALK_FRAMES)
] + [
    ("ani/Control.Ani/Pack_OrdinaryItemTipsBG/%d.png" % n, TIP_PIECE, TIP_PIECE, tip_piece(n))
    for n in range(9)
] + [
    ("ani/NpcFace.ani/%s/0.png" % name, FACE_W, FACE_H, npc_face(*colours))
    for name, colours in NPC_FACES.items()
] + [
    # The level figures before a Phantling's stars in the deployed window.
    ("ani/Control.Ani/Main_LevNum%s/0.png" % d, DIGIT_W, DIGIT_H, digit(DIGIT_GLYPHS[d]))
    for d in "0123456789"
] + [
    ("ani/Control.Ani/Element_%sNum%s/0.png" % (element, d), DIGIT_W, DIGIT_H,
     digit(DIGIT_GLYPHS[d], colour))
    for element, colour in ELEMENT_COLOURS.items() for d in "0123456789"
] + [
    ("ani/Control.Ani/%s/0.png" % name, WAY_ARROW, WAY_ARROW, way_arrow(*d))
    for name, d in WAY_ARROWS.items()
]


# The battle statuses' icons (ani/SkillStatus.Ani, a section for each status
# id / 100, see data/roledata/statuses.txt; a status of list 2 shows none):
# a 25-point badge with one letter, framed green for a status that helps and
# red for one that harms.
STATUS_SIZE = 25
STATUS_ICONS = {
    # section: (letter, ground, helps)
    "1201": ("G", (50, 90, 170), True),  # Stone Guard
    "1202": (">", (40, 140, 150), True),  # Swiftness
    "1301": ("P", (100, 40, 130), False),  # Poison
    "1302": ("S", (90, 90, 110), False),  # Slow
}


def status_icon(letter, ground, helps):
    dots = word_dots(letter)
    cell = 3
    left, top = (STATUS_SIZE - 5 * cell) // 2, (STATUS_SIZE - 7 * cell) // 2
    rim = (110, 230, 120) if helps else (240, 80, 70)

    def lit(x, y):
        dx, dy = x - left, y - top
        return dx >= 0 and dy >= 0 and (dx // cell, dy // cell) in dots

    def pixel(x, y):
        edge = min(x, y, STATUS_SIZE - 1 - x, STATUS_SIZE - 1 - y)
        if edge == 0 and (x in (0, STATUS_SIZE - 1)) and (y in (0, STATUS_SIZE - 1)):
            return (0, 0, 0, 0)
        if edge < 2:
            return rim + (255,)
        if lit(x, y):
            return (255, 255, 255, 255)
        if any(lit(x + ox, y + oy) for ox in (-1, 0, 1) for oy in (-1, 0, 1)):
            return (0, 0, 0, 255)
        return ground + (255,)

    return STATUS_SIZE, STATUS_SIZE, pixel


# The rim on the status icon under the pointer, and the grounds of the tip
# that names a status: dark and opaque in a green frame for one that helps,
# a red frame for one that harms; drawn stretched to the tip's size.
def status_rim(x, y):
    if min(x, y, STATUS_SIZE - 1 - x, STATUS_SIZE - 1 - y) < 2:
        return (250, 60, 50, 255)
    return (0, 0, 0, 0)


STATUS_TIP_W, STATUS_TIP_H = 240, 48


def status_tip(edge):
    def pixel(x, y):
        if min(x, y, STATUS_TIP_W - 1 - x, STATUS_TIP_H - 1 - y) < 2:
            return edge + (255,)
        return (24, 28, 40, 245)

    return pixel


def status_pictures():
    out = [("ani/SkillStatus.Ani/%s/0.png" % section,) + status_icon(*icon)
           for section, icon in STATUS_ICONS.items()]
    out.append(("ani/Control.Ani/SkillStatus_PitchOnRim_Red/0.png", STATUS_SIZE, STATUS_SIZE,
                status_rim))
    out.append(("ani/Control.Ani/SkillStatus_Benign/0.png", STATUS_TIP_W, STATUS_TIP_H,
                status_tip((110, 200, 120))))
    out.append(("ani/Control.Ani/SkillStatus_Badness/0.png", STATUS_TIP_W, STATUS_TIP_H,
                status_tip((220, 90, 80))))
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "pictures")
    for rel, w, h, pixel in PICTURES + effect_pictures() + status_pictures() + map_mark_pictures():
        write_png(os.path.join(root, rel), w, h, pixel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
