#!/usr/bin/env python3
"""Draws Tagrex's pictures as 24-bit BMP files into ../icons/.

The program icon (a label printer with a label coming out, 32 x 32) and the two bulbs of the
sensor pages (24 x 24): unlit (grey glass) and lit (yellow glass). Plain shapes drawn here; run
it again after changing a shape, the BMP files are committed.
"""
import os
import struct

BACK = (240, 240, 240)  # the dialogs' face colour


def canvas(size):
    return [[BACK for _ in range(size)] for _ in range(size)]


def disc(px, cx, cy, r, colour):
    for y in range(len(px)):
        for x in range(len(px)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                px[y][x] = colour


def box(px, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = colour


def save(px, name):
    size = len(px)
    row_bytes = (size * 3 + 3) // 4 * 4
    data = bytearray()
    for row in reversed(px):
        line = bytearray()
        for (r, g, b) in row:
            line += bytes((b, g, r))
        line += bytes(row_bytes - len(line))
        data += line
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(header + info + data)


def printer_icon():
    px = canvas(32)
    box(px, 4, 12, 28, 26, (70, 70, 80))      # the body
    box(px, 6, 14, 26, 16, (30, 30, 30))      # the slot
    box(px, 9, 4, 23, 15, (255, 255, 255))    # the label leaving the slot
    box(px, 11, 7, 21, 8, (20, 20, 20))       # bars printed on it
    box(px, 11, 10, 17, 11, (20, 20, 20))
    box(px, 22, 20, 25, 23, (60, 200, 60))    # the power light
    return px


def bulb(glass):
    px = canvas(24)
    disc(px, 11.5, 9.5, 8, (60, 60, 60))
    disc(px, 11.5, 9.5, 7, glass)
    box(px, 8, 17, 16, 22, (120, 120, 130))   # the socket
    box(px, 8, 19, 16, 20, (80, 80, 90))
    return px


save(printer_icon(), "Tagrex.bmp")
save(bulb((150, 150, 150)), "BulbOff.bmp")
save(bulb((255, 220, 40)), "BulbOn.bmp")
