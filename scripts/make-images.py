#!/usr/bin/env python3
"""Draws the board texture, the stone images, the to-play ring and the command images as PNG files.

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


# ----- Command images of the replay bar and the tools panel -----
# Each is a list of shapes in the unit square, drawn in order (the last on top); a shape is
# (kind, colour, parameters). Drawn at 56 pixels for 28 points.

INK = (70, 70, 74, 255)
RED = (200, 50, 40, 255)
GREEN = (40, 150, 60, 255)
BLUE = (40, 110, 210, 255)
GOLD = (225, 160, 30, 255)
BLACK = (20, 20, 20, 255)
WHITE = (250, 250, 250, 255)
BOARD = (222, 184, 120, 255)


def inside_polygon(u, v, points):
    """Even-odd rule."""
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def shape_covers(shape, u, v):
    kind, _, p = shape
    if kind == "seg":
        x1, y1, x2, y2, w = p
        return segment_distance(u, v, x1, y1, x2, y2) <= w / 2
    if kind == "disc":
        cx, cy, r = p
        return (u - cx) ** 2 + (v - cy) ** 2 <= r * r
    if kind == "ring":
        cx, cy, r, w = p
        return abs(math.hypot(u - cx, v - cy) - r) <= w / 2
    if kind == "arc":
        cx, cy, r, w, a0, a1 = p
        if abs(math.hypot(u - cx, v - cy) - r) > w / 2:
            return False
        a = math.degrees(math.atan2(v - cy, u - cx)) % 360
        return (a0 <= a <= a1) if a0 <= a1 else (a >= a0 or a <= a1)
    if kind == "box":
        l, t, r, b = p
        return l <= u <= r and t <= v <= b
    if kind == "frame":
        l, t, r, b, w = p
        return (l - w / 2 <= u <= r + w / 2 and t - w / 2 <= v <= b + w / 2) and not (
            l + w / 2 < u < r - w / 2 and t + w / 2 < v < b - w / 2)
    if kind == "poly":
        return inside_polygon(u, v, p)
    raise ValueError(kind)


def shapes_shade(shapes):
    def shade(u, v):
        for shape in reversed(shapes):
            if shape_covers(shape, u, v):
                return shape[1]
        return None
    return shade


def seg(x1, y1, x2, y2, w=0.09, c=INK):
    return ("seg", c, (x1, y1, x2, y2, w))


def path(points, w=0.09, c=INK):
    return [seg(a[0], a[1], b[0], b[1], w, c) for a, b in zip(points, points[1:])]


def disc(cx, cy, r, c=INK):
    return ("disc", c, (cx, cy, r))


def ring_shape(cx, cy, r, w=0.08, c=INK):
    return ("ring", c, (cx, cy, r, w))


def box(l, t, r, b, c=INK):
    return ("box", c, (l, t, r, b))


def frame(l, t, r, b, w=0.07, c=INK):
    return ("frame", c, (l, t, r, b, w))


def poly(points, c=INK):
    return ("poly", c, points)


def stone_shape(cx, cy, r, white):
    if white:
        return [disc(cx, cy, r, BLACK), disc(cx, cy, r - 0.05, WHITE)]
    return [disc(cx, cy, r, BLACK)]


def grid(l, t, r, b, n, w=0.04, c=INK):
    out = []
    for k in range(n):
        x = l + k * (r - l) / (n - 1)
        y = t + k * (b - t) / (n - 1)
        out += [seg(x, t, x, b, w, c), seg(l, y, r, y, w, c)]
    return out


# Stroke glyphs on a unit cell, placed by glyph().
GLYPHS = {
    "0": [[(0.2, 0.0), (0.8, 0.0), (0.8, 1.0), (0.2, 1.0), (0.2, 0.0)]],
    "1": [[(0.3, 0.2), (0.55, 0.0), (0.55, 1.0)], [(0.3, 1.0), (0.8, 1.0)]],
    "2": [[(0.2, 0.15), (0.45, 0.0), (0.8, 0.15), (0.8, 0.4), (0.2, 1.0), (0.85, 1.0)]],
    "A": [[(0.1, 1.0), (0.5, 0.0), (0.9, 1.0)], [(0.28, 0.6), (0.72, 0.6)]],
    "B": [[(0.2, 0.0), (0.2, 1.0), (0.7, 1.0), (0.85, 0.8), (0.7, 0.5), (0.2, 0.5)],
          [(0.2, 0.0), (0.65, 0.0), (0.8, 0.2), (0.65, 0.5)]],
    "N": [[(0.15, 1.0), (0.15, 0.0), (0.85, 1.0), (0.85, 0.0)]],
    "?": [[(0.2, 0.2), (0.45, 0.0), (0.8, 0.15), (0.8, 0.35), (0.5, 0.55), (0.5, 0.72)]],
    "!": [[(0.5, 0.0), (0.5, 0.68)]],
}


def glyph(ch, l, t, w, h, stroke=0.08, c=INK):
    out = []
    for line in GLYPHS[ch]:
        out += path([(l + x * w, t + y * h) for x, y in line], stroke, c)
    if ch in "?!":
        out.append(disc(l + 0.5 * w, t + h * 0.95, stroke * 0.7, c))
    return out


def arrow_right(cy=0.5, l=0.2, r=0.8, c=INK, w=0.1):
    return [seg(l, cy, r, cy, w, c), seg(r, cy, r - 0.22, cy - 0.22, w, c), seg(r, cy, r - 0.22, cy + 0.22, w, c)]


def mirrored(shapes):
    """The shapes reflected left to right."""
    out = []
    for kind, c, p in shapes:
        if kind == "seg":
            out.append((kind, c, (1 - p[0], p[1], 1 - p[2], p[3], p[4])))
        elif kind in ("disc", "ring"):
            out.append((kind, c, (1 - p[0],) + tuple(p[1:])))
        elif kind in ("box", "frame"):
            out.append((kind, c, (1 - p[2], p[1], 1 - p[0]) + tuple(p[3:])))
        elif kind == "poly":
            out.append((kind, c, [(1 - x, y) for x, y in p]))
        else:
            raise ValueError(kind)
    return out


def rotated(shapes):
    """The shapes turned a quarter clockwise (right becomes down)."""
    def t(x, y):
        return 1 - y, x
    out = []
    for kind, c, p in shapes:
        if kind == "seg":
            a, b = t(p[0], p[1]), t(p[2], p[3])
            out.append((kind, c, (a[0], a[1], b[0], b[1], p[4])))
        elif kind in ("disc", "ring"):
            a = t(p[0], p[1])
            out.append((kind, c, (a[0], a[1]) + tuple(p[2:])))
        elif kind == "poly":
            out.append((kind, c, [t(x, y) for x, y in p]))
        else:
            raise ValueError(kind)
    return out


def flag(c):
    return [seg(0.3, 0.12, 0.3, 0.9, 0.08), poly([(0.33, 0.14), (0.8, 0.28), (0.33, 0.44)], c)]


def command_images():
    images = {}
    next_arrow = [poly([(0.3, 0.2), (0.75, 0.5), (0.3, 0.8)])]
    images["tabmenu-next"] = next_arrow
    images["tabmenu-prev"] = mirrored(next_arrow)
    images["tabmenu-play"] = [poly([(0.3, 0.18), (0.8, 0.5), (0.3, 0.82)])]
    images["tabmenu-pause"] = [box(0.28, 0.2, 0.42, 0.8), box(0.58, 0.2, 0.72, 0.8)]
    images["to-start"] = [box(0.22, 0.2, 0.32, 0.8)] + mirrored(next_arrow)
    images["backtostart.png"] = [box(0.18, 0.2, 0.28, 0.8), poly([(0.6, 0.2), (0.3, 0.5), (0.6, 0.8)]),
                                 poly([(0.85, 0.2), (0.55, 0.5), (0.85, 0.8)])]
    images["tabmenu-next-sibling"] = [seg(0.25, 0.2, 0.25, 0.8), disc(0.25, 0.2, 0.08), disc(0.6, 0.5, 0.1),
                                      seg(0.25, 0.3, 0.6, 0.5)] + arrow_right(0.78, 0.4, 0.85)
    images["tabmenu-back-to-main"] = [seg(0.3, 0.15, 0.3, 0.85), seg(0.3, 0.5, 0.7, 0.75),
                                      disc(0.7, 0.75, 0.09)] + path([(0.75, 0.3), (0.45, 0.3)], 0.09) + \
        [poly([(0.42, 0.15), (0.42, 0.45), (0.3, 0.3)])]
    images["tabmenu-main-line"] = [seg(0.5, 0.12, 0.5, 0.88, 0.12), seg(0.5, 0.45, 0.8, 0.75), disc(0.8, 0.75, 0.08)]
    images["tabmenu-delete"] = [poly([(0.15, 0.5), (0.35, 0.25), (0.85, 0.25), (0.85, 0.75), (0.35, 0.75)]),
                                seg(0.48, 0.38, 0.7, 0.62, 0.07, WHITE), seg(0.7, 0.38, 0.48, 0.62, 0.07, WHITE)]
    images["tabmenu-delete-move"] = stone_shape(0.45, 0.5, 0.28, False) + [seg(0.62, 0.7, 0.9, 0.95, 0.08, RED),
                                                                      seg(0.9, 0.7, 0.62, 0.95, 0.08, RED)]
    images["tabmenu-delete-branch"] = [seg(0.3, 0.1, 0.3, 0.9), seg(0.3, 0.4, 0.6, 0.6), disc(0.6, 0.6, 0.09),
                                       seg(0.6, 0.72, 0.9, 0.95, 0.08, RED), seg(0.9, 0.72, 0.6, 0.95, 0.08, RED)]
    images["tabmenu-insert1"] = stone_shape(0.42, 0.55, 0.26, False) + [seg(0.78, 0.08, 0.78, 0.38, 0.08),
                                                                   seg(0.63, 0.23, 0.93, 0.23, 0.08)]
    images["tabmenu-insert2"] = stone_shape(0.32, 0.6, 0.22, False) + stone_shape(0.58, 0.6, 0.22, True) + \
        [seg(0.8, 0.08, 0.8, 0.36, 0.08), seg(0.66, 0.22, 0.94, 0.22, 0.08)]
    images["tabmenu-pass"] = flag(WHITE) + [poly([(0.33, 0.14), (0.8, 0.28), (0.33, 0.44)], INK),
                                            poly([(0.38, 0.2), (0.7, 0.28), (0.38, 0.37)], WHITE)]
    images["tabmenu-pass1"] = flag(GOLD)
    images["tabmenu-pass2"] = flag(RED)
    images["tabmenu-resign"] = flag(WHITE) + [seg(0.55, 0.55, 0.9, 0.9, 0.08, RED), seg(0.9, 0.55, 0.55, 0.9, 0.08, RED)]
    images["tabmenu-score"] = grid(0.12, 0.12, 0.88, 0.88, 4) + [box(0.14, 0.14, 0.5, 0.86, (40, 40, 40, 150))]
    images["tabmenu-count"] = grid(0.12, 0.12, 0.88, 0.88, 4) + [seg(0.3, 0.3, 0.7, 0.7, 0.08, BLUE),
                                                                  seg(0.7, 0.3, 0.3, 0.7, 0.08, BLUE)]
    bulb = [ring_shape(0.5, 0.4, 0.24, 0.08), seg(0.4, 0.68, 0.6, 0.68, 0.07), seg(0.42, 0.8, 0.58, 0.8, 0.07)]
    images["tabmenu-hint"] = bulb
    images["tabmenu-guess-move"] = stone_shape(0.38, 0.58, 0.26, False) + glyph("?", 0.62, 0.08, 0.3, 0.45, 0.07)
    images["tabmenu-goodmove"] = glyph("!", 0.35, 0.12, 0.3, 0.76, 0.11, GREEN)
    images["tabmenu-bad-move"] = glyph("?", 0.3, 0.12, 0.4, 0.76, 0.1, RED)
    images["tabmenu-wrong"] = [ring_shape(0.5, 0.5, 0.3, 0.08), disc(0.5, 0.5, 0.1)]
    images["tabmenu-checkmark"] = path([(0.2, 0.52), (0.42, 0.75), (0.82, 0.25)], 0.12, GREEN)
    star = []
    for k in range(10):
        r = 0.4 if k % 2 == 0 else 0.17
        star.append((0.5 + r * math.sin(math.radians(k * 36)), 0.54 - r * math.cos(math.radians(k * 36))))
    images["tabmenu-favorite"] = [poly(star, GOLD)]
    images["tabmenu-tree-view"] = [disc(0.3, 0.2, 0.09), disc(0.3, 0.5, 0.09), disc(0.3, 0.8, 0.09),
                                   disc(0.7, 0.5, 0.09), seg(0.3, 0.2, 0.3, 0.8, 0.06), seg(0.3, 0.2, 0.7, 0.5, 0.06)]
    images["tabmenu-book-view"] = [frame(0.15, 0.2, 0.5, 0.8, 0.06), frame(0.5, 0.2, 0.85, 0.8, 0.06)] + \
        [seg(0.22, y, 0.43, y, 0.04) for y in (0.35, 0.5, 0.65)] + [seg(0.57, y, 0.78, y, 0.04) for y in (0.35, 0.5, 0.65)]
    images["comment-icon"] = [poly([(0.12, 0.18), (0.88, 0.18), (0.88, 0.66), (0.45, 0.66), (0.25, 0.86),
                                    (0.28, 0.66), (0.12, 0.66)])] + \
        [seg(0.24, y, 0.76, y, 0.05, WHITE) for y in (0.34, 0.5)]
    images["mac-games-list"] = [frame(0.15, 0.15, 0.85, 0.85, 0.06)] + [seg(0.25, y, 0.75, y, 0.05) for y in
                                                                        (0.32, 0.5, 0.68)]
    images["sort-icon"] = [seg(0.2, y, x, y, 0.09) for y, x in ((0.28, 0.8), (0.5, 0.62), (0.72, 0.44))]
    images["partial-board"] = grid(0.12, 0.12, 0.88, 0.88, 4, 0.03) + [frame(0.12, 0.12, 0.55, 0.55, 0.08, BLUE)]
    images["view_style_board_color.png"] = [box(0.12, 0.12, 0.88, 0.88, BOARD)] + grid(0.2, 0.2, 0.8, 0.8, 4, 0.03)
    images["black_stone_small.png"] = stone_shape(0.5, 0.5, 0.36, False)
    images["white_stone_small.png"] = stone_shape(0.5, 0.5, 0.36, True)
    images["markup-black"] = stone_shape(0.5, 0.5, 0.3, False) + [seg(0.78, 0.08, 0.78, 0.32, 0.07),
                                                             seg(0.66, 0.2, 0.9, 0.2, 0.07)]
    images["markup-white"] = stone_shape(0.5, 0.5, 0.3, True) + [seg(0.78, 0.08, 0.78, 0.32, 0.07),
                                                            seg(0.66, 0.2, 0.9, 0.2, 0.07)]
    images["markup-black-selected"] = [disc(0.5, 0.5, 0.46, BLUE)] + images["markup-black"]
    images["markup-white-selected"] = [disc(0.5, 0.5, 0.46, BLUE)] + images["markup-white"]
    images["terr-black"] = grid(0.12, 0.12, 0.88, 0.88, 3, 0.03) + [box(0.38, 0.38, 0.62, 0.62, BLACK)]
    images["terr-white"] = grid(0.12, 0.12, 0.88, 0.88, 3, 0.03) + [box(0.36, 0.36, 0.64, 0.64, BLACK),
                                                                    box(0.4, 0.4, 0.6, 0.6, WHITE)]
    images["terr-black-selected"] = [box(0.04, 0.04, 0.96, 0.96, BLUE)] + images["terr-black"]
    images["terr-white-selected"] = [box(0.04, 0.04, 0.96, 0.96, BLUE)] + images["terr-white"]
    images["markup-labels"] = glyph("A", 0.25, 0.18, 0.5, 0.64, 0.1)
    images["markup-triangle"] = path([(0.5, 0.18), (0.82, 0.78), (0.18, 0.78), (0.5, 0.18)], 0.08)
    images["markup-square"] = [frame(0.22, 0.22, 0.78, 0.78, 0.08)]
    images["markup-cross"] = [seg(0.22, 0.22, 0.78, 0.78, 0.09), seg(0.78, 0.22, 0.22, 0.78, 0.09)]
    images["markup-diamond"] = path([(0.5, 0.14), (0.86, 0.5), (0.5, 0.86), (0.14, 0.5), (0.5, 0.14)], 0.08)
    images["63-runner"] = [disc(0.6, 0.18, 0.09)] + path([(0.55, 0.3), (0.45, 0.55), (0.7, 0.7), (0.65, 0.9)], 0.08) + \
        path([(0.45, 0.55), (0.3, 0.88)], 0.08) + path([(0.25, 0.4), (0.5, 0.33), (0.75, 0.48)], 0.07)
    images["102-walk"] = [disc(0.52, 0.16, 0.09)] + path([(0.5, 0.3), (0.5, 0.6), (0.62, 0.9)], 0.08) + \
        path([(0.5, 0.6), (0.4, 0.9)], 0.08) + path([(0.38, 0.5), (0.5, 0.36), (0.62, 0.5)], 0.07)
    up = [poly([(0.5, 0.18), (0.82, 0.55), (0.6, 0.55), (0.6, 0.84), (0.4, 0.84), (0.4, 0.55), (0.18, 0.55)])]
    down = [("poly", INK, [(x, 1 - y) for x, y in up[0][2]])]
    images["763-arrow-up"] = up
    images["up-arrow"] = up
    images["764-arrow-down"] = down
    images["down-arrow"] = down
    images["765-arrow-left.png"] = [("poly", INK, [(y, x) for x, y in up[0][2]])]
    images["replay_blue.png"] = [ring_shape(0.5, 0.5, 0.36, 0.08, BLUE), poly([(0.42, 0.32), (0.68, 0.5), (0.42, 0.68)], BLUE)]
    images["replay_gray.png"] = [ring_shape(0.5, 0.5, 0.36, 0.08), poly([(0.42, 0.32), (0.68, 0.5), (0.42, 0.68)])]
    numbered = stone_shape(0.5, 0.5, 0.4, True)
    images["numbering_0.png"] = numbered + glyph("0", 0.36, 0.33, 0.28, 0.34, 0.07)
    images["numbering_1.png"] = numbered + glyph("1", 0.36, 0.33, 0.28, 0.34, 0.07)
    images["numbering_2.png"] = numbered + glyph("2", 0.36, 0.33, 0.28, 0.34, 0.07)
    images["numbering_all.png"] = numbered + glyph("N", 0.34, 0.33, 0.32, 0.34, 0.07)
    images["numbering_mark.png"] = numbered + path([(0.5, 0.3), (0.72, 0.68), (0.28, 0.68), (0.5, 0.3)], 0.07)
    images["lettering_next.png"] = glyph("A", 0.1, 0.25, 0.35, 0.5, 0.08) + arrow_right(0.5, 0.55, 0.9, INK, 0.08)
    images["lettering_none.png"] = glyph("A", 0.3, 0.25, 0.4, 0.5, 0.08) + [seg(0.2, 0.85, 0.8, 0.15, 0.08, RED)]
    images["lettering_alt.png"] = glyph("A", 0.1, 0.25, 0.35, 0.5, 0.08) + glyph("B", 0.55, 0.25, 0.35, 0.5, 0.08)
    book = [poly([(0.15, 0.2), (0.5, 0.28), (0.5, 0.85), (0.15, 0.77)]),
            poly([(0.85, 0.2), (0.5, 0.28), (0.5, 0.85), (0.85, 0.77)], (110, 110, 116, 255))]
    images["menu-books"] = book
    images["menu-my-games"] = stone_shape(0.38, 0.5, 0.26, False) + stone_shape(0.64, 0.5, 0.26, True)
    images["menu-pro-games"] = stone_shape(0.5, 0.55, 0.3, False) + [poly([(0.25, 0.28), (0.35, 0.12), (0.5, 0.24),
                                                                     (0.65, 0.12), (0.75, 0.28)], GOLD)]
    images["menu-tutorial"] = [poly([(0.1, 0.4), (0.5, 0.2), (0.9, 0.4), (0.5, 0.6)]), seg(0.3, 0.5, 0.3, 0.72, 0.07),
                               seg(0.7, 0.5, 0.7, 0.72, 0.07), seg(0.3, 0.72, 0.7, 0.72, 0.07)]
    images["menu-help"] = [ring_shape(0.5, 0.5, 0.38, 0.07)] + glyph("?", 0.35, 0.25, 0.3, 0.5, 0.08)
    images["menu-annotated-games"] = book + [seg(0.22, 0.45, 0.42, 0.5, 0.04, WHITE), seg(0.22, 0.58, 0.42, 0.63, 0.04, WHITE)]
    images["menu-problems"] = stone_shape(0.4, 0.55, 0.28, False) + glyph("?", 0.65, 0.1, 0.28, 0.42, 0.07)
    return images


def draw_command_images(folder):
    for name, shapes in sorted(command_images().items()):
        file_name = name if name.endswith(".png") else name + ".png"
        write_png(os.path.join(folder, file_name), 56, 56, icon(56, shapes_shade(shapes)), alpha=True)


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
    # The leading icon of notes in books (hint paragraphs lead with the tools' "tabmenu-hint").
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
    draw_command_images(folder)


if __name__ == "__main__":
    main()
