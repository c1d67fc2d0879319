"""The Ruins map: a broken city at dusk under heavy fog, where the dead
walk. Shells of houses close the square at the sides and the back, rubble
heaps are the low cover and the stumps of a colonnade the pillars; a burnt
car and fallen beams give metal and wood to shoot into. Zombies come at the
player's post across the square; jumpers leap in onto the broken fountain.
Levels 15 and 20 play here.

The player hovers over the deck at the origin looking down +z."""

import json
import os

from range import obj, box, model
import scenery

ROOT = "RuinsEnv"
ASH = [0.36, 0.34, 0.31]
STONE = [0.5, 0.47, 0.43]
BRICK = [0.48, 0.3, 0.24]
SOOT = [0.16, 0.15, 0.14]
ZOMBIES = "templates/zombies"

LOOK = {
    "ambient": [0.32, 0.3, 0.36], "fog_color": [0.42, 0.36, 0.38], "fog_density": 0.013,
    "sky": {"name": "sky_dusk", "top": [0.12, 0.12, 0.24], "horizon": [0.72, 0.4, 0.32],
            "bottom": [0.25, 0.2, 0.2], "exposure": 0.8, "clouds": 0.5, "rotation": 200},
    "sun": {"rotation": [9, 160, 0], "color": [0.95, 0.55, 0.38], "intensity": 0.75, "shadow": 0.6},
}

WANDER = [[-16, 0, 30], [-8, 0, 38], [0, 0, 34], [7, 0, 44], [15, 0, 32], [20, 0, 42], [-20, 0, 44],
          [-6, 0, 50], [6, 0, 54], [16, 0, 52], [-12, 0, 56], [0, 0, 26]]

LOW_WALLS = [  # rubble heaps, waist high
    ("Rubble0", [-7, 0, 27], 8, "bunker"),
    ("Rubble1", [9, 0, 30], -15, "bunker"),
    ("Rubble2", [2, 0, 41], 4, "bunker"),
]
PILLARS = [  # the stumps of a colonnade
    ("Column0", [-14, 0, 36], "wall", [1.1, 3.2, 1.1], STONE),
    ("Column1", [13, 0, 39], "wall", [1.1, 2.4, 1.1], STONE),
    ("Column2", [-3, 0, 52], "wall", [1.1, 3.8, 1.1], STONE),
]
OPEN_FIRING = [[-3, 0, 32], [5, 0, 36], [-11, 0, 44], [11, 0, 47], [-18, 0, 31], [17, 0, 34], [-7, 0, 38],
               [8, 0, 25], [-20, 0, 38], [20, 0, 28]]

POST_HEIGHT = 2.0
POST_SIDE = 2.0
PLAYER_HEIGHT = POST_HEIGHT + 0.25

# Where the jumpers land: the rim of the broken fountain, in plain sight.
LANDING = [0, 0, 15]


def shell(name, position, heading, size, color):
    """A house with its roof gone and a hole where the front was."""
    w, h, d = size
    return obj(name, "wall", position, [0, heading, 0], components=[
        {"type": "MeshPart", "shape": "box", "size": [w, h, 0.4], "color": color, "center": [0, h / 2, d / 2]},
        box([w, h, 0.4], [0, h / 2, d / 2])], children=[
        obj("Left", "wall", [-w / 2, 0, 0], components=[
            {"type": "MeshPart", "shape": "box", "size": [0.4, h * 0.8, d], "color": color, "center": [0, h * 0.4, 0]},
            box([0.4, h * 0.8, d], [0, h * 0.4, 0])]),
        obj("Right", "wall", [w / 2, 0, 0], components=[
            {"type": "MeshPart", "shape": "box", "size": [0.4, h * 0.55, d], "color": color,
             "center": [0, h * 0.275, 0]},
            box([0.4, h * 0.55, d], [0, h * 0.275, 0])]),
        obj("FrontStub", "wall", [-w / 4, 0, -d / 2], components=[
            {"type": "MeshPart", "shape": "box", "size": [w / 2, h * 0.35, 0.4], "color": color,
             "center": [0, h * 0.175, 0]},
            box([w / 2, h * 0.35, 0.4], [0, h * 0.175, 0])]),
        obj("Soot", position=[0, h * 0.7, d / 2 - 0.22], components=[
            {"type": "MeshPart", "shape": "box", "size": [w * 0.6, h * 0.3, 0.05], "color": SOOT}]),
    ])


def props():
    return scenery.dress([
        obj("Ground", "sand", components=[
            {"type": "MeshPart", "shape": "plane", "size": [600, 1, 600], "color": ASH},
            box([90, 1, 100], center=[0, -0.5, 45])]),
        # The player's post: a deck on a solid heap of rubble, low enough that
        # a zombie at its foot can claw up at the player, and solid so it
        # stands in front of the heap, in sight, rather than under the deck.
        obj("Post", "wall", components=[
            {"type": "MeshPart", "shape": "box", "size": [POST_SIDE, POST_HEIGHT, POST_SIDE], "color": STONE,
             "center": [0, POST_HEIGHT / 2, 0]},
            box([POST_SIDE, POST_HEIGHT, POST_SIDE], [0, POST_HEIGHT / 2, 0])]),
        obj("Deck", "metal", [0, POST_HEIGHT + 0.1, 0], components=[
            {"type": "MeshPart", "shape": "box", "size": [POST_SIDE + 0.4, 0.2, POST_SIDE + 0.4],
             "color": [0.3, 0.32, 0.3]}, box([POST_SIDE + 0.4, 0.2, POST_SIDE + 0.4])]),
        shell("ShellWest", [-30, 0, 40], 90, [14, 7, 8], BRICK),
        shell("ShellEast", [30, 0, 46], -90, [12, 9, 8], STONE),
        shell("ShellBack", [-10, 0, 84], 0, [12, 8, 7], BRICK),
        shell("Tower", [15, 0, 86], 0, [7, 16, 7], STONE),
        obj("CarWreck", "metal", [-19, 0, 22], [0, 30, 0], components=[
            {"type": "MeshPart", "shape": "box", "size": [4.2, 1.1, 1.9], "color": [0.22, 0.18, 0.16],
             "center": [0, 0.55, 0]}, box([4.2, 1.1, 1.9], [0, 0.55, 0])], children=[
            obj("Cab", "metal", [0.3, 1.1, 0], components=[
                {"type": "MeshPart", "shape": "box", "size": [2.0, 0.7, 1.7], "color": [0.14, 0.12, 0.11]}])]),
        obj("Beam", "wood", [19, 0.3, 24], [0, -25, 8], components=[
            {"type": "MeshPart", "shape": "box", "size": [5, 0.4, 0.4], "color": [0.3, 0.2, 0.12]},
            box([5, 0.4, 0.4])]),
        obj("Fountain", "wall", [0, 0, 17], components=[
            {"type": "MeshPart", "shape": "cylinder", "size": [5, 0.6, 5], "color": STONE, "center": [0, 0.3, 0]}]),
        obj("Barrel", "explosion_barrel", [-15.5, 0, 37.4], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("DeadTreeA", "wood", [-36, 0, 62], components=[model("prop_tree")]),
        obj("DeadTreeB", "wood", [34, 0, 20], components=[model("prop_tree")]),
        obj("RockA", "sand", [24, 0, 60], components=[model("prop_rock")]),
        obj("JumpSpots", "for_jummping", children=[obj("Fountain", position=LANDING)]),
    ] + scenery_props(), {"Ground": ("dirt", 4.0), "Post": ("concrete", 2.0), "Fountain": ("concrete", 1.5)},
                        {"wall": ("brick", 2.5)})


# The dead city: nobody drives; a broken turbine still turns in the wind on
# the hill behind, slowly.
def scenery_props():
    return [
        scenery.turbine("OldTurbine", [-48, 0, 150], 170, rate=14.0),
        scenery.turbine("OldTurbineB", [40, 0, 170], 190, rate=-9.0),
    ]


# Where the wave manager puts the boss down at the start of a level: the far
# end of the square, facing the post.
BOSS_PLACES = [([2, 0, 74], 180)]

MAP = {"root": ROOT, "look": LOOK, "props": props, "low_walls": LOW_WALLS, "pillars": PILLARS,
       "open_firing": OPEN_FIRING, "wander": WANDER, "tower_places": BOSS_PLACES,
       "player_height": PLAYER_HEIGHT,
       # The player stands on the post's deck: no cabin round them.
       "own_stand": True}

SPAWNS = [[-12, 0, 34], [-4, 0, 45], [6, 0, 40], [15, 0, 36], [-18, 0, 48], [11, 0, 52], [0, 0, 58],
          [19, 0, 48]]

# The zombie templates the level set-up may place, as indexes of the
# scene's enemy list (after the three soldier kinds).
ZOMBIE_TEMPLATES = [f"{ZOMBIES}/zombie_regular", f"{ZOMBIES}/zombie_strong", f"{ZOMBIES}/zombie_jumper",
                    f"{ZOMBIES}/zombie_fat", f"{ZOMBIES}/zombie_acid_strong", f"{ZOMBIES}/zombie_spitter",
                    f"{ZOMBIES}/zombie_boss"]
FIRST = 3
REGULAR, STRONG, JUMPER, FAT, ACID, SPITTER, BOSS = range(FIRST, FIRST + len(ZOMBIE_TEMPLATES))

# Level 15: the first zombie night. Regular and strong zombies shamble in at
# once, two jumpers wait on the far side of the square and leap onto the
# fountain; three waves of four regular zombies follow.
LEVEL_15 = {
    "spawns": SPAWNS[:6],
    "level_elements": [REGULAR, STRONG, JUMPER, REGULAR, STRONG, JUMPER],
    "wave_template": f"{ZOMBIES}/zombie_regular",
    "waves": [[[-10, 0, 58], [-2, 0, 62], [7, 0, 60], [15, 0, 57]],
              [[-16, 0, 60], [-5, 0, 64], [4, 0, 63], [13, 0, 62]],
              [[-12, 0, 62], [0, 0, 60], [9, 0, 64], [18, 0, 59]]],
}
# Level 20: fat zombies and an acid brute push in with the shamblers from
# the far end of the square, a spitter holds a fallen wall and the boss lobs
# rocks from the back; four waves of five strong zombies follow.
FAR_SPAWNS = [[x, 0, z + 24] for x, _, z in SPAWNS]


def placed_zombie(template, name, position):
    """A zombie template put straight into the environment at a fixed place,
    its paths moved under the environment root."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "content", template + ".json"), encoding="utf-8") as f:
        z = json.load(f)
    old, new = z["name"], f"{ROOT}/{name}"

    def move(node):
        if isinstance(node, dict):
            return {k: move(v) for k, v in node.items()}
        if isinstance(node, list):
            return [move(v) for v in node]
        if isinstance(node, str) and (node == old or node.startswith(old + "/")):
            return new + node[len(old):]
        return node
    z = move(z)
    z["name"] = name
    z["transform"] = {"position": position, "rotation": [0, 180, 0]}
    return z


LEVEL_20 = {
    "spawns": FAR_SPAWNS,
    "level_elements": [FAT, REGULAR, ACID, STRONG, FAT, REGULAR],
    # The boss comes as the level's one "tower": put down on its place.
    "towers": 1,
    "tower_template": f"{ZOMBIES}/zombie_boss",
    # The spitter holds the top of a fallen wall, straight ahead of the post
    # and level with it.
    "extras": [obj("FallenWall", "wall", [-1, 0, 46], components=[
                   {"type": "MeshPart", "shape": "box", "size": [4, 3.6, 2.4], "color": BRICK, "center": [0, 1.8, 0]},
                   box([4, 3.6, 2.4], [0, 1.8, 0])]),
               placed_zombie(f"{ZOMBIES}/zombie_spitter", "Spitter", [-1, 3.6, 45.6])],
    "wave_template": f"{ZOMBIES}/zombie_strong",
    "waves": [[[-12, 0, 68], [-5, 0, 72], [2, 0, 70], [9, 0, 73], [16, 0, 68]],
              [[-16, 0, 71], [-8, 0, 74], [0, 0, 73], [7, 0, 72], [14, 0, 70]],
              [[-14, 0, 70], [-6, 0, 69], [3, 0, 74], [11, 0, 70], [18, 0, 72]],
              [[-10, 0, 74], [-2, 0, 70], [5, 0, 72], [12, 0, 74], [19, 0, 69]]],
}

LEVELS = {15: LEVEL_15, 20: LEVEL_20}
