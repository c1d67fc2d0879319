"""The Ridge Base map: a base on a cold mountain shelf. Concrete bunkers
are the low cover, aerial masts the pillars, and watch towers stand at the
back for the wave manager to put soldiers on. Levels 8 and 9 play here."""

from range import obj, box, model
import scenery
import vehicles

ROOT = "RidgeEnv"
GRAVEL = [0.5, 0.48, 0.44]
HUT = [0.4, 0.45, 0.42]
SNOW = [0.9, 0.92, 0.95]

LOOK = {
    "ambient": [0.46, 0.5, 0.58], "fog_color": [0.74, 0.8, 0.88], "fog_density": 0.0035,
    "sky": {"name": "sky_cold", "top": [0.32, 0.45, 0.68], "horizon": [0.8, 0.85, 0.92],
            "bottom": [0.55, 0.58, 0.62], "exposure": 1.05, "clouds": 0.45, "rotation": 120},
    "sun": {"rotation": [34, 150, 0], "color": [0.9, 0.94, 1.0], "intensity": 1.0, "shadow": 0.6},
}

WANDER = [[-18, 0, 33], [-10, 0, 39], [-2, 0, 34], [5, 0, 40], [12, 0, 33], [19, 0, 40], [-15, 0, 48],
          [-6, 0, 52], [7, 0, 50], [16, 0, 47], [0, 0, 45], [-20, 0, 42]]

LOW_WALLS = [
    ("Bunker0", [-7, 0, 30], 0, "bunker"),
    ("Bunker1", [8, 0, 31], -8, "bunker"),
    ("Bunker2", [-1, 0, 41], 4, "bunker"),
    ("Bunker3", [-13, 0, 50], 10, "bunker"),
]
# Pillars: the steel masts of the base's aerials, as slim as the Outpost's
# posts, so a soldier waiting behind one still shows a shoulder.
PILLARS = [
    ("Mast0", [-16, 0, 38], "metal", [1.2, 4.0, 1.2], HUT),
    ("Mast1", [14, 0, 42], "metal", [1.2, 4.0, 1.2], HUT),
    ("Mast2", [6, 0, 53], "metal", [1.2, 4.0, 1.2], HUT),
]
OPEN_FIRING = [[-4, 0, 35], [3, 0, 37], [-10, 0, 44], [10, 0, 47], [-19, 0, 30], [19, 0, 32]]

# Where the towers may stand: the back line of the base.
TOWER_PLACES = [([-18, 0, 58], 0), ([0, 0, 63], 0), ([18, 0, 58], 0)]


def props():
    return scenery.dress([
        obj("Ground", "sand", components=[
            {"type": "MeshPart", "shape": "plane", "size": [600, 1, 600], "color": GRAVEL},
            box([90, 1, 90], center=[0, -0.5, 40])]),
        obj("PeakLeft", "sand", [-75, -10, 125], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [120, 110, 120], "color": [0.3, 0.32, 0.36]}],
            children=[obj("Cap", position=[0, 48, 0], components=[
                {"type": "MeshPart", "shape": "sphere", "size": [50, 25, 50], "color": SNOW}])]),
        obj("PeakRight", "sand", [80, -10, 140], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [140, 130, 140], "color": [0.28, 0.3, 0.34]}],
            children=[obj("Cap", position=[0, 56, 0], components=[
                {"type": "MeshPart", "shape": "sphere", "size": [60, 28, 60], "color": SNOW}])]),
        obj("RidgeBack", "sand", [0, -12, 230], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [300, 70, 90], "color": [0.34, 0.36, 0.4]}]),
        obj("Deck", "metal", [0, 3.75, 0], components=[model("range_deck"), box([4, 0.25, 4])]),
        obj("Barracks", "metal", [-30, 0, 46], [0, 90, 0], components=[model("range_shed"),
                                                                        box([6, 3, 4], [0, 1.5, 0])]),
        obj("Depot", "metal", [30, 0, 50], [0, -90, 0], components=[model("range_shed"),
                                                                     box([6, 3, 4], [0, 1.5, 0])]),
        obj("Fence", "metal", [0, 0, 72], components=[
            {"type": "MeshPart", "shape": "box", "size": [60, 2.2, 0.2], "color": [0.35, 0.36, 0.38],
             "center": [0, 1.1, 0]}, box([60, 2.2, 0.2], [0, 1.1, 0])]),
        obj("Jeep", "metal", [24, 0, 30], [0, -30, 0], components=[model("prop_jeep"), box([1.9, 1.5, 4.2], [0, 0.75, 0])]),
        obj("Barrel", "explosion_barrel", [-9.7, 0, 31.3], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Barrel2", "explosion_barrel", [16, 0, 45], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("RockA", "sand", [-24, 0, 24], components=[model("prop_rock")]),
        obj("RockB", "sand", [27, 0, 66], components=[model("prop_rock")]),
    ] + scenery_props(), {"Ground": ("gravel", 4.0), "PeakLeft": ("gravel", 12.0), "PeakRight": ("gravel", 12.0),
                           "RidgeBack": ("gravel", 12.0), "Cap": ("plaster", 8.0), "Fence": ("metal", 1.0)})


# The supply road behind the helicopter pads, between the peaks; the base's radar and a fan on
# the barracks. The peaks leave no room for turbines.
ROADS = [
    ([[-24, 0, 88], [3, 0, 91], [30, 0, 88]], [("green", 0)]),
    ([[30, 0, 92], [3, 0, 95], [-24, 0, 92]], [("white", 0)]),
]


def scenery_props():
    return [
        *scenery.roads_drawn(ROADS), scenery.traffic(ROOT, ROADS),
        scenery.radar("Radar", [30, 3.1, 50], step=1.0), scenery.radar("RadarBack", [8, 0, 80], 40, 0.6),
        scenery.roof_fan("BarracksFan", [-30, 3.1, 46]),
    ]


MAP = {"root": ROOT, "look": LOOK, "props": props, "low_walls": LOW_WALLS, "pillars": PILLARS,
       "open_firing": OPEN_FIRING, "wander": WANDER, "tower_places": TOWER_PLACES}

SPAWNS = [[-11, 0, 35], [-4, 0, 47], [4, 0, 43], [14, 0, 35], [-19, 0, 46], [11, 0, 51], [0, 0, 37]]

# Level 8: six soldiers, three waves of four, two watch towers.
LEVEL_8 = {
    "spawns": SPAWNS,
    "level_elements": [0, 0, 0, 0, 0, 0],
    "waves": [[[-10, 0, 60], [-3, 0, 58], [9, 0, 60], [20, 0, 54]],
              [[-14, 0, 62], [-6, 0, 65], [6, 0, 64], [14, 0, 62]],
              [[-20, 0, 53], [4, 0, 59], [11, 0, 66], [-9, 0, 66]]],
    "towers": 2,
}
# Level 9: seven soldiers, the same waves and towers.
LEVEL_9 = dict(LEVEL_8, level_elements=[0, 0, 0, 0, 0, 0, 0])

# Helicopter pads behind the fence, and the humvees' lanes round the ends
# of it into the base.
HELI_PADS = [[-24, 0, 78], [24, 0, 80]]
LEVEL_8.update(heli_spawns=HELI_PADS)
# Level 9: the player's helicopter circles in front of the base; its pass
# along the front alerts the soldiers.
LEVEL_9.update(carrier="heli", loop=vehicles.ellipse_loop(3, 3.5), heli_spawns=HELI_PADS,
               humvee_spawns=[[-38, 0, 64], [38, 0, 62]], humvee_ends=[[-14, 0, 24], [15, 0, 23]])

LEVELS = {8: LEVEL_8, 9: LEVEL_9}
