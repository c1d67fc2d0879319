"""Things that blow up and what they leave: the explosive behaviour on the
barrels (and on the collapsing buildings of the Village), the debris, fire
and smoke effects they put in their place, the level's rocket blast, and the
buildings themselves."""

from range import obj, box, model
from range import part as _part


def part(name, parent, shape, size, color, position, rotation=None):
    p = _part(name, parent, shape, size, color, position, rotation)
    if parent is None:
        del p["parent"]
    return p

FX = "templates/explosives"

# A barrel's pieces are put down pitched by -90 about x; each effect holds its
# shapes under a child pitched back, so they stand up from the ground.
UPRIGHT = [90, 0, 0]

BARREL_RED = [0.55, 0.12, 0.08]
SOOT = [0.12, 0.1, 0.09]
FLAME = [1.0, 0.5, 0.12]
FLAME_CORE = [1.0, 0.85, 0.35]
SMOKE = [0.3, 0.29, 0.28]
CONCRETE = [0.6, 0.57, 0.52]
RUBBLE = [0.5, 0.47, 0.42]


def barrel_debris_model():
    return {"parts": [
        part("scorch", None, "cylinder", [2.4, 0.02, 2.4], SOOT, [0, 0.01, 0]),
        part("stave0", "scorch", "box", [0.5, 0.06, 0.3], BARREL_RED, [0.9, 0.05, 0.3], [0, 30, 15]),
        part("stave1", "scorch", "box", [0.4, 0.06, 0.25], BARREL_RED, [-0.7, 0.04, -0.6], [0, -50, -10]),
        part("lid", "scorch", "cylinder", [0.7, 0.05, 0.7], [0.4, 0.1, 0.07], [0.2, 0.04, -1.1], [12, 0, 8]),
        part("stave2", "scorch", "box", [0.35, 0.05, 0.2], BARREL_RED, [-0.3, 0.03, 1.0], [0, 80, 5]),
    ]}


def fire_model():
    return {"parts": [
        part("flame", None, "sphere", [1.1, 1.9, 1.1], FLAME, [0, 0.9, 0]),
        part("core", "flame", "sphere", [0.6, 1.1, 0.6], FLAME_CORE, [0, -0.2, 0]),
        part("lick0", "flame", "sphere", [0.5, 1.0, 0.5], FLAME, [0.45, -0.3, 0.2]),
        part("lick1", "flame", "sphere", [0.45, 0.8, 0.45], FLAME, [-0.4, -0.4, -0.25]),
    ]}


def smoke_model():
    return {"parts": [
        part("plume", None, "sphere", [2.2, 2.0, 2.2], SMOKE, [0, 3.2, 0]),
        part("puff0", "plume", "sphere", [2.8, 2.2, 2.6], [0.36, 0.35, 0.34], [0.6, 1.6, 0.3]),
        part("puff1", "plume", "sphere", [3.4, 2.4, 3.0], [0.42, 0.41, 0.4], [-0.5, 3.2, -0.2]),
    ]}


def rubble_model():
    return {"parts": [
        part("heap", None, "box", [6.5, 1.2, 5.5], RUBBLE, [0, 0.6, 0], [0, 8, 0]),
        part("slab0", "heap", "box", [4.0, 0.4, 2.5], CONCRETE, [1.0, 0.7, 1.2], [14, 20, 10]),
        part("slab1", "heap", "box", [3.0, 0.4, 2.0], CONCRETE, [-1.6, 0.8, -1.0], [-18, -35, 6]),
        part("beam", "heap", "box", [0.3, 0.3, 5.0], [0.35, 0.24, 0.16], [0.4, 1.0, -0.4], [20, 55, 0]),
        part("stub", "heap", "box", [1.0, 2.2, 1.0], CONCRETE, [-2.6, 0.7, 2.0]),
    ]}


def building_model():
    return {"parts": [
        part("walls", None, "box", [7, 6, 6], CONCRETE, [0, 3, 0]),
        part("roof", "walls", "box", [7.4, 0.4, 6.4], [0.45, 0.42, 0.38], [0, 3.2, 0]),
        part("door", "walls", "box", [1.2, 2.2, 0.05], [0.3, 0.22, 0.15], [-1.5, -1.9, -3.02]),
        part("window0", "walls", "box", [1.2, 1.0, 0.05], [0.12, 0.14, 0.16], [1.6, 0.8, -3.02]),
        part("window1", "walls", "box", [1.2, 1.0, 0.05], [0.12, 0.14, 0.16], [-1.6, 0.8, -3.02]),
        part("sign", "walls", "box", [2.6, 0.6, 0.05], [0.8, 0.75, 0.2], [0, 2.3, -3.03]),
    ]}


MODELS = {
    "fx_barrel_debris": barrel_debris_model,
    "fx_fire": fire_model,
    "fx_smoke": smoke_model,
    "fx_rubble": rubble_model,
    "prop_building": building_model,
}


def effect(name, shapes, lifetime, upright=True):
    kids = [obj("Shapes", rotation=UPRIGHT if upright else None,
                components=[{"type": "ModelInstance", "model": f"models/{m}", "cast_shadows": False} for m in shapes])]
    comps = [{"type": "effect_lifetime", "lifetime": lifetime}] if lifetime else []
    return obj(name, components=comps, children=kids)


def barrel_fire():
    fire = effect("BarrelFire", ["fx_fire"], 7.0)
    fire["children"].append(obj("Smoke", rotation=UPRIGHT, components=[model("fx_smoke")]))
    return fire


TEMPLATES = {
    "barrel_debris": lambda: effect("BarrelDebris", ["fx_barrel_debris"], 25.0),
    "barrel_fire": barrel_fire,
    # A fallen building keeps its rubble; the dust and smoke go.
    "building_rubble": lambda: effect("BuildingRubble", ["fx_rubble"], 0, upright=False),
    "building_smoke": lambda: effect("BuildingSmoke", ["fx_smoke", "fx_fire"], 9.0, upright=False),
}

BARREL = {"type": "on_barrel_explode", "destroy_template": [f"{FX}/barrel_debris", f"{FX}/barrel_fire"]}


def building(name, position, heading):
    """A concrete block that takes fifteen bullet blasts, or one rocket, and
    comes down on whoever stands close."""
    return obj(name, "explosion_barrel", position, [0, heading, 0], components=[
        model("prop_building"), box([7, 6, 6], [0, 3, 0]),
        {"type": "on_barrel_explode", "is_building": True, "min_explode_distance": 8,
         "max_explode_distance": 14, "destroy_template": [f"{FX}/building_rubble", f"{FX}/building_smoke"]}])


def arm(node):
    """Every object tagged "explosion_barrel" blows up: those without an
    explosive behaviour of their own get the barrel's."""
    if node.get("tag") == "explosion_barrel":
        comps = node.setdefault("components", [])
        if not any(c.get("type") == "on_barrel_explode" for c in comps):
            comps.append(dict(BARREL))
    for child in node.get("children", []):
        arm(child)
    return node


def rocket_blast():
    """The level's one rocket blast, moved to each impact."""
    return obj("RocketBlast", "rocket_damage_controller", components=[
        {"type": "rocket_damage_controller", "explosion": "templates/player/fx_explosion",
         "min_explode_distance": 4, "max_explode_distance": 15}])


# Half the length of each kind of low cover, to stand a barrel just clear of
# its end.
COVER_HALF = {"sandbags": 1.6, "crates": 1.2, "container": 2.0, "bunker": 1.8}
BARREL_CLEARANCE = 0.9
BARREL_BEHIND = 1.0


def cover_barrels(m):
    """A barrel beside each low wall of a map, on alternate ends and a step
    behind, where soldiers taking that cover crouch within its blast."""
    out = []
    for i, (_, p, _, kind) in enumerate(m["low_walls"]):
        side = 1 if i % 2 else -1
        x = p[0] + side * (COVER_HALF[kind] + BARREL_CLEARANCE)
        out.append([round(x, 2), 0, p[2] + BARREL_BEHIND])
    return out


# Buildings that collapse, per map: name, position, heading.
BUILDINGS = {
    "village": [("OldStore", [24, 0, 56], -90)],
}
