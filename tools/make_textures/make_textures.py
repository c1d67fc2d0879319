#!/usr/bin/env python3
"""Writes the tiling surface pictures of the maps: content/textures/NAME.png,
128 x 128, seamless in both directions. They are detail, not colour: grey
around the middle, so the part's own colour sets the hue and the renderer
multiplies by twice the picture (a mid-grey texel leaves the colour as it
is). Same seed, same files: running it again reproduces them.

    tools/make_textures/make_textures.py
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
from png_file import byte, write_png_rows  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "textures"))
N = 128


def write_png(path, rows):
    """rows: N lists of (r, g, b) floats in 0..1."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes(byte(c) for c in (r, g, b))
    write_png_rows(path, N, N, 3, raw)


class Noise:
    """Value noise on a lattice that wraps every `period` cells: seamless."""

    def __init__(self, seed, period):
        rnd = random.Random(seed)
        self.p = period
        self.v = [[rnd.random() for _ in range(period)] for _ in range(period)]

    def at(self, u, v):  # u, v in 0..1 across the tile
        x, y = u * self.p, v * self.p
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p = self.p
        a, b = self.v[y0 % p][x0 % p], self.v[y0 % p][(x0 + 1) % p]
        c, d = self.v[(y0 + 1) % p][x0 % p], self.v[(y0 + 1) % p][(x0 + 1) % p]
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fbm(seed, periods, weights):
    layers = [Noise(seed + i, p) for i, p in enumerate(periods)]
    total = sum(weights)

    def f(u, v):
        return sum(w * n.at(u, v) for n, w in zip(layers, weights)) / total
    return f


def grey(x, tint=(1.0, 1.0, 1.0)):
    return tuple(x * t for t in tint)


def image(fn):
    return [[fn(i / N, j / N) for i in range(N)] for j in range(N)]


def sand():
    n = fbm(10, [4, 16, 64], [0.5, 0.3, 0.2])
    ripple = Noise(20, 8)

    def px(u, v):
        w = 0.5 * math.sin(2 * math.pi * (v * 6 + 0.35 * ripple.at(u, v)))
        return grey(0.5 + 0.15 * (n(u, v) - 0.5) * 2 + 0.05 * w)
    return image(px)


def dirt():
    n = fbm(30, [4, 12, 48], [0.5, 0.3, 0.2])
    stones = Noise(40, 32)

    def px(u, v):
        s = stones.at(u, v)
        pebble = 0.08 if s > 0.82 else 0.0
        return grey(0.5 + 0.14 * (n(u, v) - 0.5) * 2 + pebble)
    return image(px)


def gravel():
    fine = fbm(50, [32, 64], [0.5, 0.5])
    coarse = Noise(60, 6)

    def px(u, v):
        return grey(0.5 + 0.26 * (fine(u, v) - 0.5) * 2 + 0.08 * (coarse.at(u, v) - 0.5))
    return image(px)


def asphalt():
    fine = fbm(70, [64, 32], [0.6, 0.4])
    patch = Noise(80, 4)

    def px(u, v):
        return grey(0.5 + 0.16 * (fine(u, v) - 0.5) * 2 + 0.06 * (patch.at(u, v) - 0.5))
    return image(px)


def concrete():
    blot = fbm(90, [3, 8, 32], [0.5, 0.3, 0.2])
    fine = Noise(100, 64)

    def px(u, v):
        x = 0.5 + 0.16 * (blot(u, v) - 0.5) * 2 + 0.05 * (fine.at(u, v) - 0.5)
        # Slab joints at the tile's edges and across its middle.
        if min(u % 0.5, 0.5 - u % 0.5) < 0.008 or min(v, 1 - v) < 0.008:
            x -= 0.14
        return grey(x)
    return image(px)


def brick():
    rnd = random.Random(110)
    rows, cols = 8, 4
    shade = [[0.5 + rnd.uniform(-0.09, 0.09) for _ in range(cols)] for _ in range(rows)]
    grain = Noise(120, 64)

    def px(u, v):
        r = int(v * rows)
        shift = 0.5 / cols if r % 2 else 0.0
        uu = (u + shift) % 1.0
        c = int(uu * cols)
        bu, bv = (uu * cols) % 1.0, (v * rows) % 1.0
        if bu < 0.05 or bv < 0.1:
            return grey(0.72)  # mortar
        return grey(shade[r][c] + 0.06 * (grain.at(u, v) - 0.5))
    return image(px)


def planks():
    rnd = random.Random(130)
    boards = 6
    shade = [0.5 + rnd.uniform(-0.07, 0.07) for _ in range(boards)]
    grain = Noise(140, 16)
    streak = Noise(150, 64)

    # Boards run along the picture's v: on the ground that is away from the
    # player, so the gaps stay sharp seen at a slant; on a wall, upright.
    def px(u, v):
        b = int(u * boards)
        bu = (u * boards) % 1.0
        if bu < 0.07:
            return grey(0.26)  # the gap between boards
        if abs(v - (b * 0.37) % 1.0) < 0.012:
            return grey(0.34)  # a butt joint, one per board
        g = 0.5 + 0.5 * math.sin(2 * math.pi * (v * 3 + grain.at(u, v) * 1.5 + b * 0.3))
        return grey(shade[b] + 0.05 * g + 0.05 * (streak.at(u, v * 0.25 % 1.0) - 0.5))
    return image(px)


def metal():
    rust = fbm(160, [8, 32], [0.6, 0.4])

    def px(u, v):
        wave = math.sin(2 * math.pi * u * 16)
        x = 0.5 + 0.08 * wave + 0.045 * (rust(u, v) - 0.5) * 2
        return grey(x)
    return image(px)


def plaster():
    n = fbm(170, [4, 16, 64], [0.4, 0.35, 0.25])

    def px(u, v):
        return grey(0.5 + 0.12 * (n(u, v) - 0.5) * 2)
    return image(px)


TEXTURES = {"sand": sand, "dirt": dirt, "gravel": gravel, "asphalt": asphalt, "concrete": concrete,
            "brick": brick, "planks": planks, "metal": metal, "plaster": plaster}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in TEXTURES.items():
        write_png(os.path.join(OUT, f"{name}.png"), fn())


if __name__ == "__main__":
    main()
