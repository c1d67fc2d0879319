"""The level spawner's per-level tables, made from the level table: the
scene object tagged "enemy_spawner" that the level scene holds. Entry k of
each table is level k (entry 0 stands for no level). A vehicle kind whose
behaviour is not in the game is not READY, and a level asking for one is
refused, because a vehicle it can never get means a level that can never be
won: flip the kind's READY flag (and set its template) when it lands."""

import level_table

# Vehicle kinds the game can send, and the template each one uses.
READY = {"humvee": True, "heli": True}
TEMPLATES = {"humvee": "templates/vehicles/humvee", "heli": "templates/vehicles/enemy_heli"}

# Enemies that may stay on the field when the next wave goes out.
MIN_ENEMIES = 0


def table(key, kind=None):
    rows = [0]
    for p in level_table.all_plans():
        if kind is not None and not READY[kind] and p[key]:
            # The spawner could never send them: the level could never be won.
            raise level_table.PlanError(f"level {p['level']}: {p[key]} {key} but the spawner cannot send {key} yet")
        rows.append(p[key])
    return rows


def spawner():
    component = {
        "type": "enemy_spawner",
        "number_of_waves": table("waves"),
        "max_number_of_waves": table("waves"),
        "number_of_humvees": table("humvees", "humvee"),
        "number_of_helis": table("helis", "heli"),
        "min_enemies": MIN_ENEMIES,
    }
    for kind in ("humvee", "heli"):
        if READY[kind] and TEMPLATES[kind]:
            component[f"{kind}_template"] = TEMPLATES[kind]
    return {"name": "EnemySpawner", "tag": "enemy_spawner", "components": [component]}
