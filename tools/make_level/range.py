"""Models and templates of the firing range: the ground, surfaces of every
tag the bullets tell apart, the player's hover deck, and the target figures."""

SAND = [0.76, 0.66, 0.46]
WOODC = [0.5, 0.34, 0.18]
METAL = [0.45, 0.48, 0.5]
CONCRETE = [0.62, 0.6, 0.56]


def part(name, parent, shape, size, color, position, rotation=None, texture=None, texture_scale=2.0):
    p = {"name": name, "parent": parent, "shape": shape, "size": size, "color": color, "position": position}
    if rotation:
        p["rotation"] = rotation
    if texture:
        p["texture"] = f"textures/{texture}"
        p["texture_scale"] = texture_scale
    return p


def target_model():
    # A plywood dummy on a stand: shot at, it shows where the head and body
    # colliders sit.
    skin = [0.62, 0.52, 0.38]
    cloth = [0.34, 0.38, 0.24]
    return {"parts": [
        part("stand", "", "box", [0.7, 0.08, 0.4], WOODC, [0, 0.04, 0]),
        part("legs", "stand", "box", [0.34, 0.8, 0.16], cloth, [0, 0.44, 0]),
        part("torso", "stand", "box", [0.5, 0.68, 0.26], cloth, [0, 1.18, 0]),
        part("arm_l", "torso", "box", [0.12, 0.6, 0.14], cloth, [-0.32, -0.02, 0], [0, 0, 6]),
        part("arm_r", "torso", "box", [0.12, 0.6, 0.14], cloth, [0.32, -0.02, 0], [0, 0, -6]),
        part("neck", "torso", "cylinder", [0.1, 0.1, 0.1], skin, [0, 0.38, 0]),
        part("head", "torso", "sphere", [0.26, 0.26, 0.26], skin, [0, 0.54, 0]),
        part("helmet", "head", "sphere", [0.29, 0.16, 0.29], [0.25, 0.28, 0.18], [0, 0.07, 0]),
        part("ring", "torso", "cylinder", [0.22, 0.02, 0.22], [0.8, 0.1, 0.08], [0, 0.05, -0.14], [90, 0, 0]),
    ]}


def tower_model():
    legs = []
    for i, (x, z) in enumerate(((-1.3, -1.3), (1.3, -1.3), (-1.3, 1.3), (1.3, 1.3))):
        legs.append(part(f"leg{i}", "deck", "box", [0.25, 4.3, 0.25], WOODC, [x, -2.25, z]))
    return {"parts": [part("deck", "", "box", [3.2, 0.2, 3.2], WOODC, [0, 4.4, 0])] + legs + [
        part("rail_back", "deck", "box", [3.2, 0.9, 0.1], WOODC, [0, 0.55, 1.55]),
        part("rail_l", "deck", "box", [0.1, 0.9, 3.2], WOODC, [-1.55, 0.55, 0]),
        part("rail_r", "deck", "box", [0.1, 0.9, 3.2], WOODC, [1.55, 0.55, 0]),
    ]}


def shed_model():
    return {"parts": [
        part("walls", "", "box", [6, 3, 4], METAL, [0, 1.5, 0], texture="metal", texture_scale=1.5),
        part("roof", "walls", "box", [6.6, 0.15, 4.6], [0.36, 0.38, 0.4], [0, 1.6, 0], [0, 0, 4]),
        part("door", "walls", "box", [1.4, 2.2, 0.05], [0.3, 0.32, 0.33], [0.8, -0.4, -2.01]),
        part("stripe", "walls", "box", [6.02, 0.3, 4.02], [0.7, 0.55, 0.1], [0, 0.7, 0]),
    ]}


def deck_model():
    return {"parts": [
        part("floor", "", "box", [4, 0.25, 4], [0.3, 0.32, 0.3], [0, 0, 0], texture="metal", texture_scale=1.0),
        part("skid_l", "floor", "box", [0.2, 0.2, 4.6], [0.15, 0.15, 0.15], [-1.6, -0.35, 0]),
        part("skid_r", "floor", "box", [0.2, 0.2, 4.6], [0.15, 0.15, 0.15], [1.6, -0.35, 0]),
        part("rail", "floor", "box", [4, 0.08, 0.08], [0.2, 0.2, 0.2], [0, 0.85, 1.9]),
        part("post_l", "floor", "box", [0.08, 0.85, 0.08], [0.2, 0.2, 0.2], [-1.9, 0.45, 1.9]),
        part("post_r", "floor", "box", [0.08, 0.85, 0.08], [0.2, 0.2, 0.2], [1.9, 0.45, 1.9]),
    ]}


def wall_model(length, height, color, texture):
    return {"parts": [part("wall", "", "box", [length, height, 0.5], color, [0, height / 2, 0], texture=texture)]}


MODELS = {
    "range_target": target_model,
    "range_tower": tower_model,
    "range_shed": shed_model,
    "range_deck": deck_model,
    "range_wall_wood": lambda: wall_model(8, 2.5, WOODC, "planks"),
    "range_wall_concrete": lambda: wall_model(12, 3, CONCRETE, "concrete"),
}


def obj(name, tag=None, position=None, rotation=None, components=None, children=None, layer=None, active=None,
        scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    tr = {}
    if position is not None:
        tr["position"] = position
    if rotation is not None:
        tr["rotation"] = rotation
    if scale is not None:
        tr["scale"] = scale
    if tr:
        o["transform"] = tr
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": size}
    if center:
        c["center"] = center
    if trigger:
        c["is_trigger"] = True
    return c


def model(path):
    return {"type": "ModelInstance", "model": f"models/{path}"}


def range_env():
    """The level's environment: placed by the level set-up at its placement."""
    kids = [
        obj("Ground", "sand", components=[
            {"type": "MeshPart", "shape": "plane", "size": [600, 1, 600], "color": SAND, "texture": "textures/sand",
             "texture_scale": 4.0},
            box([600, 1, 600], center=[0, -0.5, 0])]),
        # Dunes at the sides keep the eye on the lanes.
        obj("DuneLeft", "sand", [-70, -2, 120], [0, 10, 0], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [90, 14, 160], "color": [0.72, 0.62, 0.42]},
            box([70, 8, 130], center=[0, 2, 0])]),
        obj("DuneRight", "sand", [75, -3, 150], [0, -8, 0], components=[
            {"type": "MeshPart", "shape": "sphere", "size": [100, 18, 180], "color": [0.7, 0.6, 0.4]},
            box([80, 10, 150], center=[0, 3, 0])]),
        obj("Deck", "metal", [0, 3.75, 0], components=[model("range_deck"), box([4, 0.25, 4])]),
        obj("Pool", "water", [14, 0.05, 45], components=[
            {"type": "MeshPart", "shape": "box", "size": [16, 0.1, 12], "color": [0.16, 0.36, 0.5]},
            box([16, 0.1, 12])]),
        obj("Shed", "metal", [-16, 0, 62], [0, 20, 0], components=[model("range_shed"), box([6, 3, 4], [0, 1.5, 0])]),
        obj("WoodWall", "wood", [9, 0, 80], [0, -10, 0], components=[model("range_wall_wood"),
                                                                   box([8, 2.5, 0.5], [0, 1.25, 0])]),
        obj("Backstop", "wall", [0, 0, 150], components=[model("range_wall_concrete"), box([12, 3, 0.5], [0, 1.5, 0])]),
        obj("Sandbags", "blocker", [-5, 0, 28], components=[
            {"type": "ModelInstance", "model": "models/prop_sandbags"}, box([3.2, 0.9, 0.9], [0, 0.45, 0])]),
        obj("SandbagsFar", "blocker", [6, 0, 58], [0, 25, 0], components=[
            {"type": "ModelInstance", "model": "models/prop_sandbags"}, box([3.2, 0.9, 0.9], [0, 0.45, 0])]),
        obj("Barrel", "explosion_barrel", [-8.5, 0, 46], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Barrel2", "explosion_barrel", [3.4, 0, 37], components=[
            {"type": "ModelInstance", "model": "models/prop_barrel"}, box([0.6, 0.9, 0.6], [0, 0.45, 0])]),
        obj("Crates", "wood", [11, 0, 33], [0, 30, 0], components=[
            {"type": "ModelInstance", "model": "models/prop_crate"}, box([1, 1, 1], [0, 0.5, 0])]),
        obj("Tower", "wood", [0, 0, 35], components=[model("range_tower"), box([3.2, 0.2, 3.2], [0, 4.4, 0])]),
        obj("RockA", "sand", [-22, 0, 95], components=[{"type": "ModelInstance", "model": "models/prop_rock"}]),
        obj("TreeA", "wood", [24, 0, 100], components=[{"type": "ModelInstance", "model": "models/prop_tree"}]),
        obj("TreeB", "wood", [-30, 0, 40], components=[{"type": "ModelInstance", "model": "models/prop_tree"}]),
    ]
    return obj("RangeEnv", "env", components=[], children=kids)


# Target figures: each is a root object of its own (a head hit counts on the
# root of what was hit, so they must not sit under the environment).
TARGETS = [
    # name, position, heading
    ("Target_A", [0, 4.5, 35], 180),
    ("Target_B", [-9, 0, 52], 170),
    ("Target_C", [12, 0, 75], 190),
    ("Target_D", [-3, 0, 110], 180),
]


def target(name, position, heading, extra_components=()):
    return obj(name, "enemy_soldier", position, [0, heading, 0], components=[model("range_target"), *extra_components],
               children=[
                   obj("Body", "body", components=[box([0.62, 1.5, 0.3], [0, 0.8, 0])]),
                   obj("Head", "head", [0, 1.72, 0], components=[{"type": "SphereCollider", "radius": 0.15}]),
               ])
