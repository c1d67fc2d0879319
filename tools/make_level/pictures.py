"""HUD pictures drawn in code: crosshair, scope, round button, zoom arc,
vignette, hit marker, the edge glows of a hit's direction. Written as plain RGBA PNG with the standard library only."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from png_file import byte, write_png_rows  # noqa: E402


def write_png(path, w, h, pixel):
    """An RGBA picture of `pixel(x, y)` at every pixel's centre."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows += bytes(byte(c) for c in pixel(x + 0.5, y + 0.5))
    write_png_rows(path, w, h, 4, rows)


def smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def crosshair(x, y, n=64):
    c = n / 2
    dx, dy = abs(x - c), abs(y - c)
    arm = (dx < 1.5 and 6 < dy < 22) or (dy < 1.5 and 6 < dx < 22)
    dot = math.hypot(x - c, y - c) < 2.0
    outline = (dx < 2.6 and 5 < dy < 23) or (dy < 2.6 and 5 < dx < 23) or math.hypot(x - c, y - c) < 3.2
    if arm or dot:
        return 1, 1, 1, 1
    if outline:
        return 0, 0, 0, 0.55
    return 0, 0, 0, 0


def scope(x, y, n=512):
    c = n / 2
    r = math.hypot(x - c, y - c)
    inside = 1 - smooth(c - 8, c - 2, r)
    dx, dy = abs(x - c), abs(y - c)
    line = (dx < 0.9 or dy < 0.9) and r > 6
    thick = (dx < 3 and dy > c * 0.55) or (dy < 3 and dx > c * 0.55)
    dots = False
    for i in range(1, 6):
        for px, py in ((c + i * 24, c), (c - i * 24, c), (c, c + i * 24), (c, c - i * 24)):
            if math.hypot(x - px, y - py) < 2.2:
                dots = True
    ring = abs(r - (c - 6)) < 4
    if inside > 0 and (line or thick or dots):
        return 0, 0, 0, 1
    if ring:
        return 0.02, 0.02, 0.02, 1
    # Faint lens tint at the rim, clear in the middle.
    a = (1 - inside) + inside * 0.35 * smooth(c * 0.6, c, r)
    return 0, 0, 0, a


def round_button(x, y, n=128):
    c = n / 2
    r = math.hypot(x - c, y - c)
    body = 1 - smooth(c - 3, c - 1, r)
    rim = 1 - smooth(2, 4, abs(r - (c - 8)))
    shade = 0.82 + 0.18 * (1 - y / n)
    v = shade * (1 - 0.35 * rim)
    return v, v, v, body


ARC_DEGREES = 155


def arc(x, y, n=256):
    # The zoom arc runs clockwise from twelve o'clock, as the knob does.
    c = n / 2
    r = math.hypot(x - c, y - c)
    band = (1 - smooth(c - 6, c - 2, r)) * smooth(c - 30, c - 26, r)
    angle = math.degrees(math.atan2(x - c, c - y)) % 360
    ends = 1 - smooth(ARC_DEGREES - 1.5, ARC_DEGREES + 0.5, angle)
    return 1, 1, 1, band * ends


def vignette(x, y, n=256):
    c = n / 2
    r = math.hypot(x - c, y - c) / c
    return 0, 0, 0, 0.55 * smooth(0.75, 1.4, r)


def damage_vignette(x, y, n=256):
    # White, so the flash takes the colour its image is tinted with: a light
    # veil over the middle of the view, deep at the edges.
    c = n / 2
    r = math.hypot(x - c, y - c) / c
    return 1, 1, 1, 0.22 + 0.7 * smooth(0.35, 1.3, r)


def hit_marker(x, y, n=64):
    # Four short ticks on the diagonals around the crosshair's centre, white
    # (the marker tints them) with a dark rim that reads on bright sky.
    c = n / 2
    u, v = (x - c), (y - c)
    along = (abs(u) + abs(v)) / math.sqrt(2)
    across = abs(abs(u) - abs(v)) / math.sqrt(2)
    in_span = 11 < along < 27
    if in_span and across < 2.2:
        return 1, 1, 1, 1
    if 10 < along < 28 and across < 3.6:
        return 0, 0, 0, 0.6
    return 0, 0, 0, 0


def edge_glow(side):
    # White deepest at its own edge and gone a little way in, softened at the
    # two ends so neighbouring edges meet without a seam.
    def pixel(x, y, n=64):
        t = {"top": y, "bottom": n - y, "left": x, "right": n - x}[side] / n
        s = (x if side in ("top", "bottom") else y) / n
        ends = smooth(0.0, 0.3, s) * smooth(0.0, 0.3, 1 - s)
        return 1, 1, 1, (1 - smooth(0.0, 1.0, t)) * ends
    return pixel


def knob(x, y, n=64):
    c = n / 2
    r = math.hypot(x - c, y - c)
    a = 1 - smooth(c - 3, c - 1, r)
    v = 0.95 - 0.25 * smooth(0, c, r)
    return v, v, v, a


PICTURES = {
    "crosshair": (64, crosshair),
    "scope": (512, scope),
    "round_button": (128, round_button),
    "zoom_arc": (256, arc),
    "vignette": (256, vignette),
    "damage_vignette": (256, damage_vignette),
    "knob": (64, knob),
    "hit_marker": (64, hit_marker),
    **{f"damage_edge_{side}": (64, edge_glow(side)) for side in ("top", "right", "bottom", "left")},
}


def write_all(folder):
    for name, (n, fn) in PICTURES.items():
        write_png(f"{folder}/{name}.png", n, n, lambda x, y, fn=fn, n=n: fn(x, y, n))
