"""Level 1 on the Outpost map: the desert yard the firing range grew into,
now held by soldiers. The player hovers over the deck at the origin looking
down +z; everything the soldiers use sits 25 to 55 m ahead.

The environment carries the level's start data (`array_start_pos`), the
wander pool (tag "dest_wand", with one patrol route per spawn id), the firing
positions (tag "dest_pos": open ground, low cover behind sandbags, pillars
with a side step; one attack route per spawn id) and the wave group the
level sends once the first soldiers are down."""

from range import obj, box, model, SAND, METAL, WOODC, CONCRETE

ROOT = "OutpostEnv"

# Spawn points: where the level set-up puts the first soldiers. The spawn
# id a soldier gets is the index of its spawn point here.
SPAWNS = [[-9, 0, 36], [5, 0, 44], [15, 0, 33]]

# Wander markers: more than soldiers, spread so no two patrols overlap.
WANDER = [[-14, 0, 40], [-6, 0, 46], [2, 0, 38], [9, 0, 49], [17, 0, 41], [-11, 0, 30], [11, 0, 29],
          [0, 0, 52], [20, 0, 50], [-18, 0, 48]]

# Patrol routes per spawn id (the route movers walk them in order).
PATROL_ROUTES = [
    [[-9, 0, 36], [-14, 0, 44], [-4, 0, 42]],
    [[5, 0, 44], [0, 0, 50], [9, 0, 50]],
    [[15, 0, 33], [19, 0, 42], [10, 0, 38]],
]

# Cover. Low walls are tagged "blocker": the gun counts a shot into them as
# a miss, and a soldier crouched behind one is safe until it stands up.
LOW_WALLS = [  # name, centre of the wall, heading
    ("Sandbags0", [-5, 0, 28], 0),
    ("Sandbags1", [8, 0, 34], 12),
]
PILLARS = [  # name, position
    ("Pillar0", [-12, 0, 34]),
    ("Pillar1", [14, 0, 45]),
]
# A soldier behind low cover stands this far behind the wall (away from the
# player); behind a pillar, this far behind it, stepping out to the side.
BEHIND_WALL = 0.9
BEHIND_PILLAR = 1.4
PILLAR_SIDE = [[-1.9, 0, -1.0], [1.9, 0, -1.0]]

OPEN_FIRING = [[1, 0, 31], [-2, 0, 40], [11, 0, 41], [-16, 0, 37]]

# Attack routes per spawn id: the first firing post of a soldier that runs
# to fight (attack variants).
ATTACK_ROUTES = [[[-7, 0, 32]], [[3, 0, 36]], [[12, 0, 37]]]

# The wave group of level 1: two placeholders the wave manager replaces with
# fresh soldiers.
WAVE_1 = [[-4, 0, 54], [10, 0, 56]]

SOLDIER_TEMPLATES = [
    "templates/enemies/soldier_patrol",  # 0: patrol and firing positions (gets a spawn id)
    "templates/enemies/soldier_route",
    "templates/enemies/soldier_active",
]
WAVE_SOLDIER = "templates/enemies/soldier_wave"
# Level 1: three patrol soldiers.
LEVEL_ELEMENTS = [0, 0, 0]


def marker(name, position):
    return obj(name, position=position)


def pool_paths(group, names):
    return [f"{ROOT}/{group}/{n}" for n in names]


def route(group, prefix, points):
    return {"trasn": [f"{ROOT}/{group}/{prefix}_{i}" for i in range(len(points))]}


def props():
    """The look of the Outpost: sand, sheds, barrels, dunes at the sides."""
    return [
        # The walkable yard is the collider; the plane beyond it is only seen.
        obj("Ground", "sand", components=[
            {"type": "MeshPart", "shape": "plane", "size": [600, 1, 600], "color": SAND},
            box([90, 1, 90], center=[0, -0.5, 40])]),
        obj("DuneLeft", "sand", [-70, -2, 120], [0, 10, 0], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [90, 14, 160], "color": [0.72, 0.62, 0.42]}]),
        obj("DuneRight", "sand", [75, -3, 150], [0, -8, 0], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [100, 18, 180], "color": [0.7, 0.6, 0.4]}]),
        obj("Deck", "metal", [0, 3.75, 0], components=[model("range_deck"), box([4, 0.25, 4])]),
        obj("Shed", "metal", [-22, 0, 52], [0, 20, 0], components=[model("range_shed"), box([6, 3, 4], [0, 1.5, 0])]),
        obj("ShedEast", "metal", [24, 0, 58], [0, -15, 0], components=[model("range_shed"),
                                                                     box([6, 3, 4], [0, 1.5, 0])]),
        obj("WoodWall", "wood", [2, 0, 62], [0, -6, 0], components=[model("range_wall_wood"),
                                                                  box([8, 2.5, 0.5], [0, 1.25, 0])]),
        obj("Backstop", "wall", [0, 0, 150], components=[model("range_wall_concrete")]),
        obj("Barrel", "explosion_barrel", [-8.5, 0, 45], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Barrel2", "explosion_barrel", [6.5, 0, 52], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Crates", "wood", [19, 0, 36], [0, 30, 0], components=[
            {"type": "ModelInstance", "model": "models/prop_crate"}, box([1, 1, 1], [0, 0.5, 0])]),
        obj("RockA", "sand", [-22, 0, 95], components=[{"type": "ModelInstance", "model": "models/prop_rock"}]),
        obj("TreeA", "wood", [24, 0, 100], components=[{"type": "ModelInstance", "model": "models/prop_tree"}]),
        obj("TreeB", "wood", [-30, 0, 40], components=[{"type": "ModelInstance", "model": "models/prop_tree"}]),
    ]


def cover():
    out = []
    for name, p, heading in LOW_WALLS:
        out.append(obj(name, "blocker", p, [0, heading, 0], components=[
            {"type": "ModelInstance", "model": "models/prop_sandbags"}, box([3.2, 0.9, 0.9], [0, 0.45, 0])]))
    for name, p in PILLARS:
        out.append(obj(name, "metal", p, components=[
            {"type": "MeshPart", "shape": "cylinder", "size": [1.2, 4, 1.2], "color": CONCRETE},
            {"type": "CapsuleCollider", "radius": 0.6, "height": 4, "center": [0, 2, 0]}]))
    return out


def wander_pool():
    kids = [marker(f"W{i}", p) for i, p in enumerate(WANDER)]
    for r, points in enumerate(PATROL_ROUTES):
        kids += [marker(f"Route{r}_{i}", p) for i, p in enumerate(points)]
    return obj("Wander", "dest_wand", components=[
        {"type": "position_distributor", "wandering_pos": pool_paths("Wander", [f"W{i}" for i in range(len(WANDER))])},
        {"type": "array_class_of_trans",
         "class_of_trans_array_": [route("Wander", f"Route{r}", pts) for r, pts in enumerate(PATROL_ROUTES)]},
    ], children=kids)


def firing_pool():
    kids, names = [], []
    for i, p in enumerate(OPEN_FIRING):
        kids.append(marker(f"Open{i}", p))
        names.append(f"Open{i}")
    for i, (wall, p, _) in enumerate(LOW_WALLS):
        name = f"Low{i}"
        kids.append(obj(name, position=[p[0], 0, p[2] + BEHIND_WALL],
                        components=[{"type": "target_properties", "is_blocker": True}]))
        names.append(name)
    for i, (pillar, p) in enumerate(PILLARS):
        name = f"Post{i}"
        kids.append(obj(name, position=[p[0], 0, p[2] + BEHIND_PILLAR], components=[
            {"type": "target_properties", "is_pillar": True, "pillar_new_destination": f"{ROOT}/Firing/{name}/Side"}],
            children=[marker("Side", PILLAR_SIDE[i % len(PILLAR_SIDE)])]))
        names.append(name)
    for r, points in enumerate(ATTACK_ROUTES):
        kids += [marker(f"Attack{r}_{i}", p) for i, p in enumerate(points)]
    return obj("Firing", "dest_pos", components=[
        {"type": "dest_positions", "dest_pos": pool_paths("Firing", names),
         "array_class_of_trans": [route("Firing", f"Attack{r}", pts) for r, pts in enumerate(ATTACK_ROUTES)]},
    ], children=kids)


def waves():
    group = obj("Wave1", active=False, children=[
        obj(f"W1_{i}", "enemy_soldier", p) for i, p in enumerate(WAVE_1)])
    return [group]


def outpost_env():
    spawns = obj("Spawns", children=[marker(f"S{i}", p) for i, p in enumerate(SPAWNS)])
    start = {"type": "array_start_pos", "array_enemy_pos": [f"{ROOT}/Spawns/S{i}" for i in range(len(SPAWNS))],
             "level_elements": LEVEL_ELEMENTS, "player_start_pos": f"{ROOT}/PlayerStart", "is_static": True}
    wave = {"type": "Wave_manager", "enemy_template": WAVE_SOLDIER, "wave": [f"{ROOT}/Wave1"],
            "tower": [], "tower_pos": [], "have_wave": True}
    return obj(ROOT, "env", components=[start, wave], children=[
        *props(), *cover(), obj("PlayerStart", position=[0, 3.9, 0]), spawns, wander_pool(), firing_pool(),
        *waves()])
