"""Zombie bodies built from parts, one builder for every kind. The part names
match the clips of the zombie animator, so every kind shares one graph; the
part list doubles as the ragdoll. Sizes are in metres for a body 1.8 tall
before the kind's scale."""


def part(name, parent, shape, size, color, position, rotation=None):
    p = {"name": name, "parent": parent, "shape": shape, "size": [round(v, 3) for v in size],
         "color": color, "position": [round(v, 3) for v in position]}
    if rotation:
        p["rotation"] = rotation
    return p


# Each kind: overall scale, width of the trunk, skin, shirt, trousers, and
# the extras that make it read at a distance.
KINDS = {
    "regular": {"scale": 1.0, "girth": 1.0, "skin": [0.55, 0.62, 0.45], "shirt": [0.42, 0.34, 0.26],
                "legs": [0.25, 0.27, 0.32]},
    "strong": {"scale": 1.12, "girth": 1.25, "skin": [0.62, 0.5, 0.42], "shirt": [0.5, 0.12, 0.1],
               "legs": [0.2, 0.2, 0.22], "shoulders": 1.5},
    "fat": {"scale": 1.05, "girth": 1.8, "skin": [0.62, 0.66, 0.5], "shirt": [0.78, 0.76, 0.66],
            "legs": [0.3, 0.3, 0.36], "belly": True},
    "jumper": {"scale": 0.95, "girth": 0.8, "skin": [0.72, 0.74, 0.7], "shirt": [0.2, 0.22, 0.24],
               "legs": [0.16, 0.16, 0.18], "limbs": 1.2},
    "spitter": {"scale": 1.0, "girth": 1.1, "skin": [0.42, 0.55, 0.3], "shirt": [0.3, 0.36, 0.2],
                "legs": [0.22, 0.26, 0.2], "sacs": [0.55, 0.95, 0.2]},
    "boss": {"scale": 1.55, "girth": 1.5, "skin": [0.46, 0.4, 0.36], "shirt": [0.22, 0.16, 0.14],
             "legs": [0.16, 0.13, 0.12], "shoulders": 1.6},
}

EYES = [0.95, 0.85, 0.2]
MOUTH = [0.3, 0.05, 0.05]


def body(kind):
    k = KINDS[kind]
    s = k["scale"]
    g = k["girth"]
    limb = k.get("limbs", 1.0)
    sh = k.get("shoulders", 1.0)
    skin, shirt, legs = k["skin"], k["shirt"], k["legs"]

    def v(x, y, z):
        return [x * s, y * s, z * s]

    parts = [
        part("pelvis", "", "box", v(0.36 * g, 0.2, 0.22 * g), legs, v(0, 1.0, 0)),
        part("torso", "pelvis", "box", v(0.42 * g, 0.55, 0.26 * g), shirt, v(0, 0.38, 0)),
        part("head", "torso", "sphere", v(0.25, 0.25, 0.25), skin, v(0, 0.42, 0.02)),
        part("jaw", "head", "box", v(0.16, 0.06, 0.12), skin, v(0, -0.1, 0.06)),
        part("mouth", "head", "box", v(0.12, 0.03, 0.02), MOUTH, v(0, -0.06, 0.12)),
        part("eye_l", "head", "sphere", v(0.04, 0.04, 0.02), EYES, v(-0.05, 0.03, 0.115)),
        part("eye_r", "head", "sphere", v(0.04, 0.04, 0.02), EYES, v(0.05, 0.03, 0.115)),
    ]
    for side, x in (("l", -1), ("r", 1)):
        parts += [
            part(f"shoulder_{side}", "torso", "sphere", v(0.13 * sh, 0.13 * sh, 0.13 * sh), shirt,
                 v(x * 0.25 * g, 0.2, 0)),
            part(f"upper_arm_{side}", f"shoulder_{side}", "box", v(0.11, 0.3 * limb, 0.11), skin,
                 v(0, -0.16 * limb, 0)),
            part(f"elbow_{side}", f"upper_arm_{side}", "sphere", v(0.1, 0.1, 0.1), skin, v(0, -0.16 * limb, 0)),
            part(f"forearm_{side}", f"elbow_{side}", "box", v(0.1, 0.28 * limb, 0.1), skin, v(0, -0.14 * limb, 0)),
            part(f"hand_{side}", f"forearm_{side}", "sphere", v(0.1, 0.12, 0.08), skin, v(0, -0.17 * limb, 0)),
            part(f"hip_{side}", "pelvis", "sphere", v(0.15, 0.15, 0.15), legs, v(x * 0.1 * g, -0.1, 0)),
            part(f"thigh_{side}", f"hip_{side}", "box", v(0.15, 0.42, 0.17), legs, v(0, -0.22, 0)),
            part(f"knee_{side}", f"thigh_{side}", "sphere", v(0.13, 0.13, 0.13), legs, v(0, -0.22, 0)),
            part(f"shin_{side}", f"knee_{side}", "box", v(0.13, 0.42, 0.15), skin if kind == "boss" else legs,
                 v(0, -0.23, 0)),
        ]
    # Torn shirt: a rag hanging off the back.
    parts.append(part("rag", "torso", "box", v(0.3 * g, 0.22, 0.02), shirt, v(0.05, -0.3, -0.14 * g), [8, 0, 12]))
    if k.get("belly"):
        parts.append(part("belly", "torso", "sphere", v(0.55 * g * 0.62, 0.5, 0.5 * g * 0.5), shirt,
                          v(0, -0.12, 0.1 * g)))
    if k.get("sacs"):
        for i, (x, y) in enumerate(((-0.12, 0.08), (0.1, -0.05), (0.02, 0.16))):
            parts.append(part(f"sac{i}", "torso", "sphere", v(0.14, 0.14, 0.1), k["sacs"], v(x, y, 0.14 * g)))
    if kind == "boss":
        parts.append(part("spine_spike", "torso", "box", v(0.06, 0.4, 0.06), [0.8, 0.78, 0.7],
                          v(0, 0.15, -0.16 * g), [-30, 0, 0]))
    return {"parts": parts}


# Where the hit colliders, the fire point and the health bar sit on a kind.
def rig_points(kind):
    k = KINDS[kind]
    s = k["scale"]
    g = k["girth"]
    return {"head": [0, round(1.82 * s, 3), round(0.02 * s, 3)], "head_radius": round(0.17 * s, 3),
            "body": [0, round(1.05 * s, 3), 0], "body_radius": round(0.25 * s * max(1.0, g * 0.8), 3),
            "body_height": round(1.4 * s, 3), "fire": [0.0, round(1.7 * s, 3), round(0.35 * s, 3)],
            "bar": [0, round(2.3 * s, 3), 0]}


def fx_models():
    acid = [0.45, 0.95, 0.15]
    return {
        "fx_acid": {"parts": [
            part("puddle", "", "cylinder", [1.1, 0.04, 1.1], [0.35, 0.8, 0.1], [0, 0.02, 0]),
            part("blob0", "puddle", "sphere", [0.35, 0.25, 0.35], acid, [0.15, 0.1, 0.05]),
            part("blob1", "puddle", "sphere", [0.22, 0.18, 0.22], acid, [-0.25, 0.08, -0.1]),
            part("bubble", "puddle", "sphere", [0.12, 0.12, 0.12], [0.75, 1.0, 0.4], [0.0, 0.25, -0.2]),
        ]},
        "fx_zombie_spit": {"parts": [
            part("glob", "", "sphere", [0.16, 0.16, 0.22], acid, [0, 0, 0]),
        ]},
        "fx_rock": {"parts": [
            part("rock", "", "sphere", [0.8, 0.65, 0.7], [0.4, 0.37, 0.33], [0, 0, 0], [10, 30, 0]),
            part("chunk", "rock", "box", [0.45, 0.4, 0.5], [0.33, 0.3, 0.27], [0.2, 0.15, 0.1], [20, 40, 10]),
        ]},
    }
