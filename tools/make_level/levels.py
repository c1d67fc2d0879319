"""Builds a level environment from a map and the level's own numbers.

A map is the place: its look (sky, fog, sun), its props with their surface
tags, its cover and its position pools. A level puts soldiers on a map: its
spawn points, the soldier kinds the level set-up places (`level_elements`),
its wave groups and its tower places. The player always hovers over the deck
at the origin looking down +z; everything the soldiers use sits ahead.

Every environment carries the level's start data (`array_start_pos`), the
wander pool (tag "dest_wand", one patrol route per spawn id), the firing
positions (tag "dest_pos": open ground, low cover, pillars with a side step;
one attack route per spawn id) and the wave manager with its groups."""

from range import obj, box, model
import vehicles

# The soldier the wave manager puts in for each placed wave soldier. On a
# loop the carrier's alert waypoints wake the wave soldier; over a hovering
# post the alarm has long gone off when a wave comes, so a soldier that
# fights from where it stands takes its place.
WAVE_SOLDIER = "templates/enemies/soldier_wave"
WAVE_SOLDIER_HOVER = "templates/enemies/soldier_active"
# Carriers a level may have: hovering, or flying the loop of a helicopter or
# a boat.
CARRIERS = {"hover": None, "heli": "heli_wandering_pos", "boat": "boat_wandering_pos"}
TOWER = "templates/level/watch_tower"

# A soldier behind low cover stands this far behind it (away from the
# player); behind a pillar, this far behind it, stepping out to the side.
# The side step must be longer than the soldier's reach for the post plus
# its reach for the side (1 m and 2 m): a soldier that stops short of the
# post already "at" its side never runs out and waits behind it for good.
BEHIND_WALL = 0.9
BEHIND_PILLAR = 1.4
PILLAR_SIDE = [[-3.2, 0, -1.0], [3.2, 0, -1.0]]


def marker(name, position):
    return obj(name, position=position)


def patrol_route(spawn):
    """A spawn point's patrol when the level gives none: out to the back
    corners of a small triangle, so neighbouring routes do not cross."""
    x, _, z = spawn
    return [list(spawn), [x - 4, 0, z + 6], [x + 4, 0, z + 5]]


def attack_route(spawn):
    """The first firing post of a soldier that runs to fight: a few metres
    towards the player, pulled in a little from the sides."""
    x, _, z = spawn
    return [[round(x * 0.8, 2), 0, z - 5]]


def look(spec):
    sky = spec["sky"]
    settings = {"type": "RenderSettings", "ambient_light": spec["ambient"], "fog": True, "fog_mode": 0,
                "fog_color": spec["fog_color"], "fog_density": spec["fog_density"],
                "skybox": {"name": sky["name"], "top_color": sky["top"], "horizon_color": sky["horizon"],
                           "bottom_color": sky["bottom"],
                           "floats": {"_Rotation": sky.get("rotation", 0), "_Exposure": sky.get("exposure", 1.0),
                                      "_Clouds": sky.get("clouds", 0.2)}},
                "shadow_distance": 120}
    sun = spec["sun"]
    return [obj("Look", components=[settings, sky_choice(settings), {"type": "sky_box_rotation"}]),
            obj("Sun", rotation=sun["rotation"], components=[{"type": "Light", "color": sun["color"],
                                                              "intensity": sun["intensity"],
                                                              "shadow_strength": sun["shadow"]}])]


# Mission 2 plays the maps at dusk, mission 3 at night: the level number
# picks the sky and the ambient light (the fog takes the ambient's colour).
DUSK_FROM_LEVEL = 41
NIGHT_FROM_LEVEL = 81
LAST_LEVEL = 120


def dusk(color, amount=0.45):
    warm = [0.55, 0.32, 0.22]
    return [round(c * (1 - amount) + w * amount * 0.8, 3) for c, w in zip(color[:3], warm)] + [1]


def night(color, amount=0.7):
    cold = [0.06, 0.08, 0.16]
    return [round(c * (1 - amount) + w * amount, 3) for c, w in zip(color[:3], cold)] + [1]


def sky_for(level):
    return 0 if level < DUSK_FROM_LEVEL else 1 if level < NIGHT_FROM_LEVEL else 2


def sky_choice(settings):
    day = settings["skybox"]
    evening = dict(day, name=day["name"] + "_dusk", top_color=dusk(day["top_color"], 0.6),
                   horizon_color=dusk(day["horizon_color"]), bottom_color=dusk(day["bottom_color"], 0.3))
    dark = dict(day, name=day["name"] + "_night", top_color=night(day["top_color"], 0.85),
                horizon_color=night(day["horizon_color"]), bottom_color=night(day["bottom_color"], 0.8))
    dark["floats"] = dict(day["floats"], _Exposure=round(day["floats"]["_Exposure"] * 0.6, 3))
    table = [sky_for(level) for level in range(LAST_LEVEL + 1)]
    ambient = settings["ambient_light"]
    # Night keeps enough light to pick out a soldier at the back of the yard.
    return {"type": "env_start_meta", "skyboxes": [day, evening, dark],
            "ambient_color": [ambient, dusk(ambient), night(ambient, 0.45)],
            "public_seq_array": table, "start_effects_type": 2, "fog_value": 1}


def cover(m):
    out = []
    for name, p, heading, kind in m["low_walls"]:
        if kind == "sandbags":
            parts = [{"type": "ModelInstance", "model": "models/prop_sandbags"}, box([3.2, 0.9, 0.9], [0, 0.45, 0])]
        elif kind == "crates":
            # Two crates side by side, waist high.
            parts = [{"type": "MeshPart", "shape": "box", "size": [2.4, 1.0, 1.0], "color": [0.52, 0.38, 0.2]},
                     box([2.4, 1.0, 1.0], [0, 0.5, 0])]
            parts[0]["center"] = [0, 0.5, 0]
        elif kind == "container":
            # A container on its side, lying low.
            parts = [{"type": "MeshPart", "shape": "box", "size": [4.0, 1.1, 1.4], "color": m.get("container_color", [0.3, 0.42, 0.55]),
                      "center": [0, 0.55, 0]}, box([4.0, 1.1, 1.4], [0, 0.55, 0])]
        else:  # bunker
            parts = [{"type": "MeshPart", "shape": "box", "size": [3.6, 1.0, 1.2], "color": [0.5, 0.5, 0.47],
                      "center": [0, 0.5, 0]}, box([3.6, 1.0, 1.2], [0, 0.5, 0])]
        out.append(obj(name, "blocker", p, [0, heading, 0], components=parts))
    for name, p, tag, size, color in m["pillars"]:
        if size[0] == size[2]:
            parts = [{"type": "MeshPart", "shape": "cylinder", "size": size, "color": color, "center": [0, size[1] / 2, 0]},
                     {"type": "CapsuleCollider", "radius": size[0] / 2, "height": size[1],
                      "center": [0, size[1] / 2, 0]}]
        else:
            parts = [{"type": "MeshPart", "shape": "box", "size": size, "color": color,
                      "center": [0, size[1] / 2, 0]}, box(size, [0, size[1] / 2, 0])]
        out.append(obj(name, tag, p, components=parts))
    return out


def barrels(points):
    return [obj(f"CoverBarrel{i}", "explosion_barrel", p, components=[
        {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])])
        for i, p in enumerate(points)]


def wander_pool(root, wander, routes):
    kids = [marker(f"W{i}", p) for i, p in enumerate(wander)]
    for r, points in enumerate(routes):
        kids += [marker(f"Route{r}_{i}", p) for i, p in enumerate(points)]
    return obj("Wander", "dest_wand", components=[
        {"type": "position_distributor", "wandering_pos": [f"{root}/Wander/W{i}" for i in range(len(wander))]},
        {"type": "array_class_of_trans", "class_of_trans_array_": [
            {"trasn": [f"{root}/Wander/Route{r}_{i}" for i in range(len(pts))]} for r, pts in enumerate(routes)]},
    ], children=kids)


def firing_pool(root, m, routes):
    kids, names = [], []
    for i, p in enumerate(m["open_firing"]):
        kids.append(marker(f"Open{i}", p))
        names.append(f"Open{i}")
    for i, (_, p, _, _) in enumerate(m["low_walls"]):
        name = f"Low{i}"
        kids.append(obj(name, position=[p[0], 0, p[2] + BEHIND_WALL],
                        components=[{"type": "target_properties", "is_blocker": True}]))
        names.append(name)
    for i, (_, p, _, size, _) in enumerate(m["pillars"]):
        if size[0] > 1.5 or size[2] > 1.5:
            raise ValueError(f"{m['root']}: pillar {i} is wider than a soldier waiting behind it may be hidden by")
        name = f"Post{i}"
        kids.append(obj(name, position=[p[0], 0, p[2] + BEHIND_PILLAR], components=[
            {"type": "target_properties", "is_pillar": True, "pillar_new_destination": f"{root}/Firing/{name}/Side"}],
            children=[marker("Side", PILLAR_SIDE[i % len(PILLAR_SIDE)])]))
        names.append(name)
    for r, points in enumerate(routes):
        kids += [marker(f"Attack{r}_{i}", p) for i, p in enumerate(points)]
    return obj("Firing", "dest_pos", components=[
        {"type": "dest_positions", "dest_pos": [f"{root}/Firing/{n}" for n in names],
         "array_class_of_trans": [{"trasn": [f"{root}/Firing/Attack{r}_{i}" for i in range(len(pts))]}
                                  for r, pts in enumerate(routes)]},
    ], children=kids)


# A paratrooper leaves the aircraft this high over its landing point.
DROP_HEIGHT = 32


def paratrooper(template, root, g, i, landing):
    """Paratrooper `i` of wave group `g`: the whole soldier, high over its
    landing point (a marker under "Landings"), facing the post."""
    name = f"P{g + 1}_{i}"
    path = f"{root}/Wave{g + 1}/{name}"
    old = template["name"]

    def home(node):
        if isinstance(node, dict):
            return {k: home(v) for k, v in node.items()}
        if isinstance(node, list):
            return [home(v) for v in node]
        if isinstance(node, str) and (node == old or node.startswith(old + "/")):
            return path + node[len(old):]
        return node
    para = home({k: v for k, v in template.items() if k != "name"})
    para["name"] = name
    para["transform"] = {"position": [landing[0], landing[1] + DROP_HEIGHT, landing[2]], "rotation": [0, 180, 0]}
    for c in para["components"]:
        if c["type"] == "Parachute":
            c["spawn_pos"] = f"{root}/Landings/L{g + 1}_{i}"
    return para


def wave_groups(root, groups, drops=(), para_template=None):
    drops = list(drops) + [[]] * (len(groups) - len(drops))
    return [obj(f"Wave{g + 1}", active=False, children=[
        *[obj(f"W{g + 1}_{i}", "enemy_soldier", p) for i, p in enumerate(points)],
        *[paratrooper(para_template, root, g, i, p) for i, p in enumerate(drops[g])]])
        for g, points in enumerate(groups)]


def landings(drops):
    return [obj("Landings", children=[obj(f"L{g + 1}_{i}", position=p) for g, points in enumerate(drops)
                                      for i, p in enumerate(points)])] if any(drops) else []


def lift_shapes(node):
    """Shapes are drawn about their object's origin; a shape given a centre
    moves to a child there, so props stand on the ground their collider
    stands on."""
    comps = node.get("components", [])
    moved = []
    for c in comps:
        if c.get("type") == "MeshPart" and "center" in c:
            c = dict(c)
            moved.append(obj(f"Shape{len(moved)}" if moved else "Shape", position=c.pop("center"), components=[c]))
    if moved:
        node["components"] = [c for c in comps if not (c.get("type") == "MeshPart" and "center" in c)]
        node["children"] = moved + node.get("children", [])
    for child in node.get("children", []):
        lift_shapes(child)
    return node


def build_env(m, lv, para_template=None):
    """The environment of one level: map `m` with level `lv` on it
    (`para_template`: the paratrooper, for a level that drops them)."""
    root = m["root"]
    spawns = lv["spawns"]
    if len(spawns) < len(lv["level_elements"]):
        raise ValueError(f"{root}: {len(lv['level_elements'])} soldiers but {len(spawns)} spawn points")
    patrols = lv.get("patrol_routes") or [patrol_route(s) for s in spawns]
    attacks = lv.get("attack_routes") or [attack_route(s) for s in spawns]
    firing_count = len(m["open_firing"]) + len(m["low_walls"]) + len(m["pillars"])
    busiest = len(lv["level_elements"]) + max((len(g) for g in lv["waves"]), default=0)
    if len(m["wander"]) <= len(spawns) or firing_count <= busiest:
        raise ValueError(f"{root}: too few wander or firing positions for its soldiers")
    if any(lv.get("paratroopers", [])) and not para_template:
        raise ValueError(f"{root}: paratroopers but no paratrooper to drop")
    carrier = lv.get("carrier", "hover")
    if carrier not in CARRIERS:
        raise ValueError(f"{root}: unknown carrier {carrier}")
    if (carrier != "hover") != bool(lv.get("loop")):
        raise ValueError(f"{root}: a flying carrier needs a loop, a hovering one none")
    start = {"type": "array_start_pos", "array_enemy_pos": [f"{root}/Spawns/S{i}" for i in range(len(spawns))],
             "level_elements": lv["level_elements"], "player_start_pos": f"{root}/PlayerStart",
             "is_static": carrier == "hover"}
    towers = lv.get("towers", 0)
    places = m.get("tower_places", [])
    if towers and not places:
        raise ValueError(f"{root}: towers asked for but the map has no tower places")
    wave = {"type": "Wave_manager",
            "enemy_template": lv.get("wave_template", WAVE_SOLDIER_HOVER if carrier == "hover" else WAVE_SOLDIER),
            "wave": [f"{root}/Wave{g + 1}" for g in range(len(lv["waves"]))],
            "tower": [lv.get("tower_template", TOWER)] * towers,
            "tower_pos": [f"{root}/TowerPlaces/T{i}" for i in range(len(places))] if towers else [],
            "have_wave": True}
    kids = [*look(m["look"]), *m["props"](), *cover(m), *barrels(lv.get("barrels", [])),
            obj("PlayerStart", position=[0, m.get("player_height", 3.9), 0]),
            obj("Spawns", children=[marker(f"S{i}", p) for i, p in enumerate(spawns)]),
            wander_pool(root, m["wander"], patrols), firing_pool(root, m, attacks),
            *wave_groups(root, lv["waves"], lv.get("paratroopers", []), para_template),
            *landings(lv.get("paratroopers", [])),
            *([] if m.get("own_stand") else [vehicles.carrier_body(carrier)]),
            *vehicles.vehicle_points(root, lv), *lv.get("extras", [])]
    if carrier != "hover":
        kids.append(vehicles.waypoint_loop(CARRIERS[carrier], lv["loop"]))
    if towers:
        kids.append(obj("TowerPlaces", children=[
            obj(f"T{i}", position=p, rotation=[0, heading, 0]) for i, (p, heading) in enumerate(places)]))
    return lift_shapes(obj(root, "env", components=[start, wave], children=kids))


def rehome(node, old, new):
    """Template paths start at the file's root: moving a tree under a new
    root prefixes every path that named the old one."""
    if isinstance(node, dict):
        return {k: rehome(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [rehome(v, old, new) for v in node]
    if isinstance(node, str) and (node == old or node.startswith(old + "/")):
        return new + "/" + node
    return node


def watch_tower(soldier):
    """A watch tower with its soldier on the floor: a place of its own the
    wave manager puts down at the start of a level."""
    name = "WatchTower"
    rider = dict(soldier)
    rider["components"] = rehome(soldier["components"], soldier["name"], name)
    rider["children"] = rehome(soldier.get("children", []), soldier["name"], name)
    rider["transform"] = {"position": [0, 5.2, 0], "rotation": [0, 180, 0]}
    legs = [obj(f"Leg{i}", "wood", [x, 2.5, z], components=[box([0.25, 5, 0.25])])
            for i, (x, z) in enumerate([(-1.3, -1.3), (1.3, -1.3), (-1.3, 1.3), (1.3, 1.3)])]
    return obj(name, "wood", components=[model("prop_watchtower"), box([3.2, 0.2, 3.2], [0, 5.1, 0])],
               children=[*legs, rider])
