"""The Outpost map: the desert yard the firing range grew into, now held by
soldiers, at noon under a light haze. Levels 1 to 3 play here: the patrol
of the first level, a fourth patrol and a bigger wave for level 2, and for
level 3 two waves and barrels by the cover that a shot sets off.

The player hovers over the deck at the origin looking down +z; everything
the soldiers use sits 25 to 55 m ahead."""

from range import obj, box, model, SAND, CONCRETE
import scenery

ROOT = "OutpostEnv"

LOOK = {
    "ambient": [0.45, 0.43, 0.4], "fog_color": [0.86, 0.8, 0.68], "fog_density": 0.004,
    "sky": {"name": "sky_noon", "top": [0.25, 0.48, 0.8], "horizon": [0.86, 0.82, 0.72], "bottom": [0.6, 0.52, 0.4],
            "exposure": 1.1, "clouds": 0.2},
    "sun": {"rotation": [52, -30, 0], "color": [1, 0.95, 0.84], "intensity": 0.95, "shadow": 0.65},
}

# Wander markers: more than soldiers, spread so no two patrols overlap.
WANDER = [[-14, 0, 40], [-6, 0, 46], [2, 0, 38], [9, 0, 49], [17, 0, 41], [-11, 0, 30], [11, 0, 29],
          [0, 0, 52], [20, 0, 50], [-18, 0, 48]]

# Cover. Low walls are tagged "blocker": the gun counts a shot into them as
# a miss, and a soldier crouched behind one is safe until it stands up.
LOW_WALLS = [  # name, centre of the wall, heading, kind
    ("Sandbags0", [-5, 0, 28], 0, "sandbags"),
    ("Sandbags1", [8, 0, 34], 12, "sandbags"),
]
PILLARS = [  # name, position, surface, size, colour
    ("Pillar0", [-12, 0, 34], "metal", [1.2, 4, 1.2], CONCRETE),
    ("Pillar1", [14, 0, 45], "metal", [1.2, 4, 1.2], CONCRETE),
]

OPEN_FIRING = [[1, 0, 31], [-2, 0, 40], [11, 0, 41], [-16, 0, 37]]

SOLDIER_TEMPLATES = [
    "templates/enemies/soldier_patrol",  # 0: patrol and firing positions (gets a spawn id)
    "templates/enemies/soldier_route",
    "templates/enemies/soldier_active",
]

def props():
    """The look of the Outpost: sand, sheds, barrels, dunes at the sides."""
    return scenery.dress([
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
    ] + scenery_props(), {"Ground": ("sand", 4.0), "DuneLeft": ("sand", 9.0), "DuneRight": ("sand", 9.0)})


# The road behind the yard, beyond the last wave's places, between the
# dunes; turbines on the
# far dunes; the radar on the west shed and a fan on the east one.
ROADS = [
    ([[-27, 0, 86], [5, 0, 84], [36, 0, 87]], [("red", 0)]),
    ([[36, 0, 91], [5, 0, 89], [-27, 0, 90]], [("white", 0)]),
]


def scenery_props():
    return [
        *scenery.roads_drawn(ROADS), scenery.traffic(ROOT, ROADS),
        scenery.turbine("TurbineA", [-58, 3, 170]), scenery.turbine("TurbineB", [-30, 0, 188], 175),
        scenery.turbine("TurbineC", [46, 3, 182], 185),
        scenery.radar("Radar", [-22, 3.1, 52]), scenery.roof_fan("RoofFan", [24, 3.1, 58]),
    ]



MAP = {"root": ROOT, "look": LOOK, "props": props, "low_walls": LOW_WALLS, "pillars": PILLARS,
       "open_firing": OPEN_FIRING, "wander": WANDER}

# Level 1: three patrol soldiers and one wave group of two. The spawn id a
# soldier gets is the index of its spawn point.
LEVEL_1 = {
    "spawns": [[-9, 0, 36], [5, 0, 44], [15, 0, 33]],
    "patrol_routes": [
        [[-9, 0, 36], [-14, 0, 44], [-4, 0, 42]],
        [[5, 0, 44], [0, 0, 50], [9, 0, 50]],
        [[15, 0, 33], [19, 0, 42], [10, 0, 38]],
    ],
    "attack_routes": [[[-7, 0, 32]], [[3, 0, 36]], [[12, 0, 37]]],
    "level_elements": [0, 0, 0],
    "waves": [[[-4, 0, 54], [10, 0, 56]]],
}

# Level 2: a fourth patrol on the west side; the wave comes three strong.
LEVEL_2 = {
    "spawns": LEVEL_1["spawns"] + [[-17, 0, 44]],
    "patrol_routes": LEVEL_1["patrol_routes"] + [[[-17, 0, 44], [-19, 0, 50], [-13, 0, 49]]],
    "attack_routes": LEVEL_1["attack_routes"] + [[[-14, 0, 38]]],
    "level_elements": [0, 0, 0, 0],
    "waves": [[[-4, 0, 54], [10, 0, 56], [18, 0, 53]]],
}

# Level 3: the same four patrols, two waves of three, and barrels beside the
# sandbags and the pillars: a soldier taking cover there can be blown out.
LEVEL_3 = {
    "spawns": LEVEL_2["spawns"],
    "patrol_routes": LEVEL_2["patrol_routes"],
    "attack_routes": LEVEL_2["attack_routes"],
    "level_elements": [0, 0, 0, 0],
    "waves": [[[-4, 0, 54], [10, 0, 56], [18, 0, 53]], [[-15, 0, 55], [3, 0, 58], [14, 0, 57]]],
    "barrels": [[-7.2, 0, 29.2], [10.3, 0, 35.6], [-10.6, 0, 35.2]],
}

LEVELS = {1: LEVEL_1, 2: LEVEL_2, 3: LEVEL_3}
