#!/usr/bin/env python3
"""Writes content/models/terrain_hills.json: a valley floor ringed by hills.

The floor around the origin is flat at height 0 so props can stand on it; the
hills rise beyond it. Deterministic: running it again writes the same file.
"""
import json
import math
import os

RES = 65
SIZE = [240.0, 18.0, 240.0]  # x, height scale, z
FLAT = 34.0                  # radius of the flat valley floor
RISE = 70.0                  # distance over which the hills come up


def height(x, z):
    d = math.hypot(x, z)
    ramp = min(max((d - FLAT) / RISE, 0.0), 1.0)
    ramp = ramp * ramp * (3.0 - 2.0 * ramp)
    ripple = (0.55 + 0.25 * math.sin(x * 0.045 + 1.3) * math.cos(z * 0.05 - 0.4)
              + 0.2 * math.sin(x * 0.11 + z * 0.07))
    return round(max(0.0, ramp * ripple), 4)


def main():
    rows = []
    for r in range(RES):
        z = (r / (RES - 1) - 0.5) * SIZE[2]
        rows.append([height((c / (RES - 1) - 0.5) * SIZE[0], z) for c in range(RES)])
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "content", "models", "terrain_hills.json")
    with open(out, "w") as f:
        f.write('{"parts": [{"name": "ground", "shape": "terrain", "size": %s, '
                '"color": [0.42, 0.5, 0.3], "smooth": true, "resolution": %d, "heights": [\n'
                % (json.dumps(SIZE), RES))
        f.write(",\n".join("  " + json.dumps(row) for row in rows))
        f.write("\n]}]}\n")
    json.loads(open(out).read())  # the file must parse


if __name__ == "__main__":
    main()
