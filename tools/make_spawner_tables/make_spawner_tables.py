#!/usr/bin/env python3
"""Writes the level spawner's per-level tables, content/levels/enemy_spawner.json:
a template of the scene object tagged "enemy_spawner" that a level scene
copies in. The numbers follow the level design sheet; vehicles of a kind
whose behaviour is not in the game yet are held at 0, because a level that
asks for a vehicle it can never get could never be won. Flip the READY flag
of a kind (and set its template) when its behaviour lands.

Run from anywhere; the output is committed and running it again reproduces
the same file.

    tools/make_spawner_tables/make_spawner_tables.py
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "levels", "enemy_spawner.json"))

# Mission 1 as the sheet lays it out: level -> (wave groups, humvees, helicopters).
SHEET = {
    1: (1, 0, 0),
    2: (1, 0, 0),
    3: (2, 0, 0),
    4: (2, 0, 0),
    5: (2, 0, 0),
    6: (2, 0, 0),
    7: (3, 1, 0),
    8: (3, 0, 1),
    9: (3, 1, 1),
    10: (4, 1, 0),
}

# Vehicle kinds the game can already send, and the template each one uses.
READY = {"humvee": True, "heli": True}
TEMPLATES = {"humvee": "templates/vehicles/humvee", "heli": "templates/vehicles/enemy_heli"}

# Enemies that may stay on the field when the next wave goes out.
MIN_ENEMIES = 0


def table(column, kind=None):
    # Entry 0 stands for no level: levels count from 1.
    rows = [0]
    for level in range(1, max(SHEET) + 1):
        value = SHEET[level][column]
        if kind is not None and not READY[kind]:
            value = 0
        rows.append(value)
    return rows


def spawner():
    component = {
        "type": "enemy_spawner",
        "number_of_waves": table(0),
        "max_number_of_waves": table(0),
        "number_of_humvees": table(1, "humvee"),
        "number_of_helis": table(2, "heli"),
        "min_enemies": MIN_ENEMIES,
    }
    if READY["humvee"] and TEMPLATES["humvee"]:
        component["humvee_template"] = TEMPLATES["humvee"]
    if READY["heli"] and TEMPLATES["heli"]:
        component["heli_template"] = TEMPLATES["heli"]
    return {"name": "EnemySpawner", "tag": "enemy_spawner", "components": [component]}


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    obj = spawner()
    component = obj["components"][0]
    # One line per table keeps a diff of the levels readable.
    fields = ",\n".join(f"    {json.dumps(k)}: {json.dumps(v)}" for k, v in component.items())
    text = (
        "{\n"
        f' "name": {json.dumps(obj["name"])},\n'
        f' "tag": {json.dumps(obj["tag"])},\n'
        ' "components": [\n'
        "  {\n" + fields + "\n  }\n"
        " ]\n"
        "}\n"
    )
    json.loads(text)
    with open(OUT, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
