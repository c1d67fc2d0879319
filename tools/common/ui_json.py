"""The building blocks the content generators share for object trees and
interface widgets: scene objects, anchored rectangles, texts, and writing a
file the way every generator writes one (so output stays byte for byte the
same from run to run)."""

import json
import os


# Every screen is drawn for a 1280x800 phone. "shrink" scales by the smaller
# of the width and height ratios, so that whole 1280x800 box fits on any
# screen from 4:3 to 21:9: a wider screen gets room at the sides, a squarer
# one room above and below, and nothing laid out inside it is ever cut off.
REFERENCE = [1280, 800]


def canvas(sort_order=None):
    c = {"type": "Canvas", "reference_resolution": list(REFERENCE), "screen_match_mode": "shrink"}
    if sort_order is not None:
        c["sort_order"] = sort_order
    return c


def write_json(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def obj(name, components=None, children=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(amin, amax=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "UIRect", "anchor_min": list(amin), "anchor_max": list(amax or amin),
         "anchored_position": list(pos), "size_delta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def text(s, size, color, align="middle_center", direction=None):
    t = {"type": "Text", "text": s, "font_size": size, "alignment": align, "color": list(color),
         "raycast_target": False}
    if direction:
        t["direction"] = direction
    return t
