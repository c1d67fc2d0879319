"""Menu pictures drawn in code: the music and sound toggles (playing and
muted), the lock, the paging arrows and a soft panel frame. Plain RGBA PNG
through the level tools' writer."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make_level"))
from pictures import smooth, write_png  # noqa: E402

N = 128
WHITE = (0.96, 0.94, 0.88)


def over(base, a):
    return max(base, a)


def slash(x, y, n):
    # The muted mark: a red bar from top left to bottom right.
    d = abs((x - y)) / math.sqrt(2)
    inside = 0.14 * n < x < 0.86 * n and 0.14 * n < y < 0.86 * n
    return (1 - smooth(4, 6.5, d)) if inside else 0.0


def speaker(x, y, n):
    c = n / 2
    body = 0.18 * n < x < 0.34 * n and 0.38 * n < y < 0.62 * n
    cone = 0.34 * n <= x < 0.52 * n and abs(y - c) < 0.12 * n + (x - 0.34 * n) * 1.1
    a = 1.0 if body or cone else 0.0
    r = math.hypot(x - 0.46 * n, y - c)
    ang = abs(math.degrees(math.atan2(y - c, x - 0.46 * n)))
    if x > 0.55 * n and ang < 50:
        for radius in (0.2 * n, 0.32 * n):
            a = over(a, 1 - smooth(2.5, 4.5, abs(r - radius)))
    return a


def note(x, y, n):
    a = 0.0
    for hx in (0.32 * n, 0.68 * n):
        head = ((x - hx) / (0.11 * n)) ** 2 + ((y - 0.72 * n) / (0.08 * n)) ** 2
        a = over(a, 1 - smooth(0.8, 1.1, head))
        if hx + 0.06 * n < x < hx + 0.12 * n and 0.26 * n < y < 0.72 * n:
            a = 1.0
    # The beam joining the stems.
    top = 0.26 * n + (x - 0.38 * n) * -0.12
    if 0.38 * n < x < 0.8 * n and top < y < top + 0.1 * n:
        a = 1.0
    return a


def toggle(shape, muted):
    def px(x, y, n=N):
        a = shape(x, y, n)
        s = slash(x, y, n) if muted else 0.0
        if s > 0.01:
            return 0.9, 0.18, 0.12, max(a, s)
        v = 0.55 if muted else 1.0
        return WHITE[0] * v, WHITE[1] * v, WHITE[2] * v, a
    return px


def lock(x, y, n=N):
    c = n / 2
    body = 0.26 * n < x < 0.74 * n and 0.46 * n < y < 0.84 * n
    r = math.hypot(x - c, y - 0.46 * n)
    shackle = y < 0.46 * n and abs(r - 0.17 * n) < 0.05 * n
    hole = math.hypot(x - c, y - 0.62 * n) < 0.05 * n or (abs(x - c) < 0.02 * n and 0.62 * n < y < 0.74 * n)
    if body and hole:
        return 0.1, 0.1, 0.1, 1
    if body or shackle:
        return 0.85, 0.75, 0.35, 1
    return 0, 0, 0, 0


def arrow(direction):
    def px(x, y, n=N):
        c = n / 2
        u = (x - c) * direction
        inside = -0.22 * n < u < 0.22 * n and abs(y - c) < (0.22 * n - u) * 0.9
        return (*WHITE, 1.0 if inside else 0.0)
    return px


def frame(x, y, n=N):
    # A panel's rim: clear in the middle, a thin light border.
    e = min(x, y, n - x, n - y)
    return 1, 1, 1, 0.9 * (1 - smooth(2, 4, e))


def plain(v):
    def px(x, y, n=N):
        return v, v, v, 1
    return px


PICTURES = {
    "lit": plain(1.0),
    "dim": plain(0.42),
    "music_on": toggle(note, False),
    "music_off": toggle(note, True),
    "sound_on": toggle(speaker, False),
    "sound_off": toggle(speaker, True),
    "lock": lock,
    "arrow_left": arrow(-1),
    "arrow_right": arrow(1),
    "frame": frame,
}


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for name, fn in PICTURES.items():
        write_png(os.path.join(folder, name + ".png"), N, N, lambda x, y, fn=fn: fn(x, y))
