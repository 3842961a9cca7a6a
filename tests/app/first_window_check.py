#!/usr/bin/env python3
"""Reads the grab of the first window: the board's grid lines and wood, and the bar's controls.

Usage: first_window_check.py POINTS_FILE GRAB.png; prints what it found and ends with 1 on a fault.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n, = struct.unpack(">I", data[pos:pos + 4])
        kind, chunk = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
        elif kind == b"IDAT":
            idat += chunk
    if depth != 8 or colour not in (2, 6):
        raise SystemExit("unexpected PNG format")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])


def main():
    points = []
    for line in open(sys.argv[1]):
        words = line.split()
        if len(words) == 5 and words[0] == "board-point":
            points.append((int(words[2]), int(words[3]), int(words[4])))
    if not points:
        raise SystemExit("no board points")
    width, height, pixel = read_png(sys.argv[2])
    faults = []
    dark_lines = wood = 0
    for x, y, cell in points:
        cx, cy = x + cell // 2, y + cell // 2
        if min(sum(pixel(cx + dx, cy + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1)) < 300:
            dark_lines += 1
        r, g, b = pixel(x + cell // 4, y + cell // 4)
        if r > b + 40 and g > b and r < 250:
            wood += 1
    print("points %d, on a grid line %d, on wood %d" % (len(points), dark_lines, wood))
    if dark_lines < len(points) * 9 // 10:
        faults.append("the grid lines are missing")
    if wood < len(points) * 9 // 10:
        faults.append("the board's wood is missing")
    # The bar lies under the board, as wide as the board's column, which in a wide window
    # is wider than the board: its controls are dark marks on the window's ground.
    left, right = 0, width
    top = max(y + c for _, y, c in points) + 8
    marks = 0
    for yy in range(top, min(top + 30, height)):
        for xx in range(max(left, 0), min(right, width)):
            if sum(pixel(xx, yy)) < 330:
                marks += 1
    print("dark pixels in the bar: %d" % marks)
    if marks < 60:
        faults.append("the bar shows no controls")
    if faults:
        print("; ".join(faults))
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
