#!/usr/bin/env python3
# Draws the hero screen's pictures (item and skill icons, hero portraits) from simple shapes
# and writes them as PNGs (standard library only): python3 make_icons.py [--out DIR].
import argparse
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 3  # samples per pixel along each axis: edges come out smooth


def rgb(hex_colour, a=1.0):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


class Canvas:
    """A square picture drawn in unit coordinates (0..1, origin top left), supersampled."""

    def __init__(self, size):
        self.size = size
        self.n = size * SS
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.n * self.n)]

    def _blend(self, i, c):
        a = c[3]
        if a >= 1.0:  # opaque: a plain write (most of the painting)
            self.px[i] = [c[0], c[1], c[2], 1.0]
            return
        p = self.px[i]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for k in range(3):
            p[k] = (c[k] * a + p[k] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def fill(self, inside, box, colour):
        """Paints every sample in the unit box (x0, y0, x1, y1) for which inside(x, y) holds;
        colour is a tuple or a function of (x, y)."""
        x0, y0, x1, y1 = box
        n = self.n
        i0, i1 = max(0, int(x0 * n) - 1), min(n, int(x1 * n) + 2)
        j0, j1 = max(0, int(y0 * n) - 1), min(n, int(y1 * n) + 2)
        for j in range(j0, j1):
            y = (j + 0.5) / n
            for i in range(i0, i1):
                x = (i + 0.5) / n
                if inside(x, y):
                    self._blend(j * n + i, colour(x, y) if callable(colour) else colour)

    def poly(self, pts, colour):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]

        def inside(x, y):
            c = False
            for k in range(len(pts)):
                (ax, ay), (bx, by) = pts[k], pts[k - 1]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    c = not c
            return c

        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), colour)

    def circle(self, cx, cy, r, colour, inner=0.0):
        self.fill(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                  (cx - r, cy - r, cx + r, cy + r), colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                  (cx - rx, cy - ry, cx + rx, cy + ry), colour)

    def line(self, a, b, w, colour):
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
            return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (w / 2) ** 2

        self.fill(inside, (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w),
                  colour)

    def arc(self, cx, cy, r, w, a0, a1, colour):
        """A band of width w along the circle from angle a0 to a1 (degrees, clockwise from +x
        on screen)."""
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > w / 2:
                return False
            a = math.degrees(math.atan2(y - cy, x - cx)) % 360
            return (a - a0) % 360 <= (a1 - a0) % 360

        self.fill(inside, (cx - r - w, cy - r - w, cx + r + w, cy + r + w), colour)

    def rect(self, x0, y0, x1, y1, colour, radius=0.0):
        ix0, ix1, iy0, iy1, r2 = x0 + radius, x1 - radius, y0 + radius, y1 - radius, radius * radius

        def inside(x, y):
            qx = ix0 - x if x < ix0 else (x - ix1 if x > ix1 else 0.0)
            qy = iy0 - y if y < iy0 else (y - iy1 if y > iy1 else 0.0)
            return qx * qx + qy * qy <= r2

        self.fill(inside, (x0, y0, x1, y1), colour)

    def png(self):
        """The picture box-filtered down to its size, as PNG bytes (RGBA, 8 bits)."""
        n, s = self.n, self.size
        rows = bytearray()
        for y in range(s):
            rows.append(0)
            for x in range(s):
                acc = [0.0, 0.0, 0.0, 0.0]
                for j in range(SS):
                    base = (y * SS + j) * n + x * SS
                    for i in range(SS):
                        p = self.px[base + i]
                        for k in range(3):
                            acc[k] += p[k] * p[3]
                        acc[3] += p[3]
                a = acc[3] / (SS * SS)
                cols = [acc[k] / acc[3] if acc[3] > 0 else 0.0 for k in range(3)]
                rows += bytes(round(max(0.0, min(1.0, v)) * 255) for v in cols + [a])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", s, s, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def shade(c, f):
    return (min(1.0, c[0] * f), min(1.0, c[1] * f), min(1.0, c[2] * f), c[3])


def tile(cv, top, bottom):
    """The icon's ground: a rounded square with a vertical gradient and a dark rim."""
    cv.rect(0.02, 0.02, 0.98, 0.98, rgb("#0b0d14"), 0.16)
    t, b = rgb(top), rgb(bottom)
    d = (b[0] - t[0], b[1] - t[1], b[2] - t[2])
    cv.rect(0.06, 0.06, 0.94, 0.94,
            lambda x, y: (t[0] + d[0] * y, t[1] + d[1] * y, t[2] + d[2] * y, 1.0), 0.13)
    cv.rect(0.1, 0.08, 0.9, 0.2, (1, 1, 1, 0.08), 0.08)  # a faint shine along the top


def item_tile(cv):
    tile(cv, "#4a5068", "#22263a")


STEEL, STEEL_DARK, WOOD, WOOD_DARK = rgb("#d8dde6"), rgb("#8b93a3"), rgb("#9a6a3a"), rgb("#5e3c1e")
GOLD, RED, LEATHER = rgb("#f2c84b"), rgb("#d8263a"), rgb("#a8703e")


def sword(cv):
    item_tile(cv)
    cv.poly([(0.78, 0.14), (0.86, 0.22), (0.42, 0.66), (0.34, 0.58)], STEEL)
    cv.poly([(0.78, 0.14), (0.86, 0.22), (0.6, 0.48)], rgb("#f4f7fb"))  # the bright edge
    cv.line((0.24, 0.5), (0.5, 0.76), 0.08, GOLD)  # guard
    cv.line((0.36, 0.64), (0.2, 0.8), 0.08, WOOD_DARK)  # grip
    cv.circle(0.18, 0.82, 0.06, GOLD)


def axe(cv):
    item_tile(cv)
    cv.line((0.28, 0.86), (0.7, 0.16), 0.08, WOOD)
    cv.poly([(0.52, 0.26), (0.86, 0.2), (0.9, 0.5), (0.62, 0.5)], STEEL)
    cv.arc(0.62, 0.35, 0.28, 0.05, 300, 60, STEEL_DARK)
    cv.circle(0.6, 0.36, 0.05, STEEL_DARK)


def staff(cv):
    item_tile(cv)
    cv.line((0.26, 0.88), (0.62, 0.3), 0.08, WOOD)
    cv.line((0.26, 0.88), (0.62, 0.3), 0.03, WOOD_DARK)
    cv.arc(0.68, 0.24, 0.12, 0.05, 90, 360, WOOD_DARK)
    cv.circle(0.68, 0.24, 0.16, (0.4, 0.85, 1.0, 0.35))
    cv.circle(0.68, 0.24, 0.09, rgb("#8fe8ff"))
    cv.circle(0.65, 0.21, 0.03, (1, 1, 1, 0.9))


def bow(cv):
    item_tile(cv)
    cv.arc(0.3, 0.5, 0.38, 0.08, 300, 60, WOOD)
    cv.line((0.49, 0.17), (0.49, 0.83), 0.02, rgb("#efe6cf"))
    cv.line((0.18, 0.5), (0.82, 0.5), 0.035, WOOD_DARK)
    cv.poly([(0.9, 0.5), (0.78, 0.42), (0.78, 0.58)], STEEL)
    cv.poly([(0.18, 0.5), (0.1, 0.42), (0.22, 0.42), (0.28, 0.5), (0.22, 0.58), (0.1, 0.58)],
            rgb("#e8e8e8"))


def potion(liquid, big):
    def draw(cv):
        item_tile(cv)
        r = 0.3 if big else 0.25
        cy = 0.62
        cv.rect(0.42, 0.18, 0.58, cy - r + 0.06, rgb("#cfe3ea", 0.85), 0.02)  # neck
        cv.rect(0.39, 0.12, 0.61, 0.2, rgb("#8a5a30"), 0.03)  # cork
        cv.circle(0.5, cy, r, rgb("#cfe3ea", 0.85))
        cv.fill(lambda x, y: (x - 0.5) ** 2 + (y - cy) ** 2 <= (r - 0.04) ** 2 and y > cy - r * 0.35,
                (0.5 - r, cy - r, 0.5 + r, cy + r), rgb(liquid))
        cv.circle(0.41, cy - r * 0.45, 0.05, (1, 1, 1, 0.8))
        if big:  # a cross on the great one
            cv.rect(0.46, cy - 0.02, 0.54, cy + 0.2, (1, 1, 1, 0.9))
            cv.rect(0.4, cy + 0.05, 0.6, cy + 0.13, (1, 1, 1, 0.9))
    return draw


def helmet(cv):
    item_tile(cv)
    cv.fill(lambda x, y: (x - 0.5) ** 2 + (y - 0.56) ** 2 <= 0.33 ** 2 and y < 0.72,
            (0.15, 0.2, 0.85, 0.75), STEEL)
    cv.rect(0.17, 0.66, 0.83, 0.76, STEEL_DARK, 0.02)
    cv.rect(0.26, 0.5, 0.74, 0.56, rgb("#1a1d26"), 0.02)  # the visor's slit
    cv.rect(0.47, 0.26, 0.53, 0.5, STEEL_DARK)
    cv.circle(0.38, 0.36, 0.04, (1, 1, 1, 0.7))


def armour(body, trim):
    def draw(cv):
        item_tile(cv)
        cv.poly([(0.2, 0.26), (0.38, 0.16), (0.5, 0.24), (0.62, 0.16), (0.8, 0.26), (0.72, 0.44),
                 (0.7, 0.86), (0.3, 0.86), (0.28, 0.44)], rgb(body))
        cv.poly([(0.38, 0.16), (0.5, 0.24), (0.62, 0.16), (0.56, 0.32), (0.44, 0.32)], rgb(trim))
        cv.rect(0.3, 0.56, 0.7, 0.62, rgb(trim))
        cv.rect(0.3, 0.72, 0.7, 0.78, rgb(trim))
    return draw


def shield(cv):
    item_tile(cv)
    cv.circle(0.5, 0.52, 0.36, STEEL_DARK)
    cv.circle(0.5, 0.52, 0.31, WOOD)
    for x in (0.37, 0.5, 0.63):
        cv.line((x, 0.24), (x, 0.8), 0.015, WOOD_DARK)
    cv.circle(0.5, 0.52, 0.09, STEEL)


def key(cv):
    item_tile(cv)
    cv.circle(0.32, 0.36, 0.16, GOLD, inner=0.07)
    cv.line((0.42, 0.46), (0.8, 0.84), 0.08, GOLD)
    cv.line((0.64, 0.68), (0.72, 0.6), 0.07, GOLD)
    cv.line((0.74, 0.78), (0.82, 0.7), 0.07, GOLD)


def pelt(cv):
    item_tile(cv)
    fur, dark = rgb("#8c7a66"), rgb("#5e5044")
    # A stretched hide: body, four legs out to the corners, a head and a tail.
    cv.ellipse(0.5, 0.54, 0.22, 0.3, fur)
    for (ax, ay), (bx, by) in (((0.4, 0.36), (0.16, 0.2)), ((0.6, 0.36), (0.84, 0.2)),
                               ((0.4, 0.72), (0.16, 0.86)), ((0.6, 0.72), (0.84, 0.86))):
        cv.line((ax, ay), (bx, by), 0.11, fur)
        cv.circle(bx, by, 0.05, dark)
    cv.ellipse(0.5, 0.2, 0.1, 0.09, fur)
    cv.poly([(0.42, 0.16), (0.4, 0.06), (0.47, 0.13)], dark)  # ears
    cv.poly([(0.58, 0.16), (0.6, 0.06), (0.53, 0.13)], dark)
    cv.line((0.5, 0.82), (0.56, 0.94), 0.06, dark)
    cv.ellipse(0.5, 0.54, 0.07, 0.22, rgb("#b3a48f"))  # the lighter belly


def flame(cv, cx, cy, s, outer="#ff6a1a", inner="#ffd23a"):
    cv.poly([(cx, cy - s), (cx + s * 0.55, cy - s * 0.1), (cx + s * 0.5, cy + s * 0.45),
             (cx, cy + s * 0.7), (cx - s * 0.5, cy + s * 0.45), (cx - s * 0.55, cy - s * 0.1)],
            rgb(outer))
    cv.circle(cx, cy + s * 0.2, s * 0.5, rgb(outer))
    cv.circle(cx, cy + s * 0.3, s * 0.28, rgb(inner))


def fireball(cv):
    tile(cv, "#7a2a10", "#2a0c08")
    for k, w in enumerate((0.22, 0.16, 0.1)):
        cv.line((0.26 - k * 0.05, 0.74 + k * 0.05), (0.56, 0.44), w, rgb("#ff8a2a", 0.35 + 0.2 * k))
    cv.circle(0.6, 0.4, 0.22, rgb("#ff5a12"))
    cv.circle(0.62, 0.38, 0.14, rgb("#ffb02a"))
    cv.circle(0.64, 0.36, 0.07, rgb("#fff2a0"))


def fire_trap(cv):
    tile(cv, "#5a1a10", "#1c0a08")
    cv.ellipse(0.5, 0.74, 0.36, 0.12, rgb("#ff7a2a", 0.5))
    cv.fill(lambda x, y: 0.8 <= ((x - 0.5) / 0.36) ** 2 + ((y - 0.74) / 0.12) ** 2 <= 1.0,
            (0.1, 0.6, 0.9, 0.88), rgb("#ffd23a"))
    flame(cv, 0.34, 0.52, 0.16)
    flame(cv, 0.66, 0.52, 0.16)
    flame(cv, 0.5, 0.42, 0.24)


def frost_nova(cv):
    tile(cv, "#1a4a7a", "#0a1830")
    ice = rgb("#cdf2ff")
    for k in range(6):
        a = math.radians(k * 60 + 90)
        ex, ey = 0.5 + math.cos(a) * 0.34, 0.5 + math.sin(a) * 0.34
        cv.line((0.5, 0.5), (ex, ey), 0.06, ice)
        for side in (-1, 1):
            b = a + side * math.radians(40)
            mx, my = 0.5 + math.cos(a) * 0.22, 0.5 + math.sin(a) * 0.22
            cv.line((mx, my), (mx + math.cos(b) * 0.1, my + math.sin(b) * 0.1), 0.04, ice)
    cv.circle(0.5, 0.5, 0.08, rgb("#ffffff"))
    cv.circle(0.5, 0.5, 0.42, rgb("#8fd8ff", 0.6), inner=0.39)


def arcane(cv):
    tile(cv, "#4a2080", "#180a30")
    cv.circle(0.5, 0.5, 0.3, rgb("#b070ff", 0.35))
    pts = []
    for k in range(8):
        a = math.radians(k * 45 - 90)
        d = 0.36 if k % 2 == 0 else 0.12
        pts.append((0.5 + math.cos(a) * d, 0.5 + math.sin(a) * d))
    cv.poly(pts, rgb("#e6c8ff"))
    cv.circle(0.5, 0.5, 0.08, rgb("#ffffff"))


def arrow(cv, a, b, colour, head=0.1):
    cv.line(a, b, 0.04, colour)
    dx, dy = b[0] - a[0], b[1] - a[1]
    ll = math.hypot(dx, dy)
    ux, uy = dx / ll, dy / ll
    cv.poly([(b[0] + ux * head, b[1] + uy * head), (b[0] - uy * head * 0.7, b[1] + ux * head * 0.7),
             (b[0] + uy * head * 0.7, b[1] - ux * head * 0.7)], colour)


def seeker(cv):
    tile(cv, "#1f6a3a", "#0a2414")
    cv.arc(0.5, 0.62, 0.26, 0.04, 150, 330, rgb("#9affc0", 0.7))  # the curved trail
    arrow(cv, (0.64, 0.46), (0.74, 0.3), rgb("#eaffef"), 0.12)
    cv.circle(0.76, 0.22, 0.1, rgb("#ff4a4a"), inner=0.06)  # the mark it seeks


def volley(cv):
    tile(cv, "#2a5a30", "#0c2010")
    for k in range(3):
        dx = (k - 1) * 0.2
        arrow(cv, (0.5 + dx * 0.4, 0.84), (0.5 + dx, 0.28), rgb("#f0f0e0"), 0.1)
    cv.rect(0.18, 0.86, 0.82, 0.9, rgb("#9affc0", 0.5))


def ground_split(cv):
    tile(cv, "#6a4a2a", "#241408")
    cv.rect(0.1, 0.56, 0.9, 0.9, rgb("#8a5e34"), 0.06)
    crack = [(0.5, 0.56), (0.44, 0.66), (0.54, 0.74), (0.46, 0.9)]
    for a, b in zip(crack, crack[1:]):
        cv.line(a, b, 0.07, rgb("#1a0c04"))
        cv.line(a, b, 0.025, rgb("#ff9a2a"))
    for x, y, s in ((0.3, 0.4, 0.08), (0.7, 0.36, 0.1), (0.52, 0.26, 0.06)):
        cv.poly([(x, y - s), (x + s, y), (x, y + s * 0.8), (x - s * 0.9, y)], rgb("#b08050"))


def leap_slam(cv):
    tile(cv, "#7a5a20", "#2a1c08")
    cv.ellipse(0.5, 0.8, 0.38, 0.1, rgb("#ffe08a", 0.35))
    cv.fill(lambda x, y: 0.7 <= ((x - 0.5) / 0.38) ** 2 + ((y - 0.8) / 0.1) ** 2 <= 1.0,
            (0.1, 0.68, 0.9, 0.92), rgb("#ffe08a"))
    arrow(cv, (0.5, 0.14), (0.5, 0.58), rgb("#fff4d0"), 0.14)
    for x in (0.26, 0.74):
        cv.line((x, 0.66), (x + (0.5 - x) * -0.3, 0.5), 0.04, rgb("#ffe08a"))


def whirlwind(cv):
    tile(cv, "#2a4a6a", "#0c1828")
    for k, (r, w) in enumerate(((0.34, 0.07), (0.24, 0.06), (0.14, 0.05))):
        cv.arc(0.5, 0.5, r, w, 200 + k * 40, 110 + k * 40, rgb("#dff4ff", 0.9 - 0.15 * k))
    cv.line((0.5, 0.5), (0.78, 0.22), 0.06, STEEL)  # a blade swept round
    cv.circle(0.5, 0.5, 0.05, GOLD)


def portrait(skin, hair, cloth, hat):
    def draw(cv):
        tile(cv, "#556080", "#1c2030")
        cv.poly([(0.14, 0.96), (0.22, 0.74), (0.78, 0.74), (0.86, 0.96)], rgb(cloth))
        cv.rect(0.42, 0.6, 0.58, 0.78, shade(rgb(skin), 0.85))
        cv.ellipse(0.5, 0.46, 0.2, 0.24, rgb(skin))
        for x in (0.42, 0.58):
            cv.ellipse(x, 0.46, 0.03, 0.035, rgb("#1c1c24"))
        cv.line((0.44, 0.58), (0.56, 0.58), 0.02, shade(rgb(skin), 0.6))
        hat(cv, rgb(hair), rgb(cloth))
    return draw


def helm_hat(cv, hair, cloth):
    cv.fill(lambda x, y: (x - 0.5) ** 2 + (y - 0.42) ** 2 <= 0.24 ** 2 and y < 0.36,
            (0.26, 0.16, 0.74, 0.36), STEEL)
    cv.rect(0.25, 0.33, 0.75, 0.38, STEEL_DARK, 0.01)
    cv.rect(0.47, 0.36, 0.53, 0.52, STEEL_DARK)


def hood_hat(cv, hair, cloth):
    cv.fill(lambda x, y: ((x - 0.5) / 0.26) ** 2 + ((y - 0.44) / 0.32) ** 2 <= 1 and not
            (((x - 0.5) / 0.19) ** 2 + ((y - 0.5) / 0.24) ** 2 <= 1), (0.24, 0.12, 0.76, 0.76),
            cloth)
    cv.poly([(0.5, 0.08), (0.6, 0.16), (0.4, 0.16)], cloth)


def wizard_hat(cv, hair, cloth):
    cv.line((0.28, 0.62), (0.34, 0.4), 0.08, rgb("#e8e8f0"))  # grey hair
    cv.line((0.72, 0.62), (0.66, 0.4), 0.08, rgb("#e8e8f0"))
    cv.poly([(0.5, 0.6), (0.42, 0.6), (0.5, 0.78), (0.58, 0.6)], rgb("#e8e8f0"))  # beard
    cv.ellipse(0.5, 0.3, 0.32, 0.06, shade(cloth, 0.8))
    cv.poly([(0.3, 0.3), (0.56, 0.04), (0.7, 0.3)], cloth)
    cv.circle(0.52, 0.2, 0.035, GOLD)


ICONS = {
    # item icons: ItemManager rows name "icon_" + the item's name
    "icon_iron_sword": (sword, 64),
    "icon_battle_axe": (axe, 64),
    "icon_oak_staff": (staff, 64),
    "icon_hunting_bow": (bow, 64),
    "icon_healing_potion": (potion("#e0263a", False), 64),
    "icon_great_healing_potion": (potion("#b01aa0", True), 64),
    "icon_iron_helmet": (helmet, 64),
    "icon_leather_armour": (armour("#9a6438", "#5e3c1e"), 64),
    "icon_steel_armour": (armour("#b8c0cc", "#6a7282"), 64),
    "icon_wooden_shield": (shield, 64),
    "icon_chest_key": (key, 64),
    "icon_wolf_pelt": (pelt, 64),
    # skill icons: the skill tables' SkillIcon
    "skill_fireball": (fireball, 64),
    "skill_fire_trap": (fire_trap, 64),
    "skill_frost_nova": (frost_nova, 64),
    "skill_arcane": (arcane, 64),
    "skill_seeker": (seeker, 64),
    "skill_volley": (volley, 64),
    "skill_ground_split": (ground_split, 64),
    "skill_leap_slam": (leap_slam, 64),
    "skill_whirlwind": (whirlwind, 64),
    # the main bar's portraits: the heroes' ThumbnailImage
    "portrait_swordsman": (portrait("#f0c8a0", "#4a3b2a", "#3f6fb5", helm_hat), 100),
    "portrait_archer": (portrait("#e8c098", "#5a4630", "#3f8f4a", hood_hat), 100),
    "portrait_mage": (portrait("#f0d0b0", "#3a2f4a", "#6a3fa0", wizard_hat), 100),
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.dirname(HERE), help="the assets folder")
    args = ap.parse_args()
    folder = os.path.join(args.out, "textures")
    os.makedirs(folder, exist_ok=True)
    for name, (draw, size) in sorted(ICONS.items()):
        cv = Canvas(size)
        draw(cv)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(cv.png())


if __name__ == "__main__":
    main()
