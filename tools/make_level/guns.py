"""Models, plain clips and animator graphs of the player's guns.

Every firearm is a part tree whose first part is "body"; the plain clips move
the body and the moving pieces (bolt, magazine, rocket), while the animator
graph moves the "pivot" object the model hangs from (run-in, zoom-in lift).
"""

DARK = [0.08, 0.08, 0.09]
STEEL = [0.16, 0.17, 0.18]
WOOD = [0.42, 0.27, 0.14]
OLIVE = [0.28, 0.31, 0.2]
TAN = [0.55, 0.47, 0.33]


def part(name, parent, shape, size, color, position, rotation=None):
    p = {"name": name, "parent": parent, "shape": shape, "size": size, "color": color,
         "position": position}
    if rotation:
        p["rotation"] = rotation
    return p


def rifle_parts(length, stock_color, barrel_len, scope, magazine, bipod=False, heavy=False):
    w = 0.09 if heavy else 0.07
    parts = [
        part("body", "", "box", [w, 0.09, length], STEEL, [0, 0, 0]),
        part("stock", "body", "box", [w - 0.01, 0.13, 0.26], stock_color, [0, -0.03, -length / 2 - 0.11]),
        part("grip", "body", "box", [0.05, 0.12, 0.05], stock_color, [0, -0.1, -length / 2 + 0.1], [-15, 0, 0]),
        part("barrel", "body", "cylinder", [0.035 if heavy else 0.028, barrel_len, 0.03], DARK,
             [0, 0.015, length / 2 + barrel_len / 2 - 0.02], [90, 0, 0]),
        part("muzzle_tip", "barrel", "cylinder", [0.05, 0.06, 0.05], DARK, [0, barrel_len / 2, 0]),
        part("bolt", "body", "box", [0.025, 0.025, 0.1], DARK, [w / 2 + 0.01, 0.025, -0.06]),
        part("bolt_handle", "bolt", "sphere", [0.035, 0.035, 0.035], DARK, [0.035, 0, -0.03]),
    ]
    if scope:
        parts.append(part("scope", "body", "cylinder", [0.055, scope, 0.055], DARK, [0, 0.085, 0.02], [90, 0, 0]))
        parts.append(part("scope_lens", "scope", "cylinder", [0.07, 0.04, 0.07], DARK, [0, scope / 2, 0]))
    if magazine:
        parts.append(part("magazine", "body", "box", [0.045, magazine, 0.08], DARK, [0, -0.05 - magazine / 2, 0.07],
                          [8, 0, 0]))
    if bipod:
        parts.append(part("bipod_l", "body", "cylinder", [0.015, 0.22, 0.015], DARK, [-0.04, -0.12, length / 2 - 0.02],
                          [0, 0, 15]))
        parts.append(part("bipod_r", "body", "cylinder", [0.015, 0.22, 0.015], DARK, [0.04, -0.12, length / 2 - 0.02],
                          [0, 0, -15]))
    return parts


def machine_gun_parts():
    parts = [
        part("body", "", "box", [0.11, 0.12, 0.5], OLIVE, [0, 0, 0]),
        part("grip", "body", "box", [0.05, 0.13, 0.05], DARK, [0, -0.11, -0.15], [-15, 0, 0]),
        part("stock", "body", "box", [0.08, 0.12, 0.2], DARK, [0, -0.02, -0.33]),
        part("ammo_box", "body", "box", [0.12, 0.12, 0.14], OLIVE, [-0.1, -0.06, 0.02]),
        part("barrel_spin", "body", "cylinder", [0.09, 0.5, 0.09], DARK, [0, 0.0, 0.5], [90, 0, 0]),
        part("barrel_a", "barrel_spin", "cylinder", [0.025, 0.52, 0.025], STEEL, [0.025, 0, 0]),
        part("barrel_b", "barrel_spin", "cylinder", [0.025, 0.52, 0.025], STEEL, [-0.0125, 0, 0.022]),
        part("barrel_c", "barrel_spin", "cylinder", [0.025, 0.52, 0.025], STEEL, [-0.0125, 0, -0.022]),
        part("muzzle_tip", "barrel_spin", "cylinder", [0.1, 0.04, 0.1], DARK, [0, 0.26, 0]),
        part("handle", "body", "box", [0.03, 0.05, 0.16], DARK, [0, 0.09, 0.05]),
        part("bolt", "body", "box", [0.025, 0.03, 0.08], DARK, [0.065, 0.02, -0.05]),
        part("magazine", "ammo_box", "box", [0.1, 0.04, 0.12], [0.6, 0.5, 0.2], [0, 0.07, 0]),
    ]
    return parts


def rocket_parts():
    return [
        part("body", "", "cylinder", [0.13, 0.95, 0.13], OLIVE, [0, 0, 0.05], [90, 0, 0]),
        part("grip", "body", "box", [0.05, 0.05, 0.12], DARK, [0, -0.08, 0.1], [-15, 0, 0]),
        part("sight", "body", "box", [0.04, 0.08, 0.07], DARK, [-0.07, 0.05, -0.05]),
        part("rear_flare", "body", "cylinder", [0.17, 0.08, 0.17], DARK, [0, -0.47, 0]),
        part("muzzle_tip", "body", "cylinder", [0.14, 0.03, 0.14], DARK, [0, 0.48, 0]),
        part("bolt", "body", "box", [0.03, 0.03, 0.03], DARK, [0.07, -0.2, 0]),
        part("magazine", "body", "box", [0.03, 0.03, 0.03], DARK, [-0.07, -0.2, 0]),
    ]


def thrower_parts():
    # A gloved hand holding a smoke grenade that calls in the air strike.
    return [
        part("body", "", "box", [0.09, 0.1, 0.22], [0.22, 0.24, 0.16], [0, 0, 0]),
        part("hand", "body", "box", [0.1, 0.08, 0.1], [0.14, 0.12, 0.1], [0, 0.02, 0.15]),
        part("grenade", "hand", "cylinder", [0.06, 0.12, 0.06], [0.3, 0.34, 0.22], [0, 0.07, 0.02]),
        part("grenade_cap", "grenade", "cylinder", [0.04, 0.03, 0.04], [0.7, 0.15, 0.1], [0, 0.07, 0]),
    ]


def k(t, v):
    return [round(t, 4), v]


def firearm_clips(kind, bolt_len, reload_len):
    """Plain clips of a firearm; kind is 'bolt', 'semi', 'mg' or 'rocket'."""
    kick = {"bolt": -9, "semi": -4, "mg": -2, "rocket": -14}[kind]
    back = {"bolt": -0.07, "semi": -0.03, "mg": -0.015, "rocket": -0.12}[kind]
    shoot_len = {"bolt": 0.3, "semi": 0.12, "mg": 0.08, "rocket": 0.5}[kind]
    clips = {
        "Idle": {"length": 3, "loop": True, "parts": {"body": {
            "position": [k(0, [0, 0, 0]), k(1.5, [0, 0.006, 0]), k(3, [0, 0, 0])],
            "rotation": [k(0, [0, 0, 0]), k(1.5, [-0.6, 0.4, 0]), k(3, [0, 0, 0])]}}},
        "Shoot": {"length": shoot_len, "loop": False, "parts": {"body": {
            "position": [k(0, [0, 0, 0]), k(shoot_len * 0.15, [0, 0.01, back]), k(shoot_len, [0, 0, 0])],
            "rotation": [k(0, [0, 0, 0]), k(shoot_len * 0.15, [kick, 0, 1.5]), k(shoot_len, [0, 0, 0])]}}},
        "Run": {"length": 0.6, "loop": True, "parts": {"body": {
            "position": [k(0, [0.05, -0.08, 0]), k(0.15, [0.06, -0.06, 0]), k(0.3, [0.05, -0.08, 0]),
                         k(0.45, [0.04, -0.06, 0]), k(0.6, [0.05, -0.08, 0])],
            "rotation": [k(0, [20, -35, 10]), k(0.3, [24, -30, 14]), k(0.6, [20, -35, 10])]}}},
        "hide_anim": {"length": 0.6, "loop": False, "parts": {"body": {
            "position": [k(0, [0, 0, 0]), k(0.6, [0, -0.45, -0.1])],
            "rotation": [k(0, [0, 0, 0]), k(0.6, [35, 0, 20])]}}},
        "gen_throw_anim": {"length": 1.2, "loop": False, "parts": {"body": {
            "position": [k(0, [0, -0.45, -0.1]), k(1.2, [0, -0.45, -0.1])],
            "rotation": [k(0, [35, 0, 20]), k(1.2, [35, 0, 20])]}}},
    }
    b = bolt_len
    if kind == "bolt":
        clips["Bolt"] = {"length": b, "loop": False, "parts": {
            "body": {"rotation": [k(0, [0, 0, 0]), k(b * 0.2, [-3, 0, 12]), k(b * 0.8, [-3, 0, 12]),
                                  k(b, [0, 0, 0])]},
            "bolt": {"position": [k(0, [0, 0, 0]), k(b * 0.2, [0, 0, 0]), k(b * 0.42, [0, 0, -0.09]),
                                  k(b * 0.62, [0, 0, -0.09]), k(b * 0.8, [0, 0, 0]), k(b, [0, 0, 0])]},
            "bolt_handle": {"rotation": [k(0, [0, 0, 0]), k(b * 0.15, [0, 0, 70]), k(b * 0.85, [0, 0, 70]),
                                         k(b, [0, 0, 0])]}}}
    else:
        # Magazine guns rack the charging handle only after a reload.
        clips["Bolt"] = {"length": b, "loop": False, "parts": {
            "bolt": {"position": [k(0, [0, 0, 0]), k(b * 0.4, [0, 0, -0.06]), k(b, [0, 0, 0])]}}}
    r = reload_len
    if kind == "rocket":
        clips["Reload"] = {"length": r, "loop": False, "parts": {
            "body": {"position": [k(0, [0, 0, 0]), k(r * 0.2, [0, -0.12, 0]), k(r * 0.8, [0, -0.12, 0]),
                                  k(r, [0, 0, 0])],
                     "rotation": [k(0, [0, 0, 0]), k(r * 0.2, [-25, 0, 0]), k(r * 0.8, [-25, 0, 0]),
                                  k(r, [0, 0, 0])]},
            # The rocket is an object of the gun (the launcher shows and hides
            # it), keyed in the gun's frame: it slides in from the front.
            "rocket": {"position": [k(0, [0, 0, 0.5]), k(r * 0.3, [0, 0, 0.5]), k(r * 0.45, [0, 0, 0]),
                                    k(r, [0, 0, 0])]}}}
    else:
        drop = -0.35 if kind != "mg" else -0.0
        clips["Reload"] = {"length": r, "loop": False, "parts": {
            "body": {"position": [k(0, [0, 0, 0]), k(r * 0.15, [0, -0.05, 0.02]), k(r * 0.85, [0, -0.05, 0.02]),
                                  k(r, [0, 0, 0])],
                     "rotation": [k(0, [0, 0, 0]), k(r * 0.15, [12, 0, 35]), k(r * 0.85, [12, 0, 35]),
                                  k(r, [0, 0, 0])]},
            "magazine": {"position": [k(0, [0, 0, 0]), k(r * 0.2, [0, 0, 0]), k(r * 0.32, [0, drop, 0]),
                                      k(r * 0.5, [0, drop, 0]), k(r * 0.65, [0, 0, 0]), k(r, [0, 0, 0])]},
            "bolt": {"position": [k(0, [0, 0, 0]), k(r * 0.7, [0, 0, 0]), k(r * 0.78, [0, 0, -0.09]),
                                  k(r * 0.85, [0, 0, 0])]}}}
    return {"clips": clips}


def thrower_clips():
    return {"clips": {
        "Idle": {"length": 2, "loop": True, "parts": {"body": {
            "position": [k(0, [0, -0.05, 0]), k(1, [0, -0.045, 0]), k(2, [0, -0.05, 0])]}}},
        "Run": {"length": 0.6, "loop": True, "parts": {"body": {
            "position": [k(0, [0.02, -0.1, 0]), k(0.3, [0.02, -0.08, 0]), k(0.6, [0.02, -0.1, 0])]}}},
        "hide_anim": {"length": 0.4, "loop": False, "parts": {"body": {
            "position": [k(0, [0, 0, 0]), k(0.4, [0, -0.4, 0])]}}},
        # The grenade leaves the hand at about 0.7 of the clip; the thrown
        # object is created then.
        "gen_throw_anim": {"length": 1.2, "loop": False, "parts": {
            "body": {"position": [k(0, [0, -0.4, -0.1]), k(0.4, [0, 0.05, -0.25]), k(0.84, [0, 0.1, 0.3]),
                                  k(1.2, [0, -0.4, -0.1])],
                     "rotation": [k(0, [30, 0, 0]), k(0.4, [70, 0, 0]), k(0.84, [-40, 0, 0]),
                                  k(1.2, [30, 0, 0])]},
            "grenade": {"position": [k(0, [0, 0, 0]), k(0.84, [0, 0, 0]), k(0.85, [0, -5, 0]),
                                     k(1.19, [0, -5, 0]), k(1.2, [0, 0, 0])]}}},
    }}


def animator_graph(zoom_lift, has_zoom=True):
    """Graph over the model's pivot: idle, run-in and the zoom-in state."""
    lift = zoom_lift
    clips = {
        "pivot_idle": {"length": 1, "loop": True, "parts": {"pivot": {
            "position": [k(0, [0, 0, 0]), k(1, [0, 0, 0])]}}},
        "pivot_run": {"length": 0.6, "loop": True, "parts": {"pivot": {
            "position": [k(0, [0.03, -0.06, 0]), k(0.3, [0.04, -0.04, 0]), k(0.6, [0.03, -0.06, 0])],
            "rotation": [k(0, [10, -20, 8]), k(0.3, [13, -17, 10]), k(0.6, [10, -20, 8])]}}},
    }
    states = [{"name": "idle", "tag": "idle_tag", "clip": "pivot_idle"},
              {"name": "run", "tag": "run_tag", "clip": "pivot_run"},
              {"name": "ready", "tag": "idle_tag", "clip": "pivot_idle"}]
    # The run-in of a level plays through once even on a carrier that never
    # reports its arrival (a fixed hover): after two strides the gun comes up
    # on its own. A carrier that stops later clears "running" just the same.
    transitions = [
        {"from": "idle", "to": "run", "conditions": [{"param": "running", "equals": True}], "duration": 0.15},
        {"from": "run", "to": "idle", "conditions": [{"param": "running", "equals": False}], "duration": 0.25},
        {"from": "run", "to": "ready", "has_exit_time": True, "exit_time": 2.0, "duration": 0.25},
        {"from": "ready", "to": "idle", "conditions": [{"param": "running", "equals": False}], "duration": 0.05},
    ]
    if has_zoom:
        # The scope comes up to the eye; the zoom is complete when this state
        # has played once.
        clips["zoom_in"] = {"length": 0.3, "loop": False, "parts": {"pivot": {
            "position": [k(0, [0, 0, 0]), k(0.3, lift)]}}}
        states.append({"name": "state1", "tag": "zoom_tag", "clip": "zoom_in"})
        transitions += [
            {"from": "idle", "to": "state1", "conditions": [{"param": "zooming", "equals": True},
                                                            {"param": "running", "equals": False}],
             "duration": 0.05},
            {"from": "state1", "to": "idle", "conditions": [{"param": "zooming", "equals": False},
                                                            {"param": "running", "equals": False}],
             "duration": 0.15},
            {"from": "state1", "to": "ready", "conditions": [{"param": "zooming", "equals": False},
                                                             {"param": "running", "equals": True}],
             "duration": 0.15},
            {"from": "ready", "to": "state1", "conditions": [{"param": "zooming", "equals": True}],
             "duration": 0.05},
        ]
    return {"clips": clips, "parameters": {"running": False, "zooming": False},
            "default_state": "idle", "states": states, "transitions": transitions}


# index, name, model parts, clip kind, bolt length, reload length, zoom lift
GUNS = [
    (0, "gun_scout", lambda: rifle_parts(0.5, WOOD, 0.4, 0.22, 0.06), "bolt", 0.9, 1.8, [-0.12, 0.06, 0.05]),
    (1, "gun_sniper", lambda: rifle_parts(0.55, WOOD, 0.45, 0.26, 0.07), "bolt", 1.0, 2.0, [-0.12, 0.05, 0.05]),
    (2, "gun_assault", lambda: rifle_parts(0.46, DARK, 0.3, 0.0, 0.16), "semi", 0.5, 1.6, [-0.12, 0.07, 0.0]),
    (3, "gun_machine", machine_gun_parts, "mg", 0.5, 2.4, [-0.1, 0.06, 0.0]),
    (4, "gun_rocket", rocket_parts, "rocket", 0.5, 2.0, [-0.08, 0.02, 0.0]),
    (5, "gun_heavy_sniper", lambda: rifle_parts(0.62, TAN, 0.55, 0.3, 0.09, bipod=True, heavy=True), "bolt", 1.2,
     2.4, [-0.13, 0.04, 0.05]),
    (6, "gun_marksman", lambda: rifle_parts(0.5, TAN, 0.4, 0.24, 0.12), "semi", 0.5, 1.8, [-0.12, 0.05, 0.03]),
]
THROWER = (7, "gun_grenade")


def rocket_object(obj, layer):
    """The rocket sitting in the launcher's mouth."""
    return obj("rocket", position=[0, 0, 0.62], rotation=[90, 0, 0], layer=layer, components=[
        {"type": "MeshPart", "shape": "cylinder", "size": [0.1, 0.3, 0.1], "color": OLIVE, "cast_shadows": False}],
        children=[obj("rocket_tip", position=[0, 0.16, 0], layer=layer, components=[
            {"type": "MeshPart", "shape": "sphere", "size": [0.11, 0.16, 0.11], "color": [0.5, 0.1, 0.08],
             "cast_shadows": False}])])
