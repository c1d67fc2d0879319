"""The Village map: a farm village in dry hills at evening. Wood houses
close the yard at the sides and the back; crates are the low cover and the
stone posts of a fallen barn the pillars. Levels 4, 5 and 10 play here."""

from range import obj, box, model
import scenery
import vehicles

ROOT = "VillageEnv"
DIRT = [0.62, 0.5, 0.34]
STONE = [0.55, 0.52, 0.47]
WOOD = [0.46, 0.32, 0.2]

LOOK = {
    "ambient": [0.42, 0.36, 0.34], "fog_color": [0.78, 0.6, 0.46], "fog_density": 0.006,
    "sky": {"name": "sky_evening", "top": [0.2, 0.25, 0.45], "horizon": [0.95, 0.62, 0.4],
            "bottom": [0.45, 0.34, 0.26], "exposure": 0.95, "clouds": 0.35, "rotation": 40},
    "sun": {"rotation": [16, 55, 0], "color": [1, 0.72, 0.48], "intensity": 0.95, "shadow": 0.7},
}

WANDER = [[-18, 0, 32], [-10, 0, 40], [-2, 0, 36], [5, 0, 45], [12, 0, 34], [19, 0, 42], [-14, 0, 52],
          [-5, 0, 56], [8, 0, 56], [17, 0, 52], [0, 0, 30], [-20, 0, 45]]

LOW_WALLS = [
    ("Crates0", [-8, 0, 30], 0, "crates"),
    ("Crates1", [7, 0, 32], -10, "crates"),
    ("Crates2", [-1, 0, 42], 5, "crates"),
]
PILLARS = [
    ("Pillar0", [-15, 0, 38], "wall", [1.2, 3.6, 1.2], STONE),
    ("Pillar1", [13, 0, 40], "wall", [1.2, 3.6, 1.2], STONE),
    ("Pillar2", [5, 0, 55], "wall", [1.2, 3.6, 1.2], STONE),
]
OPEN_FIRING = [[-4, 0, 34], [4, 0, 38], [-11, 0, 45], [10, 0, 47], [-19, 0, 33], [18, 0, 35]]


def house(name, position, heading, size):
    w, h, d = size
    return obj(name, "wood", position, [0, heading, 0], components=[
        {"type": "MeshPart", "shape": "box", "size": size, "color": WOOD, "center": [0, h / 2, 0]},
        box(size, [0, h / 2, 0])], children=[
        obj("Roof", "wood", [0, h + 0.6, 0], [0, 0, 0], components=[
            {"type": "MeshPart", "shape": "box", "size": [w + 0.6, 1.2, d + 0.6], "color": [0.36, 0.2, 0.14]}]),
        obj("Door", position=[0, 1.0, -d / 2 - 0.02], components=[
            {"type": "MeshPart", "shape": "box", "size": [1.0, 2.0, 0.05], "color": [0.25, 0.16, 0.1]}])])


def props():
    return scenery.dress([
        obj("Ground", "sand", components=[
            {"type": "MeshPart", "shape": "plane", "size": [600, 1, 600], "color": DIRT},
            box([90, 1, 90], center=[0, -0.5, 40])]),
        obj("HillLeft", "sand", [-80, -4, 110], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [110, 26, 150], "color": [0.56, 0.46, 0.3]}]),
        obj("HillRight", "sand", [85, -5, 130], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [120, 30, 170], "color": [0.52, 0.44, 0.3]}]),
        obj("HillBack", "sand", [0, -8, 190], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [220, 40, 80], "color": [0.5, 0.42, 0.3]}]),
        obj("Deck", "metal", [0, 3.75, 0], components=[model("range_deck"), box([4, 0.25, 4])]),
        house("HouseWest", [-29, 0, 40], 90, [10, 4, 6]),
        house("HouseEast", [29, 0, 46], -90, [9, 4.5, 6]),
        house("HouseBack", [-10, 0, 68], 0, [8, 4, 6]),
        house("Barn", [12, 0, 70], 0, [12, 5, 7]),
        obj("Barrel", "explosion_barrel", [-9.9, 0, 31.2], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Barrel2", "explosion_barrel", [16, 0, 44], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Cart", "wood", [-22, 0, 56], [0, 35, 0], components=[
            {"type": "ModelInstance", "model": "models/prop_crate"}, box([1, 1, 1], [0, 0.5, 0])]),
        obj("TreeA", "wood", [-34, 0, 60], components=[model("prop_tree")]),
        obj("TreeB", "wood", [32, 0, 64], components=[model("prop_tree")]),
        obj("TreeC", "wood", [26, 0, 20], components=[model("prop_tree")]),
        obj("RockA", "sand", [-26, 0, 24], components=[model("prop_rock")]),
    ] + scenery_props(), {"Ground": ("dirt", 4.0), "HillLeft": ("plaster", 16.0), "HillRight": ("plaster", 16.0),
                           "HillBack": ("plaster", 16.0), "Roof": ("planks", 1.2)}, {"wood": ("planks", 2.0)})


# A lane behind the barn, between the hills, beyond the humvees' starts;
# turbines on the back hill; a fan on the barn roof.
ROADS = [
    ([[-26, 0, 92], [4, 0, 89], [30, 0, 93]], [("blue", 0)]),
    ([[30, 0, 97], [4, 0, 94], [-26, 0, 97]], [("yellow", 0)]),
]


def scenery_props():
    return [
        *scenery.roads_drawn(ROADS), scenery.traffic(ROOT, ROADS),
        scenery.turbine("TurbineA", [-40, 8, 178]), scenery.turbine("TurbineB", [-8, 10, 185], 176),
        scenery.turbine("TurbineC", [28, 9, 180], 184),
        scenery.roof_fan("BarnFan", [15, 5.6, 70]),
    ]


MAP = {"root": ROOT, "look": LOOK, "props": props, "low_walls": LOW_WALLS, "pillars": PILLARS,
       "open_firing": OPEN_FIRING, "wander": WANDER}

SPAWNS = [[-12, 0, 36], [-3, 0, 47], [6, 0, 42], [15, 0, 35], [-18, 0, 50], [11, 0, 51]]

# Level 4: five patrols among the crates and the barn posts; two waves of three.
LEVEL_4 = {
    "spawns": SPAWNS,
    "level_elements": [0, 0, 0, 0, 0],
    "waves": [[[-8, 0, 57], [4, 0, 59], [14, 0, 57]], [[-16, 0, 58], [-2, 0, 61], [9, 0, 62]]],
}
# Level 5: the same five, two waves of four.
LEVEL_5 = {
    "spawns": SPAWNS,
    "level_elements": [0, 0, 0, 0, 0],
    "waves": [[[-8, 0, 57], [4, 0, 59], [14, 0, 57], [-18, 0, 60]],
              [[-16, 0, 58], [-2, 0, 61], [9, 0, 62], [19, 0, 58]]],
}
# Level 10: seven patrols and four waves of three.
LEVEL_10 = {
    "spawns": SPAWNS + [[0, 0, 33], [19, 0, 47]],
    "level_elements": [0, 0, 0, 0, 0, 0, 0],
    "waves": [[[-8, 0, 57], [4, 0, 59], [14, 0, 57]], [[-16, 0, 58], [-2, 0, 61], [9, 0, 62]],
              [[-12, 0, 60], [1, 0, 58], [18, 0, 60]], [[-19, 0, 56], [-5, 0, 59], [12, 0, 60]]],
}

# The helicopter's loop for level 5: a slow circuit on the near side of the
# village; passing the front of it alerts the soldiers.
LEVEL_5.update(carrier="heli", loop=vehicles.ellipse_loop(3, 3.5))
# Level 10's humvee comes in by the back of the village and stops in the lane.
LEVEL_10.update(humvee_spawns=[[-30, 0, 78], [30, 0, 80]], humvee_ends=[[-6, 0, 26], [8, 0, 25]])

LEVELS = {4: LEVEL_4, 5: LEVEL_5, 10: LEVEL_10}
