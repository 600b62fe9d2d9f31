#!/usr/bin/env python3
"""Draws Orvin's three dialog icons as 32 x 32 24-bit BMP files into ../icons/.

The icons are plain shapes drawn here: the program icon (a scale pan on a stand), the
information icon (a white "i" in a blue disc) and the question icon (a white "?" in a blue
disc). Run it again after changing a shape; the BMP files are committed.
"""
import os
import struct

SIZE = 32
WHITE = (255, 255, 255)
BLUE = (40, 80, 200)
GREY = (90, 90, 90)
BACK = (240, 240, 240)  # the dialogs' face colour


def disc(px, colour, r=14.5):
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            if (x - c) ** 2 + (y - c) ** 2 <= r * r:
                px[y][x] = colour


def box(px, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = colour


def information():
    px = [[BACK] * SIZE for _ in range(SIZE)]
    disc(px, BLUE)
    box(px, 14, 7, 18, 11, WHITE)    # the dot
    box(px, 14, 13, 18, 25, WHITE)   # the stem
    box(px, 12, 23, 20, 25, WHITE)   # the foot
    return px


def question():
    px = [[BACK] * SIZE for _ in range(SIZE)]
    disc(px, BLUE)
    box(px, 11, 7, 21, 10, WHITE)    # top of the hook
    box(px, 18, 7, 21, 15, WHITE)    # right side
    box(px, 14, 13, 21, 16, WHITE)   # turn inwards
    box(px, 14, 13, 17, 20, WHITE)   # stem
    box(px, 14, 22, 17, 25, WHITE)   # the dot
    return px


def program():
    px = [[BACK] * SIZE for _ in range(SIZE)]
    box(px, 4, 8, 28, 11, GREY)      # the pan
    box(px, 14, 11, 18, 24, GREY)    # the column
    box(px, 6, 24, 26, 28, GREY)     # the base
    box(px, 9, 4, 23, 8, BLUE)       # goods on the pan
    return px


def write_bmp(path, px):
    row = SIZE * 3
    pad = (4 - row % 4) % 4
    data = bytearray()
    for y in reversed(range(SIZE)):  # rows bottom-up
        for r, g, b in px[y]:
            data += bytes((b, g, r))
        data += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    os.makedirs(out, exist_ok=True)
    write_bmp(os.path.join(out, "Orvin.bmp"), program())
    write_bmp(os.path.join(out, "Information.bmp"), information())
    write_bmp(os.path.join(out, "Question.bmp"), question())
