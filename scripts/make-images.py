#!/usr/bin/env python3
"""Draws the board texture, the stone images and the to-play ring as PNG files.

Everything is computed here (seeded value noise for the wood, lit spheres for the stones),
so the files can be made again byte for byte: python3 scripts/make-images.py [resources/images]
"""
import math
import os
import random
import struct
import sys
import zlib


def write_png(path, width, height, rows, alpha):
    """rows: one bytes object per row of RGB or RGBA samples."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    bpp = 4 if alpha else 3
    raw = bytearray()
    for row in rows:
        raw.append(1)  # "sub" filter: smooth images compress better
        prev = [0] * bpp
        for i, b in enumerate(row):
            raw.append((b - prev[i % bpp]) & 0xFF)
            prev[i % bpp] = b
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


class ValueNoise:
    """Smooth noise on a wrapping lattice."""

    def __init__(self, rng, cells_x, cells_y):
        self.cx, self.cy = cells_x, cells_y
        self.v = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]

    def at(self, u, v):
        x, y = u * self.cx, v * self.cy
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = self.v[y0 % self.cy][x0 % self.cx]
        b = self.v[y0 % self.cy][(x0 + 1) % self.cx]
        c = self.v[(y0 + 1) % self.cy][x0 % self.cx]
        d = self.v[(y0 + 1) % self.cy][(x0 + 1) % self.cx]
        top = a + (b - a) * sx
        bottom = c + (d - c) * sx
        return top + (bottom - top) * sy


def clamp8(x):
    return max(0, min(255, int(round(x))))


def board_texture(size=512):
    """Light wood with long grain running from top to bottom."""
    rng = random.Random(7)
    warp = ValueNoise(rng, 3, 6)
    fine = ValueNoise(rng, 16, 8)
    blotch = ValueNoise(rng, 6, 6)
    light = (236, 196, 128)
    dark = (206, 154, 82)
    rows = []
    for y in range(size):
        v = y / size
        row = bytearray()
        for x in range(size):
            u = x / size
            g = u * 18 + 1.6 * warp.at(u, v) + 0.25 * fine.at(u, v)
            ring = 0.5 + 0.5 * math.sin(2 * math.pi * g)
            ring = ring ** 3
            t = 0.55 * ring + 0.25 * fine.at(u, v) + 0.2 * blotch.at(u, v)
            row += bytes(clamp8(l + (d - l) * t) for l, d in zip(light, dark))
        rows.append(bytes(row))
    return rows


def stone(size, white, shaded):
    """A stone seen from above, lit from the upper left; the edge is antialiased."""
    rows = []
    r = size / 2 - 0.5
    c = (size - 1) / 2
    light = (-0.45, -0.55, 0.70)
    norm = math.sqrt(sum(x * x for x in light))
    light = tuple(x / norm for x in light)
    for y in range(size):
        row = bytearray()
        for x in range(size):
            cover = 0
            for sy in range(4):
                for sx in range(4):
                    dx = x - c + (sx - 1.5) / 4
                    dy = y - c + (sy - 1.5) / 4
                    if dx * dx + dy * dy <= r * r:
                        cover += 1
            if cover == 0:
                row += b"\x00\x00\x00\x00"
                continue
            dx, dy = (x - c) / r, (y - c) / r
            d2 = min(1.0, dx * dx + dy * dy)
            nz = math.sqrt(1 - d2)
            diffuse = max(0.0, dx * light[0] + dy * light[1] + nz * light[2])
            # reflection of the light about the normal, seen from straight above
            specular = max(0.0, 2 * diffuse * nz - light[2]) ** (18 if white else 30)
            if white:
                base = (234, 232, 224)
                if shaded:
                    k = 0.78 + 0.24 * diffuse
                    col = [b * k + 40 * specular for b in base]
                else:
                    k = 1.0 - 0.10 * d2 ** 4
                    col = [b * k for b in base]
            else:
                base = (34, 34, 38)
                if shaded:
                    k = 0.6 + 0.7 * diffuse
                    col = [b * k + 150 * specular for b in base]
                else:
                    col = [b + 18 * (1 - d2) for b in base]
            alpha = 255 * cover / 16
            row += bytes(clamp8(v) for v in col) + bytes([clamp8(alpha)])
        rows.append(bytes(row))
    return rows


def ring(size, width):
    """An opaque ring on a clear ground, to be tinted: the outer edge touches the image's edge."""
    rows = []
    c = (size - 1) / 2
    outer = size / 2 - 0.5
    inner = outer - width
    for y in range(size):
        row = bytearray()
        for x in range(size):
            cover = 0
            for sy in range(4):
                for sx in range(4):
                    dx = x - c + (sx - 1.5) / 4
                    dy = y - c + (sy - 1.5) / 4
                    d2 = dx * dx + dy * dy
                    if inner * inner <= d2 <= outer * outer:
                        cover += 1
            row += bytes([0, 0, 0, clamp8(255 * cover / 16)])
        rows.append(bytes(row))
    return rows


def icon(size, shade):
    """An antialiased icon: shade(u, v) gives the RGBA colour at a point of the unit square, or None."""
    rows = []
    n = 4
    for y in range(size):
        row = bytearray()
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = shade((x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size)
                    if c is None:
                        continue
                    a = c[3] / 255.0
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            if acc[3] == 0:
                row += b"\x00\x00\x00\x00"
                continue
            row += bytes(clamp8(acc[i] / acc[3]) for i in range(3)) + bytes([clamp8(255 * acc[3] / (n * n))])
        rows.append(bytes(row))
    return rows


def segment_distance(px, py, ax, ay, bx, by):
    """Distance from the point to the segment."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def mask(size, inside):
    """A black shape on a clear ground; inside(x, y) says whether a sample lies in it."""
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            cover = 0
            for sy in range(4):
                for sx in range(4):
                    if inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4):
                        cover += 1
            row += bytes([0, 0, 0, clamp8(255 * cover / 16)])
        rows.append(bytes(row))
    return rows


def near_segment(u, v, a, b, width):
    """Whether (u, v) lies within width/2 of the segment from a to b."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx - u, ay + t * dy - v
    return px * px + py * py <= (width / 2) ** 2


def check_mark(u, v):
    """A green tick on a light disc: the "right" answer."""
    if near_segment(u, v, (0.22, 0.52), (0.42, 0.74), 0.14) or near_segment(u, v, (0.42, 0.74), (0.80, 0.26), 0.14):
        return (40, 150, 60, 255)
    if (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.24:
        return (255, 255, 255, 200)
    return None


def cross_mark(u, v):
    """A red cross on a light disc: the "wrong" answer."""
    if near_segment(u, v, (0.28, 0.28), (0.72, 0.72), 0.14) or near_segment(u, v, (0.72, 0.28), (0.28, 0.72), 0.14):
        return (200, 40, 40, 255)
    if (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.24:
        return (255, 255, 255, 200)
    return None


# Matched areas of the board, as rectangles of the unit square (left, top, right, bottom).
PATTERN_AREAS = {
    "whole": (0.0, 0.0, 1.0, 1.0),
    "top-left": (0.0, 0.0, 0.5, 0.5),
    "top-right": (0.5, 0.0, 1.0, 0.5),
    "bottom-left": (0.0, 0.5, 0.5, 1.0),
    "bottom-right": (0.5, 0.5, 1.0, 1.0),
    "top": (0.0, 0.0, 1.0, 0.5),
    "left": (0.0, 0.0, 0.5, 1.0),
    "right": (0.5, 0.0, 1.0, 1.0),
    "bottom": (0.0, 0.5, 1.0, 1.0),
    "recent": (0.3, 0.3, 0.7, 0.7),
}


def board_icon(area, magnifier=False):
    """A small board of five lines; the matched area is tinted, the generic icon has a lens."""
    lo, hi = 0.1, 0.9

    def shade(u, v):
        if magnifier:
            d = math.hypot(u - 0.62, v - 0.62)
            if abs(d - 0.2) <= 0.035 or near_segment(u, v, (0.76, 0.76), (0.95, 0.95), 0.08):
                return (63, 50, 41, 255)
        if not (lo - 0.02 <= u <= hi + 0.02 and lo - 0.02 <= v <= hi + 0.02):
            return None
        for k in range(5):
            line = lo + k * (hi - lo) / 4
            if abs(u - line) <= 0.018 or abs(v - line) <= 0.018:
                return (63, 50, 41, 255)
        if area is not None:
            l, t, r, b = (lo + x * (hi - lo) for x in area)
            if l <= u <= r and t <= v <= b:
                return (214, 150, 60, 255)
        return (236, 205, 150, 255)

    return shade


def strokes(segments, width):
    """Inside any of the thick segments (x1, y1, x2, y2) with round ends."""
    return lambda x, y: any(segment_distance(x, y, *s) <= width / 2 for s in segments)


def hotspot(x, y):
    """A ring around a dot: the key point of a position."""
    d = math.hypot(x - 64, y - 64)
    return d <= 16 or 38 <= d <= 54


def question_mark(x, y):
    """An arc open to the lower left, a stem and a dot."""
    d = math.hypot(x - 64, y - 44)
    angle = math.degrees(math.atan2(y - 44, x - 64))
    on_arc = 18 <= d <= 32 and not (90 <= angle <= 180)
    stem = segment_distance(x, y, 64, 70, 64, 86) <= 7
    return on_arc or stem or math.hypot(x - 64, y - 106) <= 9


def hint_mark(u, v):
    """A blue disc with a white "i": the icon in front of hint paragraphs."""
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.46:
        return None
    dot = math.hypot(u - 0.5, v - 0.28) <= 0.07
    stem = abs(u - 0.5) <= 0.055 and 0.40 <= v <= 0.76
    return (255, 255, 255, 255) if dot or stem else (40, 110, 200, 255)


def bookmark_mark(u, v):
    """A red ribbon with a notch at its foot: the icon in front of notes."""
    if not (0.25 <= u <= 0.75 and 0.08 <= v <= 0.92):
        return None
    notch = v > 0.92 - 0.22 * (1 - abs(u - 0.5) / 0.25)
    return None if notch else (200, 40, 40, 255)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "images")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "board-bg.png"), 512, 512, board_texture(512), alpha=False)
    for white in (False, True):
        for shaded in (False, True):
            name = ("white" if white else "black") + "_stone" + ("_shaded" if shaded else "") + ".png"
            write_png(os.path.join(folder, name), 128, 128, stone(128, white, shaded), alpha=True)
    # The ring around the stone of the side to move; 128 pixels for a 38-point ring.
    write_png(os.path.join(folder, "stone_selection_mask.png"), 128, 128, ring(128, 10), alpha=True)
    # Problem feedback and the matching statistics' icons.
    write_png(os.path.join(folder, "right.png"), 28, 28, icon(28, check_mark), alpha=True)
    write_png(os.path.join(folder, "wrong.png"), 28, 28, icon(28, cross_mark), alpha=True)
    for name, area in sorted(PATTERN_AREAS.items()):
        write_png(os.path.join(folder, "pattern-" + name + ".png"), 40, 40, icon(40, board_icon(area)), alpha=True)
    write_png(os.path.join(folder, "matching.png"), 40, 40, icon(40, board_icon(None, magnifier=True)), alpha=True)
    # The leading icons of hint paragraphs and of notes in books.
    write_png(os.path.join(folder, "tabmenu-hint.png"), 32, 32, icon(32, hint_mark), alpha=True)
    write_png(os.path.join(folder, "bookmark-icon.png"), 32, 32, icon(32, bookmark_mark), alpha=True)
    # The watermark symbols of board diagrams, 128 by 128 points, drawn faintly over the board.
    symbols = {
        "hotspot_mask.png": hotspot,
        "checkmark_mask.png": strokes([(30, 66, 54, 92), (54, 92, 100, 36)], 16),
        "good_move_mask.png": lambda x, y: strokes([(64, 20, 64, 84)], 18)(x, y) or math.hypot(x - 64, y - 106) <= 10,
        "bad_move_mask.png": question_mark,
    }
    for name, inside in symbols.items():
        write_png(os.path.join(folder, name), 128, 128, mask(128, inside), alpha=True)


if __name__ == "__main__":
    main()
