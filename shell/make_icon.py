#!/usr/bin/env python3
"""Writes kavul.ico: the program's 32 by 32, 16-colour icon.

A window frame with a blue title bar and a diagonal double arrow, the sign
of resizing, on a transparent background. Run it again after changing the
drawing; the icon file is kept in the repository beside this script.
"""
import struct
import sys

# The 16 standard colours, as (blue, green, red).
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
    (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0),
    (0, 255, 255), (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
BLACK, NAVY, GREY, SILVER, WHITE, RED = 0, 4, 8, 7, 15, 9
SIZE = 32


def draw():
    """Rows top first; None is transparent."""
    img = [[None] * SIZE for _ in range(SIZE)]
    for y in range(3, 29):
        for x in range(2, 30):
            edge = x in (2, 29) or y in (3, 28)
            img[y][x] = BLACK if edge else (NAVY if y < 9 else WHITE)
    for x in (24, 26):  # title-bar buttons
        for y in (5, 6):
            img[y][x] = SILVER
    for x in range(8, 25):  # the diagonal of the arrow, two pixels thick
        img[x + 2][x] = img[x + 2][x + 1] = RED
    for k in range(5):  # its two heads
        img[10][8 + k] = img[10 + k][8] = RED
        img[26][24 - k] = img[26 - k][24] = RED
    return img


def icon_bytes(img):
    xor = bytearray()
    for row in reversed(img):  # bitmap rows bottom first
        for x in range(0, SIZE, 2):
            hi, lo = (row[x] or 0), (row[x + 1] or 0)
            xor.append(hi << 4 | lo)
    mask = bytearray()
    for row in reversed(img):
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] is None else 0)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (b, g, r) in PALETTE)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "kavul.ico"
    with open(out, "wb") as f:
        f.write(icon_bytes(draw()))
