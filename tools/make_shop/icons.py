"""Shop pictures drawn in code: the coin, the four consumables, the stars and
the page markers. Plain RGBA PNG through the level tools' writer."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make_level"))
from pictures import smooth, write_png  # noqa: E402

N = 128


def disc(x, y, cx, cy, r, soft=1.5):
    return 1 - smooth(r - soft, r + soft, math.hypot(x - cx, y - cy))


def coin(x, y, n=N):
    c = n / 2
    a = disc(x, y, c, c, 0.45 * n)
    ring = abs(math.hypot(x - c, y - c) - 0.34 * n) < 0.035 * n
    # A "B" stamped in the middle, as two bumps on a bar.
    bar = abs(x - 0.42 * n) < 0.04 * n and abs(y - c) < 0.17 * n
    bumps = any(abs(math.hypot(x - 0.5 * n, y - by * n) - 0.085 * n) < 0.035 * n and x > 0.45 * n
                for by in (0.41, 0.59))
    dark = ring or bar or bumps
    r, g, b = (0.7, 0.52, 0.12) if dark else (0.98, 0.8, 0.25)
    return r, g, b, a


def medic(x, y, n=N):
    c = n / 2
    box = abs(x - c) < 0.42 * n and abs(y - c) < 0.36 * n
    cross = (abs(x - c) < 0.09 * n and abs(y - c) < 0.26 * n) or (abs(y - c) < 0.09 * n and abs(x - c) < 0.26 * n)
    if not box:
        return 0, 0, 0, 0
    return (0.85, 0.1, 0.1, 1) if cross else (0.95, 0.95, 0.92, 1)


def air_strike(x, y, n=N):
    # A jet seen from above, nose up.
    c = n / 2
    body = abs(x - c) < 0.06 * n and 0.12 * n < y < 0.88 * n
    wing = abs(y - 0.5 * n) < 0.08 * n + 0.0 and abs(x - c) < 0.42 * n - (y - 0.42 * n) * 0.4
    wing = wing and y > 0.42 * n - 0.001
    tail = 0.74 * n < y < 0.86 * n and abs(x - c) < 0.18 * n
    a = 1.0 if body or wing or tail else 0.0
    return 0.75, 0.8, 0.78, a


def rocket(x, y, n=N):
    c = n / 2
    # Diagonal rocket: work in coordinates along and across it.
    u = ((x - c) + (c - y)) / math.sqrt(2)
    v = ((x - c) - (c - y)) / math.sqrt(2)
    body = abs(v) < 0.09 * n and -0.3 * n < u < 0.22 * n
    nose = 0.22 * n <= u < 0.4 * n and abs(v) < 0.09 * n * (0.4 * n - u) / (0.18 * n)
    fins = -0.36 * n < u < -0.2 * n and abs(v) < 0.2 * n - (u + 0.36 * n) * 0.6
    if nose:
        return 0.85, 0.2, 0.12, 1
    if body or fins:
        return 0.45, 0.52, 0.32, 1
    return 0, 0, 0, 0


def freeze(x, y, n=N):
    c = n / 2
    a = 0.0
    for k in range(3):
        ang = math.radians(60 * k)
        d = abs((x - c) * math.sin(ang) - (y - c) * math.cos(ang))
        if math.hypot(x - c, y - c) < 0.44 * n:
            a = max(a, 1 - smooth(0.035 * n, 0.055 * n, d))
    a = max(a, disc(x, y, c, c, 0.1 * n))
    return 0.6, 0.85, 1.0, a


def star(filled):
    def pixel(x, y, n=N):
        c = n / 2
        ang = math.atan2(x - c, c - y)
        r = math.hypot(x - c, y - c)
        # Five points: the edge radius swings between the inner and outer.
        k = (ang / (2 * math.pi / 5)) % 1
        edge = 0.2 * n + 0.26 * n * abs(1 - 2 * k) ** 1.6
        a = 1 - smooth(edge - 1.5, edge + 1.5, r)
        return (0.98, 0.8, 0.25, a) if filled else (0.35, 0.35, 0.32, a)
    return pixel


def dot(lit):
    def pixel(x, y, n=N):
        a = disc(x, y, n / 2, n / 2, 0.3 * n)
        return (0.98, 0.8, 0.25, a) if lit else (1, 1, 1, 0.25 * a)
    return pixel


PICTURES = {
    "coin": coin,
    "medic": medic,
    "air_strike": air_strike,
    "rocket": rocket,
    "freeze": freeze,
    "star": star(True),
    "star_empty": star(False),
    "dot_on": dot(True),
    "dot_off": dot(False),
}


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for name, fn in PICTURES.items():
        write_png(os.path.join(folder, name + ".png"), N, N, lambda x, y, fn=fn: fn(x, y))
