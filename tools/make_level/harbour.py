"""The Harbour map: a quay on grey water under an overcast sky. The player
hovers over a piling off the quay; the soldiers hold the wood quay among
metal containers lying low (blockers), by the lamp posts (pillars). Levels 6
and 7 play here."""

from range import obj, box, model
import scenery
import vehicles

ROOT = "HarbourEnv"
WATER = [0.14, 0.27, 0.33]
PLANKS = [0.45, 0.36, 0.26]
RUST = [0.55, 0.25, 0.16]
BLUE = [0.18, 0.3, 0.45]

LOOK = {
    "ambient": [0.5, 0.52, 0.55], "fog_color": [0.62, 0.66, 0.7], "fog_density": 0.007,
    "sky": {"name": "sky_overcast", "top": [0.5, 0.54, 0.58], "horizon": [0.7, 0.72, 0.74],
            "bottom": [0.3, 0.34, 0.36], "exposure": 0.9, "clouds": 0.85},
    "sun": {"rotation": [60, 20, 0], "color": [0.85, 0.88, 0.92], "intensity": 0.75, "shadow": 0.35},
}

WANDER = [[-18, 0, 34], [-10, 0, 38], [-3, 0, 33], [4, 0, 40], [12, 0, 35], [19, 0, 41], [-15, 0, 50],
          [-6, 0, 54], [6, 0, 52], [16, 0, 55], [0, 0, 46], [-20, 0, 44]]

LOW_WALLS = [
    ("Container0", [-7, 0, 31], 0, "container"),
    ("Container1", [8, 0, 33], 8, "container"),
    ("Container2", [-2, 0, 44], -6, "container"),
]
# Pillars: the iron lamp posts of the quay. A container stood on end would
# hide a soldier whole, and a soldier waiting behind a pillar must show.
PILLARS = [
    ("Lamp0", [-15, 0, 41], "metal", [1.2, 4.0, 1.2], [0.3, 0.32, 0.3]),
    ("Lamp1", [14, 0, 45], "metal", [1.2, 4.0, 1.2], [0.3, 0.32, 0.3]),
    ("Lamp2", [4, 0, 57], "metal", [1.2, 4.0, 1.2], [0.3, 0.32, 0.3]),
]
OPEN_FIRING = [[-4, 0, 36], [3, 0, 37], [-11, 0, 47], [10, 0, 49], [-19, 0, 30], [19, 0, 32]]


def props():
    return scenery.dress([
        obj("Sea", "water", [0, -1.2, 0], components=[
            {"type": "MeshPart", "shape": "plane", "size": [800, 1, 800], "color": WATER},
            box([200, 1, 200], center=[0, -0.5, 40])]),
        # The quay starts 24 m out; a shot that falls short splashes.
        obj("Quay", "wood", [0, 0, 46], components=[
            {"type": "MeshPart", "shape": "box", "size": [60, 1.2, 44], "color": PLANKS, "center": [0, -0.6, 0]},
            box([60, 1.2, 44], center=[0, -0.6, 0])]),
        obj("Deck", "metal", [0, 3.75, 0], components=[model("range_deck"), box([4, 0.25, 4])]),
        obj("Piling", "wood", [0, -1.2, 0], components=[
            {"type": "MeshPart", "shape": "cylinder", "size": [1.0, 4.9, 1.0], "color": PLANKS, "center": [0, 2.45, 0]}]),
        obj("PierWest", "wood", [-34, -0.3, 30], components=[
            {"type": "MeshPart", "shape": "box", "size": [4, 0.4, 30], "color": PLANKS},
            box([4, 0.4, 30])]),
        obj("Warehouse", "metal", [-14, 0, 74], components=[
            {"type": "MeshPart", "shape": "box", "size": [22, 8, 10], "color": [0.5, 0.52, 0.5], "center": [0, 4, 0]},
            box([22, 8, 10], [0, 4, 0])]),
        obj("Crane", "metal", [18, 0, 72], components=[
            {"type": "MeshPart", "shape": "box", "size": [1.5, 18, 1.5], "color": [0.85, 0.62, 0.12], "center": [0, 9, 0]},
            box([1.5, 18, 1.5], [0, 9, 0])], children=[
            obj("Jib", "metal", [0, 17.5, -8], components=[
                {"type": "MeshPart", "shape": "box", "size": [1.0, 1.0, 20], "color": [0.85, 0.62, 0.12]}])]),
        obj("Ship", "metal", [48, -1.2, 40], [0, 5, 0], components=[
            {"type": "MeshPart", "shape": "box", "size": [12, 7, 60], "color": [0.25, 0.27, 0.3], "center": [0, 3.5, 0]}]),
        obj("StackFar", "metal", [25, 0, 60], components=[
            {"type": "MeshPart", "shape": "box", "size": [2.4, 5.2, 6], "color": [0.3, 0.45, 0.3], "center": [0, 2.6, 0]},
            box([2.4, 5.2, 6], [0, 2.6, 0])]),
        obj("Barrel", "explosion_barrel", [-10.1, 0, 32], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Barrel2", "explosion_barrel", [11, 0, 50], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Crates", "wood", [-22, 0, 58], [0, 20, 0], components=[
            {"type": "ModelInstance", "model": "models/prop_crate"}, box([1, 1, 1], [0, 0.5, 0])]),
    ] + scenery_props(), {"Quay": ("planks", 3.0), "PierWest": ("planks", 3.0), "Piling": ("planks", 2.0)},
                          {"metal": ("metal", 2.0)})


# The coast road on its causeway behind the warehouse and the crane; a wind
# farm out at sea; the radar on the ship's bridge.
ROADS = [
    ([[-70, 0, 86], [0, 0, 86], [70, 0, 86]], [("white", 0)]),
    ([[70, 0, 90], [0, 0, 90], [-70, 0, 90]], [("red", 0)]),
]


def scenery_props():
    return [
        obj("Causeway", position=[0, -0.65, 88], components=[
            {"type": "MeshPart", "shape": "box", "size": [150, 1.2, 12], "color": [0.46, 0.44, 0.4],
             "cast_shadows": False, "texture": "textures/concrete"}]),
        *scenery.roads_drawn(ROADS), scenery.traffic(ROOT, ROADS),
        scenery.turbine("TurbineA", [-95, -1.2, 170]), scenery.turbine("TurbineB", [-60, -1.2, 195], 175),
        scenery.turbine("TurbineC", [-25, -1.2, 215], 178), scenery.turbine("TurbineD", [70, -1.2, 200], 186),
        scenery.radar("Radar", [48, 5.8, 58], step=1.2),
    ]


MAP = {"root": ROOT, "look": LOOK, "props": props, "low_walls": LOW_WALLS, "pillars": PILLARS,
       "open_firing": OPEN_FIRING, "wander": WANDER, "container_color": RUST}

SPAWNS = [[-12, 0, 35], [-4, 0, 48], [5, 0, 43], [15, 0, 37], [-18, 0, 47], [10, 0, 54], [0, 0, 38]]

# Level 6: six soldiers on the quay, two waves of four.
LEVEL_6 = {
    "spawns": SPAWNS,
    "level_elements": [0, 0, 0, 0, 0, 0],
    "waves": [[[-10, 0, 60], [0, 0, 62], [10, 0, 61], [-18, 0, 58]],
              [[-14, 0, 63], [-4, 0, 64], [6, 0, 63], [16, 0, 62]]],
}
# Level 7: six soldiers, three waves of three.
LEVEL_7 = {
    "spawns": SPAWNS,
    "level_elements": [0, 0, 0, 0, 0, 0],
    "waves": [[[-10, 0, 60], [0, 0, 62], [10, 0, 61]], [[-18, 0, 58], [-4, 0, 64], [16, 0, 62]],
              [[-14, 0, 63], [6, 0, 63], [19, 0, 57]]],
}

# The patrol boat's loop off the quay, for levels 6 and 7: across the front
# of the quay and back round the piling; the run along the quay alerts.
BOAT_LOOP = vehicles.ellipse_loop(0, 3.5)
LEVEL_6.update(carrier="boat", loop=BOAT_LOOP)
# Level 7's humvee drives down the quay from the warehouse end.
LEVEL_7.update(carrier="boat", loop=BOAT_LOOP,
               humvee_spawns=[[-24, 0, 64], [24, 0, 64]], humvee_ends=[[-10, 0, 30], [12, 0, 30]])

LEVELS = {6: LEVEL_6, 7: LEVEL_7}
