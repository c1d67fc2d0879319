"""The vehicles: the enemy helicopter with its gunners and wreck, the humvee
with its mounted gun and burnt-out wreck, the strike aircraft, the bodies
of the player's carriers (helicopter cabin, boat), and the pieces a level
environment adds for them: waypoint loops with their records, spawn and
end points.

Vehicle templates live in content/templates/vehicles; the carrier bodies
and loops go inline into the level environments."""

from range import obj, box, model, part

PLAYER_LAYER = 8
OLIVE = [0.29, 0.33, 0.22]
OLIVE_DARK = [0.22, 0.25, 0.17]
GLASS = [0.16, 0.22, 0.27]
STEEL = [0.2, 0.21, 0.22]
TAN = [0.62, 0.55, 0.4]
TAN_DARK = [0.5, 0.44, 0.32]
CHAR = [0.1, 0.09, 0.08]
ASH = [0.24, 0.22, 0.2]
TYRE = [0.1, 0.1, 0.1]
GREY_JET = [0.45, 0.48, 0.52]
HULL = [0.85, 0.86, 0.84]
HULL_STRIPE = [0.6, 0.12, 0.1]

ROTOR_CLIPS = "animators/heli_rotor.clips"


def sound(clip, volume, loop=False):
    """A sound source with the enforcer that keeps it to the player's sound
    setting."""
    src = {"type": "AudioSource", "clip": clip, "volume": volume}
    if loop:
        src["loop"] = True
    return [src, {"type": "AudioPause1", "isMusic": False}]


# ---------------------------------------------------------------- models

def facing_back(model):
    """The same model turned to look down -z: a helicopter comes in from the
    far side of the field with identity rotation and must face the player."""
    for p in model["parts"]:
        p["position"] = [-p["position"][0], p["position"][1], -p["position"][2]]
    return model


def enemy_heli_model():
    """An attack helicopter, nose along -z (towards the player when it comes
    in unturned), skids on the ground at y 0. The side doors stand open for
    the gunners."""
    return facing_back({"parts": [
        part("body", "", "box", [2.4, 2.0, 5.6], OLIVE, [0, 1.6, 0]),
        part("nose", "body", "sphere", [2.3, 1.9, 2.6], OLIVE, [0, -0.1, 2.8]),
        part("canopy", "body", "box", [1.9, 0.8, 1.4], GLASS, [0, 0.45, 2.6], [-18, 0, 0]),
        part("door_l", "body", "box", [0.04, 1.3, 1.8], [0.06, 0.06, 0.05], [-1.21, -0.1, 0.2]),
        part("door_r", "body", "box", [0.04, 1.3, 1.8], [0.06, 0.06, 0.05], [1.21, -0.1, 0.2]),
        part("boom", "body", "box", [0.5, 0.5, 5.4], OLIVE_DARK, [0, 0.4, -5.2]),
        part("fin", "boom", "box", [0.12, 1.6, 0.9], OLIVE_DARK, [0, 0.7, -2.4]),
        part("tail_rotor", "fin", "box", [0.06, 1.5, 0.18], STEEL, [0.15, 0.2, 0]),
        part("mast", "body", "cylinder", [0.35, 0.6, 0.35], STEEL, [0, 1.25, 0.2]),
        part("rotor", "mast", "box", [11.0, 0.06, 0.35], STEEL, [0, 0.35, 0]),
        part("rotor_b", "rotor", "box", [0.35, 0.06, 11.0], STEEL, [0, 0, 0]),
        part("skid_l", "body", "box", [0.12, 0.12, 4.6], STEEL, [-1.1, -1.55, 0.2]),
        part("skid_r", "body", "box", [0.12, 0.12, 4.6], STEEL, [1.1, -1.55, 0.2]),
        part("strut_l", "skid_l", "box", [0.1, 0.6, 0.1], STEEL, [0, 0.3, 0]),
        part("strut_r", "skid_r", "box", [0.1, 0.6, 0.1], STEEL, [0, 0.3, 0]),
        part("pod_l", "body", "cylinder", [0.35, 1.6, 0.35], STEEL, [-1.6, -0.4, 0.6], [90, 0, 0]),
        part("pod_r", "body", "cylinder", [0.35, 1.6, 0.35], STEEL, [1.6, -0.4, 0.6], [90, 0, 0]),
    ], "wrecked": "models/enemy_heli_wreck"})


def enemy_heli_wreck_model():
    """The same airframe burnt out: black, the boom broken, the blades snapped
    to stubs. The stubs keep the names of the rotors, so the spin the
    helicopter's animation goes on playing as it falls still finds them."""
    return facing_back({"parts": [
        part("body", "", "box", [2.4, 1.8, 5.4], CHAR, [0, 1.3, 0], [0, 0, 12]),
        part("nose", "body", "sphere", [2.2, 1.7, 2.3], ASH, [0, -0.1, 2.6]),
        part("boom", "body", "box", [0.5, 0.5, 3.0], CHAR, [0.3, 0.0, -4.0], [8, 18, 0]),
        part("mast", "body", "cylinder", [0.35, 0.5, 0.35], ASH, [0, 1.1, 0.2]),
        part("rotor", "mast", "box", [2.2, 0.06, 0.3], ASH, [0.4, 0.3, 0], [0, 30, -10]),
        part("tail_rotor", "boom", "box", [0.06, 0.6, 0.14], ASH, [0.2, 0.2, -1.4], [0, 0, 20]),
        part("smoke", "body", "sphere", [2.2, 2.6, 2.2], [0.18, 0.18, 0.18], [0, 2.2, -0.5]),
        part("fire", "body", "sphere", [1.2, 1.0, 1.2], [0.95, 0.45, 0.1], [0, 0.9, 0.4]),
    ]})


def humvee_model():
    """A tan humvee, nose along +z, with the gun ring on the roof."""
    return {"parts": [
        part("chassis", "", "box", [2.2, 0.7, 4.6], TAN, [0, 0.95, 0]),
        part("bonnet", "chassis", "box", [2.1, 0.35, 1.6], TAN, [0, 0.5, 1.4], [-4, 0, 0]),
        part("cabin", "chassis", "box", [2.1, 0.9, 2.2], TAN_DARK, [0, 0.8, -0.5]),
        part("windscreen", "cabin", "box", [1.9, 0.5, 0.05], GLASS, [0, 0.1, 1.11]),
        part("ring", "cabin", "cylinder", [1.1, 0.25, 1.1], STEEL, [0, 0.55, -0.2]),
        part("wheel_fl", "", "cylinder", [1.0, 0.4, 1.0], TYRE, [-1.1, 0.5, 1.5], [0, 0, 90]),
        part("wheel_fr", "", "cylinder", [1.0, 0.4, 1.0], TYRE, [1.1, 0.5, 1.5], [0, 0, 90]),
        part("wheel_rl", "", "cylinder", [1.0, 0.4, 1.0], TYRE, [-1.1, 0.5, -1.5], [0, 0, 90]),
        part("wheel_rr", "", "cylinder", [1.0, 0.4, 1.0], TYRE, [1.1, 0.5, -1.5], [0, 0, 90]),
        part("grille", "chassis", "box", [1.6, 0.4, 0.05], STEEL, [0, 0.05, 2.31]),
    ]}


def humvee_wreck_model():
    return {"parts": [
        part("chassis", "", "box", [2.2, 0.6, 4.6], CHAR, [0, 0.7, 0], [3, 0, -4]),
        part("cabin", "chassis", "box", [2.1, 0.7, 2.2], ASH, [0, 0.6, -0.5], [0, 0, 6]),
        part("wheel_fl", "", "cylinder", [0.9, 0.35, 0.9], CHAR, [-1.1, 0.35, 1.5], [0, 0, 90]),
        part("wheel_rr", "", "cylinder", [0.9, 0.35, 0.9], CHAR, [1.1, 0.35, -1.5], [0, 0, 90]),
        part("smoke", "chassis", "sphere", [1.8, 2.4, 1.8], [0.16, 0.16, 0.16], [0, 1.8, 0]),
        part("fire", "chassis", "sphere", [1.0, 0.8, 1.0], [0.95, 0.45, 0.1], [0.3, 0.7, 0.8]),
    ]}


def door_gun_model():
    return {"parts": [
        part("base", "", "cylinder", [0.25, 0.3, 0.25], STEEL, [0, 0.15, 0]),
        part("breech", "base", "box", [0.22, 0.22, 0.6], STEEL, [0, 0.25, 0.1]),
        part("barrel", "breech", "cylinder", [0.08, 1.0, 0.08], STEEL, [0, 0, 0.75], [90, 0, 0]),
    ]}


def strike_jet_model():
    """The strike aircraft, nose along +z."""
    return {"parts": [
        part("fuselage", "", "capsule", [1.3, 11.0, 1.3], GREY_JET, [0, 0, 0], [90, 0, 0]),
        part("canopy", "", "sphere", [0.8, 0.6, 2.0], GLASS, [0, 0.6, 2.6]),
        part("wing_l", "", "box", [5.5, 0.12, 2.6], GREY_JET, [-3.2, 0, -0.6], [0, -12, 0]),
        part("wing_r", "", "box", [5.5, 0.12, 2.6], GREY_JET, [3.2, 0, -0.6], [0, 12, 0]),
        part("tail_l", "", "box", [2.2, 0.1, 1.2], GREY_JET, [-1.3, 0, -4.8]),
        part("tail_r", "", "box", [2.2, 0.1, 1.2], GREY_JET, [1.3, 0, -4.8]),
        part("fin", "", "box", [0.12, 1.8, 1.6], GREY_JET, [0, 1.0, -4.6]),
        part("burner", "", "sphere", [0.9, 0.9, 1.2], [1.0, 0.6, 0.2], [0, 0, -5.7]),
    ]}


def carrier_heli_model():
    """The player's helicopter as seen from its door: the floor under the
    player's feet, the door sill and the skids below. Nothing rises into
    the view."""
    return {"parts": [
        part("floor", "", "box", [3.2, 0.15, 3.6], [0.22, 0.24, 0.22], [0, 0, 0]),
        part("sill", "floor", "box", [3.2, 0.25, 0.12], OLIVE_DARK, [0, 0.12, 1.78]),
        part("side_l", "floor", "box", [0.12, 0.35, 3.6], OLIVE, [-1.6, 0.17, 0]),
        part("side_r", "floor", "box", [0.12, 0.35, 3.6], OLIVE, [1.6, 0.17, 0]),
        part("belly", "floor", "box", [2.8, 0.6, 3.2], OLIVE, [0, -0.4, 0]),
        part("skid_l", "floor", "box", [0.12, 0.12, 4.4], STEEL, [-1.4, -0.95, 0.3]),
        part("skid_r", "floor", "box", [0.12, 0.12, 4.4], STEEL, [1.4, -0.95, 0.3]),
        part("strut_l", "skid_l", "box", [0.1, 0.5, 0.1], STEEL, [0, 0.3, 1.0]),
        part("strut_r", "skid_r", "box", [0.1, 0.5, 0.1], STEEL, [0, 0.3, 1.0]),
    ]}


def carrier_boat_model():
    """The player's patrol boat, seen from its bridge wing: the deck under
    the player's feet high over the water, the hull below and ahead."""
    return {"parts": [
        part("deck", "", "box", [3.0, 0.15, 7.0], [0.4, 0.38, 0.34], [0, 0, 0.8]),
        part("hull", "deck", "box", [3.6, 5.0, 9.0], HULL, [0, -2.55, 0.4]),
        part("stripe", "hull", "box", [3.62, 0.3, 9.02], HULL_STRIPE, [0, 1.6, 0]),
        part("bow", "hull", "box", [2.6, 5.0, 2.6], HULL, [0, 0, 4.5], [0, 45, 0]),
        part("gunwale_l", "deck", "box", [0.12, 0.6, 7.0], HULL, [-1.55, 0.3, 0]),
        part("gunwale_r", "deck", "box", [0.12, 0.6, 7.0], HULL, [1.55, 0.3, 0]),
        part("console", "deck", "box", [1.2, 1.0, 0.8], STEEL, [0, 0.5, -1.6]),
    ]}


MODELS = {
    "enemy_heli": enemy_heli_model, "enemy_heli_wreck": enemy_heli_wreck_model,
    "humvee": humvee_model, "humvee_wreck": humvee_wreck_model, "door_gun": door_gun_model,
    "strike_jet": strike_jet_model, "carrier_heli": carrier_heli_model, "carrier_boat": carrier_boat_model,
}


def rotor_clips():
    # A third of a turn a tenth of a second: the blades read as spinning.
    turn = [[0, [0, 0, 0]], [0.1, [0, 120, 0]], [0.2, [0, 240, 0]], [0.3, [0, 360, 0]]]
    return {"clips": {"spin": {"length": 0.3, "loop": True, "parts": {
        "rotor": {"rotation": turn}, "tail_rotor": {"rotation": [[t, [r[1], 0, 0]] for t, r in turn]}}}}}


# ---------------------------------------------------------------- templates

def gunner(name, root, position, heading, group):
    """A soldier riding the helicopter at its door: it stands and fires in
    place (the old soldier with its own clips), and dies with the
    helicopter's final hit."""
    me = f"{root}/{name}"
    hit_body = {"type": "Rigidbody", "is_kinematic": True, "use_gravity": False, "ignore_group": group}
    return obj(name, "enemy_soldier", position, [0, heading, 0], components=[
        model("demo_soldier"),
        {"type": "Animation", "clips": "animators/soldier.clips", "clip": "idle"},
        {"type": "enemy_controller",
         "animations": ["idle", "walk", "run", "aim", "death", "stand_fire", "death", "aim"],
         "bullet_template": "templates/enemies/enemy_bullet", "bullet_fire_pos": f"{me}/FirePos",
         "blood_template": "templates/enemies/blood_effect", "blood_ins_pos": f"{me}/FirePos"},
    ], children=[
        obj("HeadHit", "head", [0, 1.8, 0], components=[{"type": "SphereCollider", "radius": 0.16}, hit_body]),
        obj("BodyHit", "body", [0, 1.05, 0], components=[
            {"type": "CapsuleCollider", "radius": 0.25, "height": 1.4}, dict(hit_body)]),
        obj("FirePos", position=[0.18, 1.38, 0.62]),
    ])


HELI_GROUP = 41  # the airframe and its riders never push each other


def enemy_heli():
    """An enemy helicopter the spawner sends in: it lifts off its pad on the
    flight model, hovers turning slowly, and its door gun fires at the
    player from the start; two gunners ride in the doors."""
    root = "EnemyHeli"
    riders = [gunner("GunnerL", root, [-1.55, 0.55, -0.2], -90, HELI_GROUP),
              gunner("GunnerR", root, [1.55, 0.55, -0.2], 90, HELI_GROUP)]
    gun = obj("DoorGun", position=[0, 0.6, -3.2], rotation=[0, 180, 0], components=[
        model("door_gun"),
        {"type": "enemy_weapon_controller", "bullet_template": "templates/enemies/enemy_bullet",
         "bullet_pos": [f"{root}/DoorGun/Muzzle"], "fire_rate": 0.45, "min_distance": 0},
    ], children=[obj("Muzzle", position=[0, 0.25, 1.3])])
    return obj(root, "Enemy", components=[
        model("enemy_heli"),
        box([2.6, 2.4, 6.8], [0, 1.6, -0.6]),
        {"type": "Rigidbody", "mass": 1500, "drag": 0.6, "angular_drag": 1.5, "ignore_group": HELI_GROUP},
        {"type": "heli_mov", "HelicopterModel": root, "_engineForce": 11.5, "right_left_val": 0.25},
        {"type": "heli_controller_1", "weapon": f"{root}/DoorGun",
         "enemy_in_tower": [f"{root}/GunnerL", f"{root}/GunnerR"]},
        {"type": "Destructible"},
        {"type": "Animation", "clips": ROTOR_CLIPS, "clip": "spin"},
        *sound("sounds/heli_rotor_loop", 0.8, loop=True),
    ], children=[*riders, gun])


def humvee():
    """An enemy humvee: drives the navmesh to the end of its lane and opens
    fire with its roof gun."""
    root = "Humvee"
    gun = obj("RoofGun", position=[0, 2.5, -0.7], components=[
        model("door_gun"),
        {"type": "enemy_weapon_controller", "bullet_template": "templates/enemies/enemy_bullet",
         "bullet_pos": [f"{root}/RoofGun/Muzzle"], "fire_rate": 0.5, "min_distance": 0},
    ], children=[obj("Muzzle", position=[0, 0.25, 1.3])])
    return obj(root, "Enemy", components=[
        model("humvee"),
        box([2.3, 2.0, 4.8], [0, 1.1, 0]),
        {"type": "NavMeshAgent", "radius": 1.3, "height": 2.2, "acceleration": 6, "angular_speed": 90},
        {"type": "humvee_controller", "weapon": f"{root}/RoofGun",
         "destroyed_car": "templates/vehicles/humvee_wreck",
         "air_strike_explosion": "templates/player/fx_explosion"},
        *sound("sounds/humvee_engine_loop", 0.7, loop=True),
    ], children=[gun])


def humvee_wreck():
    return obj("HumveeWreck", "metal", components=[
        model("humvee_wreck"), box([2.3, 1.4, 4.8], [0, 0.7, 0]),
        *sound("sounds/explosion", 1.0)])


def air_strike():
    """The strike aircraft: it places itself behind the player and sweeps."""
    return obj("AirStrike", components=[
        {"type": "air_strike_movement"},
        *sound("sounds/air_strike", 1.0),
    ], children=[obj("Jet", position=[0, 28, 0], components=[model("strike_jet")])])


TEMPLATES = {"enemy_heli": enemy_heli, "humvee": humvee, "humvee_wreck": humvee_wreck, "air_strike": air_strike}


# ---------------------------------------------------------------- level pieces

def carrier_body(kind):
    """The carrier's look, boarded onto the scene's carrier at the start: a
    helicopter cabin, or a boat. It has no collider, so it is never in the
    way of a shot. The view camera draws it with the world, at the world's
    field of view and depth: the gun camera would lay it over everything at
    its own wider view, the cabin floor showing over the ground ahead."""
    name = "carrier_boat" if kind == "boat" else "carrier_heli"
    return obj("CarrierBody", position=[0, 3.75, 0], components=[
        {"type": "ModelInstance", "model": f"models/{name}", "cast_shadows": False},
        {"type": "go_into_heli"}])


def waypoint_loop(tag, points):
    """A loop container and its waypoints, each with its record. `points`:
    (position, speed, flags) with flags from "alert", "fail", "interjection"."""
    kids = []
    for i, (p, speed, flags) in enumerate(points):
        record = {"type": "speed_giver", "speed": speed}
        if "alert" in flags:
            record["can_alert"] = True
        if "fail" in flags:
            record["can_fail_level"] = True
        if "interjection" in flags:
            record["interjection_point"] = True
        kids.append(obj(f"P{i + 1}", position=p, components=[record]))
    return obj("Loop", tag, children=kids)


# The carrier turns towards its waypoint at `LOOP_DAMPING` per second of
# heading error. Boosted to 10 m/s after a wave it must still come within
# 3.3 m of each waypoint rather than circle it: with eight waypoints round
# an ellipse and the boost ending at every other one, a turn rate of 2
# always gets there (0.9 circles at that speed).
LOOP_DAMPING = 2.0


def ellipse_loop(height, speed, half_width=24, half_depth=13, centre_z=-2, alert_at=(2,)):
    """Eight waypoints round an ellipse in front of the player's start,
    counter-clockwise from the left; the boost ends at every other one and
    the waypoints in `alert_at` (the front of the loop) alert the enemy."""
    import math
    points = []
    for i in range(8):
        a = i * math.pi / 4 - math.pi / 2
        p = [round(half_width * math.sin(a), 2), height, round(centre_z + half_depth * math.cos(a), 2)]
        flags = (("alert",) if i in alert_at else ()) + (("interjection",) if i % 2 == 1 else ())
        points.append((p, speed, flags))
    return points


def point_list(root, name, tag, points):
    return obj(name, tag, components=[
        {"type": "class_of_trans", "trasn": [f"{root}/{name}/{name}{i}" for i in range(len(points))]}],
        children=[obj(f"{name}{i}", position=p) for i, p in enumerate(points)])


def vehicle_points(root, lv):
    """Spawn and end points for the level's vehicles."""
    out = []
    if lv.get("heli_spawns"):
        out.append(point_list(root, "HeliSpawns", "heli_spawn_pos", lv["heli_spawns"]))
    if lv.get("humvee_spawns"):
        out.append(point_list(root, "HumveeSpawns", "humvee_spawn_pos", lv["humvee_spawns"]))
        out.append(point_list(root, "HumveeEnds", "humvee_end_pos", lv["humvee_ends"]))
    return out
