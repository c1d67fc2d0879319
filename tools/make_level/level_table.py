"""The one table of the game's 120 levels: for each level its map, its
carrier, the soldiers the level set-up places, its wave groups, the vehicles
the spawner sends and the towers the wave manager puts up. The level
environments, the spawner's per-level tables and the start panel's titles
are all made from it.

Mission 1 (levels 1 to 40) is written out row by row. Missions 2 and 3 play
the same maps at another time of day: level k of mission 2 is level k - 40
with one more soldier in each wave group, mission 3 (k - 80) two more; from
level 61 and from level 101 one more vehicle of each kind comes.

Levels drawn by hand (1 to 10, 15, 20) keep their own spawn points and
routes; every other level is laid out here from its map's pools, which are
widened with extra points where a level needs more positions than the map
draws. A plan that cannot be met (more vehicles than spawn points, a
soldier kind with an attack route but no valid spawn id, too few positions
for the soldiers that use them) is refused with the level and the reason."""

import copy

import assault

import harbour
import outpost
import ridge
import ruins
import vehicles
import village

LAST_LEVEL = 120
LEVELS_PER_MISSION = 40

MAPS = {"outpost": outpost, "village": village, "harbour": harbour, "ridge": ridge, "ruins": ruins}
# What the start panel calls each map.
MAP_TITLES = {"outpost": "OUTPOST", "village": "VILLAGE", "harbour": "HARBOUR", "ridge": "RIDGE BASE",
              "ruins": "RUINS"}
BRIEFS = {"outpost": "Clear the outpost of every soldier.", "village": "Take the village back.",
          "harbour": "Clear the docks of every soldier.", "ridge": "Break the base on the ridge.",
          "ruins": "Hold the post until the dead stop."}
TIMES = {1: "", 2: "Dusk. ", 3: "Night. "}

# Carriers: "hover", "heli" (the helicopter's loop), "boat" (the boat's
# loop), "assault" (hovering at first, then running on with each wave).
# From level 16 the soldiers fly a loop on every map: from level 18 their
# hits come 0.3 s apart, and a player standing still over a post (or
# running on foot) cannot outlast the yard's fire that a moving carrier
# mostly escapes; play-testing lost every hovering and assault level there.
R = ruins
# Mission 1: level -> (map, carrier, soldiers, waves, per wave, humvees,
# helicopters, towers, extras). Extras: "fail" (the loop ends at a waypoint
# that loses the level); zombie levels give their kinds instead of a soldier
# count; "para" drops paratroopers with some of the wave groups.
MISSION_1 = {
    1: ("outpost", "hover", 3, 1, 2, 0, 0, 0, ()),
    2: ("outpost", "hover", 4, 1, 3, 0, 0, 0, ()),
    3: ("outpost", "hover", 4, 2, 3, 0, 0, 0, ()),
    4: ("village", "hover", 5, 2, 3, 0, 0, 0, ()),
    5: ("village", "heli", 5, 2, 4, 0, 0, 0, ()),
    6: ("harbour", "boat", 6, 2, 4, 0, 0, 0, ()),
    7: ("harbour", "boat", 6, 3, 3, 1, 0, 0, ()),
    8: ("ridge", "hover", 6, 3, 4, 0, 1, 2, ()),
    9: ("ridge", "heli", 7, 3, 4, 1, 1, 2, ()),
    10: ("village", "assault", 7, 4, 3, 1, 0, 0, ()),
    11: ("outpost", "heli", 7, 3, 4, 2, 1, 0, ()),
    12: ("harbour", "boat", 8, 3, 4, 1, 1, 0, ()),
    13: ("village", "hover", 8, 4, 4, 2, 1, 0, ()),
    14: ("ridge", "heli", 8, 4, 4, 1, 2, 3, ()),
    15: ("ruins", "hover", [R.REGULAR, R.STRONG, R.JUMPER, R.REGULAR, R.STRONG, R.JUMPER], 3, 4, 0, 0, 0, ()),
    16: ("outpost", "heli", 9, 4, 4, 2, 1, 0, ("para",)),
    17: ("harbour", "boat", 9, 4, 4, 2, 2, 0, ("fail",)),
    18: ("village", "heli", 9, 4, 5, 2, 2, 0, ()),
    19: ("ridge", "heli", 10, 4, 5, 2, 2, 3, ()),
    20: ("ruins", "hover", [R.FAT, R.REGULAR, R.ACID, R.STRONG, R.FAT, R.REGULAR], 4, 5, 0, 0, 1, ("spitter",)),
    21: ("outpost", "heli", 10, 4, 5, 2, 2, 0, ()),
    22: ("village", "heli", 10, 4, 5, 2, 2, 0, ()),
    23: ("harbour", "boat", 11, 5, 5, 2, 3, 0, ()),
    24: ("ridge", "heli", 11, 5, 5, 3, 2, 3, ()),
    25: ("ruins", "hover", [R.REGULAR, R.STRONG, R.JUMPER, R.FAT, R.REGULAR, R.STRONG, R.JUMPER, R.FAT],
         4, 5, 0, 0, 0, ()),
    26: ("outpost", "heli", 11, 5, 5, 3, 3, 0, ()),
    27: ("village", "heli", 12, 5, 5, 3, 3, 0, ()),
    28: ("harbour", "boat", 12, 5, 5, 3, 3, 0, ("fail",)),
    29: ("ridge", "heli", 13, 5, 5, 3, 3, 3, ()),
    30: ("ruins", "hover", [R.FAT, R.STRONG, R.ACID, R.JUMPER, R.FAT, R.STRONG, R.ACID, R.JUMPER, R.REGULAR],
         5, 5, 0, 0, 1, ()),
    31: ("outpost", "heli", 12, 5, 6, 3, 3, 0, ()),
    32: ("village", "heli", 13, 5, 6, 3, 4, 0, ()),
    33: ("harbour", "boat", 13, 5, 6, 3, 4, 0, ()),
    34: ("ridge", "heli", 14, 5, 6, 3, 3, 3, ()),
    35: ("ruins", "hover", [R.ACID, R.FAT, R.JUMPER, R.STRONG, R.ACID, R.FAT, R.JUMPER, R.STRONG, R.REGULAR,
                            R.REGULAR], 5, 6, 0, 0, 0, ("spitter",)),
    # One helicopter fewer than the sheet: with four the bot lost it.
    36: ("outpost", "heli", 13, 5, 6, 3, 3, 0, ()),
    37: ("village", "heli", 14, 6, 6, 4, 4, 0, ()),
    38: ("harbour", "boat", 14, 6, 6, 4, 3, 0, ("fail",)),
    39: ("ridge", "heli", 15, 6, 6, 4, 4, 3, ()),
    # Every kind of the dead: the five walkers and jumpers, the spitter on
    # its wall and the boss at the back.
    40: ("ruins", "hover", [R.REGULAR, R.STRONG, R.JUMPER, R.FAT, R.ACID, R.REGULAR, R.STRONG, R.JUMPER, R.FAT,
                            R.ACID], 5, 6, 0, 0, 1, ("spitter", "para")),
}

# Levels whose spawn points and routes were drawn by hand in their map module.
HAND_MADE = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20}

# The wave soldier the zombie levels send: regular shamblers early, strong
# ones from level 20.
ZOMBIE_WAVE = {15: "zombie_regular", 25: "zombie_regular"}


# Paratroopers come down with the second and the last wave group: this many
# with each in mission 1, one more a group in each later mission (as the
# wave groups grow).
PARA_PER_DROP = 2


def para_groups(waves, mission):
    """How many paratroopers drop with each wave group."""
    drops = {min(1, waves - 1), waves - 1}
    return [PARA_PER_DROP + mission - 1 if g in drops else 0 for g in range(waves)]


class PlanError(ValueError):
    """A level whose plan cannot be met."""


def mission_of(level):
    return (level - 1) // LEVELS_PER_MISSION + 1


def base_level(level):
    return (level - 1) % LEVELS_PER_MISSION + 1


# Over a hovering post (and an assault's first posts) every placed soldier
# opens fire at once at a player who cannot move: from level 18 on, when the
# soldiers are at their toughest, more than this many at a time kill a good
# player. The soldiers of the sheet over these limits come as more waves.
# Hand-drawn levels of mission 1 keep what they were drawn with.
HOVER_PLACED = 5
HOVER_WAVE = 3
# Soldiers placed at the start of a loop level of missions 2 and 3.
LOOP_PLACED_LATER = {2: 12, 3: 9}
# The boat's loop keeps the quay in view longer: one more there.
BOAT_PLACED_LATER = {2: 12, 3: 10}
# From this level on the player's damage window is at its floor: over a
# post only three soldiers at a time can be outlasted.
TOUGHEST_FROM = 18
HOVER_PLACED_TOUGHEST = 3
HOVER_TOTAL_TOUGHEST = 22


def wave_sizes(level, base, carrier, placed, towers, waves, per_wave, extra, zombies):
    """The soldiers placed at the start (watch towers count among them) and
    the soldiers of each wave group."""
    if zombies or carrier not in ("hover", "assault"):
        return placed, [per_wave + extra] * waves
    if level in HAND_MADE:
        # Drawn by hand and played through: kept as drawn.
        return placed, [per_wave] * waves
    most = HOVER_PLACED_TOUGHEST if level >= TOUGHEST_FROM else HOVER_PLACED
    keep = max(2, most - towers)
    rest = waves * (per_wave + extra) + max(0, placed - keep)
    if level >= TOUGHEST_FROM:
        # Nothing heals over a post: every soldier takes a little health
        # before it falls, and past this many the health runs out.
        rest = min(rest, HOVER_TOTAL_TOUGHEST - min(placed, keep))
    placed = min(placed, keep)
    size = min(per_wave + extra, HOVER_WAVE)
    sizes = []
    while rest > 0:
        sizes.append(min(size, rest))
        rest -= sizes[-1]
    return placed, sizes


def plan(level):
    """The numbers of one level as a dict."""
    if not 1 <= level <= LAST_LEVEL:
        raise PlanError(f"level {level}: levels run from 1 to {LAST_LEVEL}")
    base = base_level(level)
    map_name, carrier, soldiers, waves, per_wave, humvees, helis, towers, extras = MISSION_1[base]
    mission = mission_of(level)
    zombies = isinstance(soldiers, list)
    if carrier == "assault" and level >= TOUGHEST_FROM:
        # On foot, with hits 0.3 s apart, the advance is lost: the post holds.
        carrier = "hover"
    if mission > 1 and not zombies:
        # The extra vehicles and soldiers of missions 2 and 3 on top of four
        # towers, or of two towers over a post, are more than anyone outlasts.
        towers = min(towers, 1 if carrier == "hover" else 3)
        if carrier in ("heli", "boat"):
            soldiers = min(soldiers, (BOAT_PLACED_LATER if carrier == "boat" else LOOP_PLACED_LATER)[mission])
    placed, sizes = wave_sizes(level, base, carrier, len(soldiers) if zombies else soldiers, towers, waves,
                               per_wave, mission - 1, zombies)
    # The second half of missions 2 and 3 sends one more vehicle of each
    # kind; the dead come alone.
    more_vehicles = 1 if mission > 1 and base > 20 and not zombies else 0
    if carrier == "hover" and level >= TOUGHEST_FROM:
        # Over a post the vehicles come one of a kind.
        humvees, helis = min(humvees, 1), min(helis, 1)
    return {"level": level, "base": base, "mission": mission, "map": map_name, "carrier": carrier,
            "elements": list(soldiers) if zombies else [0] * placed, "zombies": zombies,
            "waves": len(sizes), "per_wave": max(sizes), "wave_sizes": sizes, "humvees": humvees + more_vehicles,
            "helis": helis + more_vehicles, "towers": towers, "extras": tuple(extras),
            "paratroopers": para_groups(len(sizes), mission) if "para" in extras else [0] * len(sizes)}


def start_texts():
    """The start panel's title and brief of every level (entry 0: none)."""
    titles, briefs = [""], [""]
    for p in all_plans():
        titles.append(f"{MAP_TITLES[p['map']]} - LEVEL {p['base']}")
        lead = f"Mission {p['mission']}. {TIMES[p['mission']]}" if p["mission"] > 1 else ""
        briefs.append(lead + BRIEFS[p["map"]])
    return titles, briefs


def all_plans():
    return [plan(level) for level in range(1, LAST_LEVEL + 1)]


# ---------------------------------------------------------------- pools

# Where the vehicles come in and stop, per map (the first entries are those
# the hand-drawn levels use). Five of each: the most any level sends.
VEHICLE_POINTS = {
    "outpost": {"heli_spawns": [[-30, 0, 82], [30, 0, 82], [0, 0, 84], [-15, 0, 84], [15, 0, 84]],
                "humvee_spawns": [[-38, 0, 70], [38, 0, 72], [-40, 0, 30], [40, 0, 34], [0, 0, 80]],
                "humvee_ends": [[-12, 0, 24], [12, 0, 25], [-20, 0, 28], [20, 0, 27], [0, 0, 22]]},
    "village": {"heli_spawns": [[-30, 0, 84], [30, 0, 84], [0, 0, 84], [-20, 0, 82], [22, 0, 84]],
                "humvee_spawns": [[-30, 0, 78], [30, 0, 80], [-40, 0, 60], [40, 0, 62], [0, 0, 82]],
                "humvee_ends": [[-6, 0, 26], [8, 0, 25], [-14, 0, 24], [15, 0, 27], [0, 0, 22]]},
    "harbour": {"heli_spawns": [[-20, 0, 90], [20, 0, 90], [0, 0, 95], [-35, 0, 80], [35, 0, 80]],
                "humvee_spawns": [[-24, 0, 64], [24, 0, 64], [-28, 0, 56], [28, 0, 56], [0, 0, 66]],
                "humvee_ends": [[-10, 0, 30], [12, 0, 30], [-18, 0, 28], [18, 0, 28], [0, 0, 27]]},
    "ridge": {"heli_spawns": ridge.HELI_PADS + [[0, 0, 82], [-12, 0, 80], [12, 0, 82]],
              "humvee_spawns": [[-38, 0, 64], [38, 0, 62], [-40, 0, 40], [40, 0, 44], [-38, 0, 20]],
              "humvee_ends": [[-14, 0, 24], [15, 0, 23], [-5, 0, 22], [6, 0, 21], [-22, 0, 26]]},
    "ruins": {},
}

# A fourth tower place on the Ridge, between the middle and the east tower.
EXTRA_TOWER_PLACES = {"ridge": [([9, 0, 68], 0)]}

# The yard every map fights over: soldiers stand from 26 to 62 m out and
# within 20 m of the centre line.
YARD_X = [-18, -12, -6, 0, 6, 12, 18]
YARD_Z = [27, 33, 39, 45, 51, 57]
# Points of a widened pool keep this far from each other and from cover.
CLEARANCE = 2.6


def _blocked(m):
    """Every point a new position must keep clear of on map `m`."""
    out = [p for _, p, _, _ in m["low_walls"]] + [p for _, p, _, _, _ in m["pillars"]]
    out += [p for p, _ in m.get("tower_places", [])]
    return out + list(m["open_firing"]) + list(m["wander"])


def _far_from(p, points, d=CLEARANCE):
    return all((p[0] - q[0]) ** 2 + (p[2] - q[2]) ** 2 >= d * d for q in points)


def _solid_props(m, more=()):
    """Footprints (x0, z0, x1, z1) of the map's props (and of `more`, a
    level's own pieces) a soldier cannot stand in, or be seen through when
    they stand taller than a crouch."""
    out = []
    for o in list(m["props"]()) + list(more):
        p = o.get("transform", {}).get("position")
        if not p:
            continue
        for c in o.get("components", []):
            if c.get("type") != "BoxCollider":
                continue
            w, h, d = c["size"]
            if max(w, d) > 40:
                continue  # the ground, the sea, the quay
            half = max(w, d) / 2 if o.get("transform", {}).get("rotation") else None
            hw, hd = (half, half) if half else (w / 2, d / 2)
            out.append((p[0] - hw, p[2] - hd, p[0] + hw, p[2] + hd, h))
    # The pillars of the cover hide whoever stands straight behind them.
    for _, p, _, size, _ in m["pillars"]:
        out.append((p[0] - size[0] / 2, p[2] - size[2] / 2, p[0] + size[0] / 2, p[2] + size[2] / 2, size[1]))
    return out


def _inside(x, z, box, pad):
    x0, z0, x1, z1, _ = box
    return x0 - pad <= x <= x1 + pad and z0 - pad <= z <= z1 + pad


def in_sight(m, p, props=None):
    """Whether a soldier standing at `p` is clear of the props and can be
    seen from the player's post over them."""
    props = _solid_props(m) if props is None else props
    if any(_inside(p[0], p[2], b, 1.5) for b in props):
        return False
    steps = int(max(abs(p[0]), abs(p[2])) / 0.5)
    for k in range(1, steps):
        x, z = p[0] * k / steps, p[2] * k / steps
        if any(b[4] > 1.6 and _inside(x, z, b, 0.3) for b in props):
            return False
    return True


def yard_points(m, taken):
    """Free points of the yard in sight of the post, nearest the centre
    line first."""
    props = _solid_props(m)
    out = []
    for row, z in enumerate(YARD_Z):
        for x in YARD_X:
            p = [x + (3 if row % 2 else 0), 0, z]
            if abs(p[0]) <= 20 and _far_from(p, taken + out) and in_sight(m, p, props):
                out.append(p)
    out.sort(key=lambda p: (abs(p[0]), p[2], p[0]))
    return out


def widen(m, lv):
    """The map as level `lv` needs it: more firing and wander positions than
    the soldiers that use them. Widened only where the map falls short."""
    m = dict(m)
    firing = len(m["open_firing"]) + len(m["low_walls"]) + len(m["pillars"])
    busiest = len(lv["level_elements"]) + max((len(g) for g in lv["waves"]), default=0)
    if firing <= busiest:
        free = yard_points(m, _blocked(m))
        m["open_firing"] = list(m["open_firing"]) + free[:busiest + 1 - firing]
    if len(m["wander"]) <= len(lv["spawns"]):
        free = yard_points(m, _blocked(m))
        m["wander"] = list(m["wander"]) + free[:len(lv["spawns"]) + 1 - len(m["wander"])]
    return m


def map_spawns(name):
    mod = MAPS[name]
    if hasattr(mod, "SPAWNS"):
        return list(mod.SPAWNS)
    return list(outpost.LEVEL_2["spawns"])


def spawn_points(name, m, count):
    """`count` spawn points: the map's own, then free points of the yard."""
    spawns = map_spawns(name)
    if name == "ruins":
        spawns = list(ruins.FAR_SPAWNS)
    if len(spawns) < count:
        taken = _blocked(m) + spawns
        free = [p for p in yard_points(m, taken) if p[2] >= 33]
        if name == "ruins":
            free = [[x, 0, z + 24] for x, _, z in free]
        spawns += free[:count - len(spawns)]
    return spawns[:max(count, 1)]


def wave_points(m, sizes, zombies, first=0):
    """Where each wave group waits: spread across the back of the yard, in
    sight of the post and clear of the props, each group drawn a little
    apart from the one before."""
    rows = [66, 69, 72, 75, 78] if zombies else [48, 51, 54, 57, 60, 63]
    props = _solid_props(m)
    taken = [p for _, p, _, _ in m["low_walls"]] + [p for _, p, _, _, _ in m["pillars"]]
    taken += [p for p, _ in m.get("tower_places", [])]
    free = [[x, 0, z] for z in rows for x in range(-18, 19, 3)]
    free = [p for p in free if _far_from(p, taken, 2.0) and in_sight(m, p, props)]
    free.sort(key=lambda p: (p[0], p[2]))
    out = []
    for g, size in enumerate(sizes, start=first):
        step = len(free) / size
        picks = [free[int((i * step + g * 2.3) % len(free))] for i in range(size)]
        out.append([list(p) for p in picks])
    return out


def grow_waves(waves, extra, zombies):
    """The hand-drawn wave groups with `extra` more soldiers each, placed
    between and behind the others."""
    out = []
    for g, group in enumerate(waves):
        group = [list(p) for p in group]
        for k in range(extra):
            x = -17 + ((g * 7 + k * 13) % 35)
            z = max(p[2] for p in group) + 2 + k
            group.append([x, 0, z])
        out.append(group)
    return out


def fail_loop(laps):
    """The boat's loop flown `laps` times, ending at a waypoint that loses
    the level: the time the player has to clear the quay."""
    lap = harbour.BOAT_LOOP
    points = [(p, speed, flags) for _ in range(laps) for p, speed, flags in lap]
    last_p, last_speed, _ = lap[0]
    points.append((last_p, last_speed, ("fail",)))
    return points


# Laps of the boat before a fail waypoint ends the level: about a minute
# of sailing a lap.
FAIL_LAPS = 7


# How far an assault level's advances take the player in all.
ASSAULT_DEPTH = 8.0


def assault_chain(waves):
    """Move points for an assault level: off the deck to a first fighting
    position, then one advance per wave, weaving left and right."""
    chain = [([0, 0, 3], False), ([0, 0, 5], True)]
    for k in range(1, waves + 1):
        chain.append(([-2 if k % 2 else 2, 0, round(5 + ASSAULT_DEPTH * k / waves, 2)], True))
    return chain


# The sun of missions 2 and 3: low and warm at dusk, a cold moon at night
# (the sky, the ambient light and the fog's colour follow the level number
# through the environment's sky choice).
SUN_BY_MISSION = {2: {"elevation": 14, "color": [1.0, 0.66, 0.45], "intensity": 0.7, "fog": 1.15},
                  3: {"elevation": 40, "color": [0.55, 0.62, 0.85], "intensity": 0.4, "fog": 1.3}}


def time_of_day(look, mission):
    """The map's look at the time of day of `mission`."""
    sun = SUN_BY_MISSION.get(mission)
    if not sun:
        return look
    look = copy.deepcopy(look)
    rotation = look["sun"]["rotation"]
    look["sun"].update(rotation=[sun["elevation"], rotation[1], rotation[2]], color=sun["color"],
                       intensity=round(look["sun"]["intensity"] * sun["intensity"], 3))
    look["fog_density"] = round(look["fog_density"] * sun["fog"], 5)
    return look


def build_level(level):
    """The map module, the map as the level uses it, and the level's own
    record for `levels.build_env`."""
    p = plan(level)
    name = p["map"]
    mod = MAPS[name]
    m = copy.deepcopy(mod.MAP)
    m["look"] = time_of_day(m["look"], p["mission"])
    if name in EXTRA_TOWER_PLACES:
        m["tower_places"] = list(m.get("tower_places", [])) + EXTRA_TOWER_PLACES[name]
    base = p["base"]
    if base in HAND_MADE:
        lv = copy.deepcopy(mod.LEVELS[base])
        lv["level_elements"] = lv["level_elements"][:len(p["elements"])]
        if lv.get("towers"):
            lv["towers"] = p["towers"]
        if level in HAND_MADE:
            pass
        elif p["carrier"] in ("hover", "assault") and not p["zombies"]:
            lv["waves"] = wave_points(m, p["wave_sizes"], p["zombies"])
        else:
            lv["waves"] = grow_waves(lv["waves"], p["mission"] - 1, p["zombies"])
    else:
        lv = {"spawns": spawn_points(name, m, len(p["elements"])),
              "level_elements": list(p["elements"]),
              "waves": wave_points(m, p["wave_sizes"], p["zombies"])}
        if p["towers"]:
            lv["towers"] = p["towers"]
        if p["zombies"]:
            lv["wave_template"] = f"{ruins.ZOMBIES}/{ZOMBIE_WAVE.get(base, 'zombie_strong')}"
            if p["towers"]:
                lv["tower_template"] = f"{ruins.ZOMBIES}/zombie_boss"
            if "spitter" in p["extras"]:
                lv["extras"] = copy.deepcopy(ruins.LEVEL_20["extras"])
        if p["carrier"] in ("heli", "boat"):
            lv["carrier"] = p["carrier"]
            if "fail" in p["extras"]:
                lv["loop"] = fail_loop(FAIL_LAPS)
            else:
                lv["loop"] = vehicles.ellipse_loop(0 if p["carrier"] == "boat" else 3, 3.5)
    if p["carrier"] == "assault" and (base != 10 or p["waves"] + 1 > len(assault.CHAINS[10])):
        lv["move_chain"] = assault_chain(p["waves"])
    points = VEHICLE_POINTS[name]
    if base not in HAND_MADE or p["humvees"] > len(lv.get("humvee_spawns", [])):
        if p["humvees"]:
            lv["humvee_spawns"] = points["humvee_spawns"]
            lv["humvee_ends"] = points["humvee_ends"]
    if base not in HAND_MADE or p["helis"] > len(lv.get("heli_spawns", [])):
        if p["helis"]:
            lv["heli_spawns"] = points["heli_spawns"]
    m = widen(m, lv)
    if any(p["paratroopers"]):
        lv["landings"] = landing_points(m, lv)
        lv["paratroopers"] = para_drops(lv["landings"], p["paratroopers"])
    check(p, m, lv)
    return mod, m, lv


def landing_points(m, lv):
    """Open ground of the yard a paratrooper can come down on: in sight of
    the post, clear of the props, the cover and the points the level's
    soldiers stand on. A map without such ground has none."""
    if not m.get("landing_area", True):
        return []
    taken = _blocked(m) + [p for g in lv["waves"] for p in g] + list(lv["spawns"])
    # The level's own pieces (the spitter's fallen wall) hide a landing too.
    props = _solid_props(m, lv.get("extras", []))
    return [p for p in yard_points(m, taken) if p[2] >= 30 and in_sight(m, p, props)]


def para_drops(landings, counts):
    """The landing point of each paratrooper of each wave group, spread
    over the landing ground, no point used twice."""
    out, k = [], 0
    for n in counts:
        out.append([list(landings[(k + i) % len(landings)]) for i in range(n)] if landings else [])
        k += n
    return out


# ---------------------------------------------------------------- checks

# Soldier kinds (indexes of the scene's enemy list) that take a spawn id to
# pick their patrol and attack routes.
ROUTED_KINDS = {0}
WAVE_KINDS_WITH_ROUTES = {"templates/enemies/soldier_wave", "templates/enemies/soldier_active"}


def check(p, m, lv):
    """Refuses a level whose plan cannot be met."""
    level = p["level"]

    def refuse(reason):
        raise PlanError(f"level {level}: {reason}")

    spawns = lv["spawns"]
    elements = lv["level_elements"]
    if elements != p["elements"]:
        refuse(f"the table places {len(p['elements'])} enemies {p['elements']} but the level lists {elements}")
    if len(lv["waves"]) != p["waves"]:
        refuse(f"the table has {p['waves']} wave groups but the level {len(lv['waves'])}")
    for g, group in enumerate(lv["waves"]):
        if not group:
            refuse(f"wave group {g + 1} is empty")
        if len(group) != p["wave_sizes"][g]:
            refuse(f"wave group {g + 1} holds {len(group)} soldiers but the table {p['wave_sizes'][g]}")
    if p["waves"] < 1:
        refuse("a level needs at least one wave group")
    if len(spawns) < len(elements):
        refuse(f"{len(elements)} soldiers but {len(spawns)} spawn points")
    routes = lv.get("attack_routes") or spawns
    patrols = lv.get("patrol_routes") or spawns
    routed = [k for k in elements if k in ROUTED_KINDS]
    # A placed soldier's spawn id is the spawn point it stands on; a wave
    # soldier's runs over all spawn points. Each must name a route.
    if routed and (len(routes) < len(spawns) or len(patrols) < len(spawns)):
        refuse(f"soldier kind 0 has attack routes but spawn ids up to {len(spawns) - 1} "
               f"with only {len(routes)} attack and {len(patrols)} patrol routes")
    wave_kind = lv.get("wave_template")
    if (wave_kind is None or wave_kind in WAVE_KINDS_WITH_ROUTES) and (not spawns or len(routes) < len(spawns)):
        refuse(f"wave soldiers have attack routes but no valid spawn id "
               f"({len(spawns)} spawn points, {len(routes)} attack routes)")
    firing = len(m["open_firing"]) + len(m["low_walls"]) + len(m["pillars"])
    busiest = len(elements) + max((len(g) for g in lv["waves"]), default=0)
    if firing <= busiest:
        refuse(f"{firing} firing positions for {busiest} soldiers that use them")
    if len(m["wander"]) <= len(spawns):
        refuse(f"{len(m['wander'])} wander positions for {len(spawns)} patrols")
    for kind, key in (("humvees", "humvee_spawns"), ("helis", "heli_spawns")):
        points = len(lv.get(key, []))
        if p[kind] > points:
            refuse(f"{p[kind]} {kind} but {points} {key.replace('_', ' ')}")
    if p["humvees"] and not lv.get("humvee_ends"):
        refuse("humvees but no humvee end points")
    towers = lv.get("towers", 0)
    if towers != p["towers"]:
        refuse(f"the table puts up {p['towers']} towers but the level {towers}")
    places = len(m.get("tower_places", []))
    if towers > places:
        refuse(f"{towers} towers but {places} tower places")
    flying = p["carrier"] in ("heli", "boat")
    if flying != bool(lv.get("loop")) or flying and lv.get("carrier") != p["carrier"]:
        refuse(f"the carrier is {p['carrier']} but the level "
               f"{'flies a ' + lv.get('carrier', '?') + ' loop' if lv.get('loop') else 'hovers'}")
    if p["carrier"] == "boat" and p["map"] != "harbour":
        refuse("a boat needs the harbour's water")
    paras = sum(p["paratroopers"])
    if paras:
        landings = lv.get("landings", [])
        if len(landings) < paras:
            refuse(f"{paras} paratroopers but {len(landings)} landing points on the {p['map']}")
        drops = lv.get("paratroopers", [])
        if [len(g) for g in drops] != p["paratroopers"]:
            refuse(f"the table drops {p['paratroopers']} paratroopers but the level {[len(g) for g in drops]}")
        if p["carrier"] == "boat" or not m.get("landing_area", True):
            refuse(f"paratroopers but the {p['map']} has no ground to land on")
    if "fail" in p["extras"] and not any("fail" in flags for _, _, flags in lv.get("loop", [])):
        refuse("the table ends the loop at a fail waypoint but the loop has none")
