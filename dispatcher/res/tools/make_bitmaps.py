#!/usr/bin/env python3
"""Draws the customer display's bitmaps as 24-bit BMP files into ../bitmaps/.

Each picture exists twice, for the dark and for the light colour scheme of the display; they
differ in the background they sit on and in the colour of the unlit indicator:
  - the emblem, 32 x 21: a scale pan on its stand;
  - the indicators, 32 x 32: unlit (a dark disc), zero ">0<", tare ">T<", stable (a level
    beam), the letter A (all white on a green disc), error "!", weight module (a weight), book,
    printer (a sheet) on a red disc, printer not ready (a sheet) and warm-up "!" on a yellow
    disc.
The shapes are drawn here from a few pixel patterns; run it again after changing one, the BMP
files are committed. File names carry the resource id they have in LumeraDispatcher.rc.
"""
import os
import struct

SCHEMES = {
    "dark": {"back": (0x20, 0x20, 0x20), "off": (0x50, 0x50, 0x50), "emblem": (0xC8, 0xC8, 0xC8)},
    "light": {"back": (0xF0, 0xF0, 0xF0), "off": (0xB4, 0xB4, 0xB4), "emblem": (0x50, 0x50, 0x50)},
}
GREEN = (0x28, 0xA8, 0x3C)
RED = (0xD8, 0x28, 0x28)
YELLOW = (0xF0, 0xC8, 0x00)
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0x00, 0x00, 0x00)

# Pixel patterns of the characters, 3 x 5 (the ">0<" and ">T<" indicators) and 5 x 7 ("A").
SMALL = {
    ">": ["X..", ".X.", "..X", ".X.", "X.."],
    "<": ["..X", ".X.", "X..", ".X.", "..X"],
    "0": ["XXX", "X.X", "X.X", "X.X", "XXX"],
    "T": ["XXX", ".X.", ".X.", ".X.", ".X."],
}
LETTER_A = [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"]
EXCLAMATION = ["X", "X", "X", "X", ".", "X"]


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.px = [[colour] * width for _ in range(height)]

    def box(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.px[y][x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y][x] = colour

    def pattern(self, rows, x0, y0, scale, colour):
        for j, row in enumerate(rows):
            for i, cell in enumerate(row):
                if cell == "X":
                    self.box(x0 + i * scale, y0 + j * scale, x0 + (i + 1) * scale, y0 + (j + 1) * scale, colour)

    def text(self, chars, y0, scale, colour):
        """Small characters side by side, one cell apart, centred horizontally."""
        width = len(chars) * 4 * scale - scale
        x = (self.width - width) // 2
        for c in chars:
            self.pattern(SMALL[c], x, y0, scale, colour)
            x += 4 * scale

    def save(self, path):
        row = self.width * 3
        pad = (4 - row % 4) % 4
        data = bytearray()
        for y in reversed(range(self.height)):  # BMP rows run bottom-up
            for r, g, b in self.px[y]:
                data += bytes((b, g, r))
            data += b"\0" * pad
        file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
        info_header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(file_header + info_header + data)


CENTRE = 15.5
RADIUS = 14.5


def lamp(scheme, colour):
    c = Canvas(32, 32, scheme["back"])
    c.disc(CENTRE, CENTRE, RADIUS, colour)
    return c


def off(scheme):
    return lamp(scheme, scheme["off"])


def zero(scheme):
    c = lamp(scheme, GREEN)
    c.text(">0<", 11, 2, WHITE)
    return c


def tare(scheme):
    c = lamp(scheme, GREEN)
    c.text(">T<", 11, 2, WHITE)
    return c


def stable(scheme):
    c = lamp(scheme, GREEN)
    c.box(7, 12, 25, 15, WHITE)        # the beam
    for k in range(6):                 # the pivot under it, a triangle
        c.box(15 - k, 15 + k, 17 + k, 16 + k, WHITE)
    return c


def letter_a(scheme):
    c = lamp(scheme, GREEN)
    c.pattern(LETTER_A, 11, 9, 2, WHITE)
    return c


def exclamation(scheme, colour, mark):
    c = lamp(scheme, colour)
    c.pattern(EXCLAMATION, 14, 7, 3, mark)
    return c


def weight(scheme):
    c = lamp(scheme, RED)
    c.disc(15.5, 9.5, 3.5, WHITE)      # the handle
    c.disc(15.5, 9.5, 1.5, RED)
    for k in range(10):                # the body, widening downwards
        c.box(11 - k // 3, 13 + k, 21 + k // 3, 14 + k, WHITE)
    return c


def book(scheme):
    c = lamp(scheme, RED)
    c.box(7, 10, 15, 23, WHITE)        # left page
    c.box(17, 10, 25, 23, WHITE)       # right page
    for y in (13, 16, 19):             # lines of text
        c.box(9, y, 14, y + 1, RED)
        c.box(18, y, 23, y + 1, RED)
    return c


def sheet(scheme, colour, ink):
    c = lamp(scheme, colour)
    c.box(10, 7, 22, 25, WHITE)
    for k in range(4):                 # folded corner
        c.box(22 - 4 + k, 7, 22, 7 + k + 1, colour)
    for y in (12, 15, 18, 21):         # printed lines
        c.box(12, y, 20, y + 1, ink)
    return c


def emblem(scheme):
    c = Canvas(32, 21, scheme["back"])
    ink = scheme["emblem"]
    c.box(4, 3, 28, 5, ink)            # the pan
    c.box(7, 5, 25, 6, ink)
    c.box(15, 6, 17, 16, ink)          # the column
    c.box(8, 16, 24, 18, ink)          # the foot
    return c


# Resource ids: dark ids, light = dark + 11; the warm-up lamp is 1032 (dark) and 1033 (light).
PICTURES = [
    (1010, "Emblem", emblem),
    (1011, "Off", off),
    (1012, "Zero", zero),
    (1013, "Tare", tare),
    (1014, "Stable", stable),
    (1015, "A", letter_a),
    (1016, "Error", lambda s: exclamation(s, RED, WHITE)),
    (1017, "WeightModule", weight),
    (1018, "Book", book),
    (1019, "Printer", lambda s: sheet(s, RED, RED)),
    (1020, "PrinterNotReady", lambda s: sheet(s, YELLOW, BLACK)),
]
WARM_UP = {"dark": 1032, "light": 1033}


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bitmaps")
    os.makedirs(out, exist_ok=True)
    for name, scheme in SCHEMES.items():
        offset = 0 if name == "dark" else 11
        for dark_id, picture, draw in PICTURES:
            draw(scheme).save(os.path.join(out, "%d%s%s.bmp" % (dark_id + offset, picture, name.capitalize())))
        exclamation(scheme, YELLOW, BLACK).save(
            os.path.join(out, "%dWarmUp%s.bmp" % (WARM_UP[name], name.capitalize())))
