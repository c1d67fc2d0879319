"""The zombie animator: keyframed clips for the zombie bodies and the one
state machine every zombie kind runs. The chasers start in "walk"; a jumper
starts in "idle" with "mover_speed" at 0.1 (standing); the spitter starts in
"spit_loop". After its entrance a jumper fights as a soldier does, so the
graph also holds the soldier attack states ("run", "shooting_state",
"crouch_state", "hit_state")."""

ARMS_OUT = -82  # shoulders: arms reaching for the player


def keys(*pairs):
    return [[t, list(v)] for t, v in pairs]


def clip(length, loop, rot, pos=None):
    parts = {name: {"rotation": keys(*frames)} for name, frames in rot.items()}
    for name, frames in (pos or {}).items():
        parts.setdefault(name, {})["position"] = keys(*frames)
    return {"length": length, "loop": loop, "parts": parts}


def gait(length, swing, lean, arms=ARMS_OUT, drag=False, bob=0.04):
    """A lurching walk: legs swing by `swing` degrees, the trunk leans
    forward by `lean` and rolls from side to side, the arms reach out."""
    q = length / 4
    left = swing * (0.35 if drag else 1.0)
    return clip(length, True, {
        "pelvis": [(0, (0, 0, 6)), (q, (0, 0, 0)), (2 * q, (0, 0, -6)), (3 * q, (0, 0, 0)), (length, (0, 0, 6))],
        "torso": [(0, (lean, 0, -4)), (2 * q, (lean + 4, 0, 4)), (length, (lean, 0, -4))],
        "head": [(0, (-10, 15, 10)), (2 * q, (-6, -10, -8)), (length, (-10, 15, 10))],
        "shoulder_l": [(0, (arms - 6, 0, -6)), (2 * q, (arms + 6, 0, -10)), (length, (arms - 6, 0, -6))],
        "shoulder_r": [(0, (arms + 8, 0, 8)), (2 * q, (arms - 4, 0, 4)), (length, (arms + 8, 0, 8))],
        "elbow_l": [(0, (-10, 0, 0)), (length, (-10, 0, 0))],
        "elbow_r": [(0, (-20, 0, 0)), (2 * q, (-5, 0, 0)), (length, (-20, 0, 0))],
        "hip_l": [(0, (-left, 0, 0)), (2 * q, (left, 0, 0)), (length, (-left, 0, 0))],
        "hip_r": [(0, (swing, 0, 0)), (2 * q, (-swing, 0, 0)), (length, (swing, 0, 0))],
        "knee_l": [(0, (5, 0, 0)), (q, (30 if not drag else 8, 0, 0)), (2 * q, (5, 0, 0)), (length, (5, 0, 0))],
        "knee_r": [(0, (5, 0, 0)), (2 * q, (5, 0, 0)), (3 * q, (30, 0, 0)), (length, (5, 0, 0))],
    }, {"pelvis": [(0, (0, 0, 0)), (q, (0, bob, 0)), (2 * q, (0, 0, 0)), (3 * q, (0, bob, 0)), (length, (0, 0, 0))]})


def clips():
    c = {
        "walk_start": gait(1.2, 18, 14),
        "shamble": gait(1.4, 20, 16),
        "walk_slow": gait(1.9, 14, 22),
        "walk_fast": gait(0.8, 32, 24, arms=-70, bob=0.07),
        "walk_drag": gait(1.6, 24, 18, drag=True),
        "run": gait(0.6, 40, 26, arms=-60, bob=0.08),
        "attack_claw": clip(0.9, False, {
            "torso": [(0, (10, 0, 0)), (0.35, (-12, 15, 0)), (0.6, (30, -10, 0)), (0.9, (12, 0, 0))],
            "head": [(0, (-10, 0, 0)), (0.6, (10, 0, 0)), (0.9, (-10, 0, 0))],
            "jaw": [(0, (0, 0, 0)), (0.5, (25, 0, 0)), (0.9, (0, 0, 0))],
            "shoulder_l": [(0, (ARMS_OUT, 0, -10)), (0.35, (-165, 0, -20)), (0.6, (-40, 0, 10)), (0.9, (ARMS_OUT, 0, -10))],
            "shoulder_r": [(0, (ARMS_OUT, 0, 10)), (0.4, (-160, 0, 25)), (0.65, (-35, 0, -10)), (0.9, (ARMS_OUT, 0, 10))],
            "elbow_l": [(0, (-10, 0, 0)), (0.35, (-40, 0, 0)), (0.9, (-10, 0, 0))],
            "elbow_r": [(0, (-10, 0, 0)), (0.4, (-45, 0, 0)), (0.9, (-10, 0, 0))],
            "hip_l": [(0, (-10, 0, 0)), (0.9, (-10, 0, 0))],
            "hip_r": [(0, (15, 0, 0)), (0.9, (15, 0, 0))],
        }),
        "attack_bite": clip(0.35, False, {
            "torso": [(0, (12, 0, 0)), (0.18, (32, 0, 0)), (0.35, (12, 0, 0))],
            "head": [(0, (-10, 0, 0)), (0.18, (25, 0, 0)), (0.35, (-10, 0, 0))],
            "jaw": [(0, (0, 0, 0)), (0.1, (35, 0, 0)), (0.2, (0, 0, 0)), (0.35, (0, 0, 0))],
            "shoulder_l": [(0, (ARMS_OUT, 0, -10)), (0.35, (ARMS_OUT, 0, -10))],
            "shoulder_r": [(0, (ARMS_OUT, 0, 10)), (0.35, (ARMS_OUT, 0, 10))],
        }),
        "attack_shove": clip(0.35, False, {
            "torso": [(0, (12, 0, 0)), (0.18, (20, 0, 0)), (0.35, (12, 0, 0))],
            "shoulder_l": [(0, (ARMS_OUT, 0, -10)), (0.18, (-100, 0, 0)), (0.35, (ARMS_OUT, 0, -10))],
            "shoulder_r": [(0, (ARMS_OUT, 0, 10)), (0.18, (-100, 0, 0)), (0.35, (ARMS_OUT, 0, 10))],
            "elbow_l": [(0, (-30, 0, 0)), (0.18, (0, 0, 0)), (0.35, (-30, 0, 0))],
            "elbow_r": [(0, (-30, 0, 0)), (0.18, (0, 0, 0)), (0.35, (-30, 0, 0))],
        }),
        "hit": clip(0.5, False, {
            "torso": [(0, (0, 0, 0)), (0.12, (-28, 10, 0)), (0.5, (8, 0, 0))],
            "head": [(0, (0, 0, 0)), (0.12, (-30, -15, 0)), (0.5, (0, 0, 0))],
            "shoulder_l": [(0, (ARMS_OUT, 0, 0)), (0.12, (-30, 0, -40)), (0.5, (ARMS_OUT, 0, 0))],
            "shoulder_r": [(0, (ARMS_OUT, 0, 0)), (0.12, (-20, 0, 40)), (0.5, (ARMS_OUT, 0, 0))],
        }, {"pelvis": [(0, (0, 0, 0)), (0.12, (0, 0, -0.12)), (0.5, (0, 0, 0))]}),
        "idle": clip(2.0, False, {
            "torso": [(0, (20, 0, 0)), (1.0, (28, 10, 6)), (2.0, (20, 0, 0))],
            "head": [(0, (-15, 20, 0)), (1.0, (-5, -25, 10)), (2.0, (-15, 20, 0))],
            "shoulder_l": [(0, (-20, 0, -10)), (1.0, (-28, 0, -14)), (2.0, (-20, 0, -10))],
            "shoulder_r": [(0, (-15, 0, 10)), (1.0, (-25, 0, 15)), (2.0, (-15, 0, 10))],
            "knee_l": [(0, (20, 0, 0)), (2.0, (20, 0, 0))],
            "knee_r": [(0, (20, 0, 0)), (2.0, (20, 0, 0))],
            "hip_l": [(0, (-20, 0, 0)), (2.0, (-20, 0, 0))],
            "hip_r": [(0, (-20, 0, 0)), (2.0, (-20, 0, 0))],
        }, {"pelvis": [(0, (0, -0.08, 0)), (1.0, (0, -0.1, 0)), (2.0, (0, -0.08, 0))]}),
        "crouch": clip(1.0, False, {
            "torso": [(0, (20, 0, 0)), (0.5, (40, 0, 0)), (1.0, (25, 0, 0))],
            "head": [(0, (-20, 0, 0)), (0.5, (-35, 0, 0)), (1.0, (-20, 0, 0))],
            "hip_l": [(0, (-45, 0, 0)), (1.0, (-45, 0, 0))],
            "hip_r": [(0, (-45, 0, 0)), (1.0, (-45, 0, 0))],
            "knee_l": [(0, (70, 0, 0)), (1.0, (70, 0, 0))],
            "knee_r": [(0, (70, 0, 0)), (1.0, (70, 0, 0))],
            "shoulder_l": [(0, (-30, 0, -20)), (1.0, (-30, 0, -20))],
            "shoulder_r": [(0, (-30, 0, 20)), (1.0, (-30, 0, 20))],
        }, {"pelvis": [(0, (0, -0.3, 0)), (1.0, (0, -0.3, 0))]}),
        "jump": clip(0.6, True, {
            "torso": [(0, (30, 0, 0)), (0.6, (30, 0, 0))],
            "hip_l": [(0, (-80, 0, 0)), (0.3, (-70, 0, 0)), (0.6, (-80, 0, 0))],
            "hip_r": [(0, (-70, 0, 0)), (0.3, (-80, 0, 0)), (0.6, (-70, 0, 0))],
            "knee_l": [(0, (100, 0, 0)), (0.6, (100, 0, 0))],
            "knee_r": [(0, (100, 0, 0)), (0.6, (100, 0, 0))],
            "shoulder_l": [(0, (-160, 0, -30)), (0.3, (-150, 0, -40)), (0.6, (-160, 0, -30))],
            "shoulder_r": [(0, (-160, 0, 30)), (0.3, (-150, 0, 40)), (0.6, (-160, 0, 30))],
        }),
        "throw_rock": clip(1.2, False, {
            "torso": [(0, (0, 0, 0)), (0.5, (-25, -30, 0)), (0.8, (35, 20, 0)), (1.2, (10, 0, 0))],
            "shoulder_r": [(0, (-40, 0, 20)), (0.5, (-190, 0, 30)), (0.8, (-60, 0, 0)), (1.2, (-40, 0, 20))],
            "shoulder_l": [(0, (-30, 0, -20)), (0.5, (-60, 0, -30)), (1.2, (-30, 0, -20))],
            "elbow_r": [(0, (-30, 0, 0)), (0.5, (-90, 0, 0)), (0.8, (0, 0, 0)), (1.2, (-30, 0, 0))],
        }),
        "spit": clip(0.6, False, {
            "torso": [(0, (5, 0, 0)), (0.25, (-15, 0, 0)), (0.4, (25, 0, 0)), (0.6, (5, 0, 0))],
            "head": [(0, (0, 0, 0)), (0.25, (-25, 0, 0)), (0.4, (20, 0, 0)), (0.6, (0, 0, 0))],
            "jaw": [(0, (0, 0, 0)), (0.35, (40, 0, 0)), (0.6, (0, 0, 0))],
            "shoulder_l": [(0, (-40, 0, -20)), (0.6, (-40, 0, -20))],
            "shoulder_r": [(0, (-40, 0, 20)), (0.6, (-40, 0, 20))],
        }),
        "spit_loop": clip(1.0, True, {
            "torso": [(0, (10, 0, 0)), (0.4, (-15, 0, 0)), (0.6, (30, 0, 0)), (1.0, (10, 0, 0))],
            "head": [(0, (0, 0, 0)), (0.4, (-30, 0, 0)), (0.6, (25, 0, 0)), (1.0, (0, 0, 0))],
            "jaw": [(0, (0, 0, 0)), (0.5, (45, 0, 0)), (0.8, (0, 0, 0)), (1.0, (0, 0, 0))],
            "shoulder_l": [(0, (-20, 0, -30)), (1.0, (-20, 0, -30))],
            "shoulder_r": [(0, (-20, 0, 30)), (1.0, (-20, 0, 30))],
        }),
        "death": clip(1.2, False, {
            "pelvis": [(0, (0, 0, 0)), (0.9, (-86, 0, 0)), (1.2, (-86, 0, 0))],
            "shoulder_l": [(0, (ARMS_OUT, 0, 0)), (0.9, (-160, 0, -30)), (1.2, (-160, 0, -30))],
            "shoulder_r": [(0, (ARMS_OUT, 0, 0)), (0.9, (-150, 0, 30)), (1.2, (-150, 0, 30))],
        }, {"pelvis": [(0, (0, 0, 0)), (0.9, (0, -0.86, -0.2)), (1.2, (0, -0.86, -0.2))]}),
    }
    return {"clips": c}


PARAMETERS = {
    # The melee attacker.
    "attack": False, "walk_1": False, "walk_2": False, "walk_3": False, "hit_walk": False,
    "hit_firing": False, "hit": False, "attack_multiple": 0.0,
    # The jumper and the soldier attack it hands over to.
    "jump": False, "being_hit": False, "running": False, "mover_speed": 0.2, "rand_running": 0.0,
    "hide": False, "shoot": False, "one_farme": False,
    # The spitter, and death for every kind.
    "gethit": False, "dead": False,
}

WALKS = ["walk", "shamble", "walk_1", "walk_2", "walk_3"]
ATTACKS = ["attacking", "attack_bite", "attack_shove"]


def t(frm, to, duration=0.15, exit_time=None, **conditions):
    tr = {"from": frm, "to": to, "duration": duration}
    conds = []
    for name, value in conditions.items():
        if isinstance(value, bool):
            conds.append({"param": name, "equals": value})
        else:
            op, x = value
            conds.append({"param": name, op: x})
    if conds:
        tr["conditions"] = conds
    if exit_time is not None:
        tr["has_exit_time"] = True
        tr["exit_time"] = exit_time
    return tr


def graph():
    states = [
        {"name": "walk", "tag": "walk_tag", "clip": "walk_start", "loop": False},
        {"name": "shamble", "tag": "walk_tag", "clip": "shamble"},
        {"name": "walk_1", "tag": "walk_tag", "clip": "walk_slow"},
        {"name": "walk_2", "tag": "walk_tag", "clip": "walk_fast"},
        {"name": "walk_3", "tag": "walk_tag", "clip": "walk_drag"},
        {"name": "attacking", "tag": "attack_tag", "clip": "attack_claw"},
        {"name": "attack_bite", "tag": "attack_tag", "clip": "attack_bite"},
        {"name": "attack_shove", "tag": "attack_tag", "clip": "attack_shove"},
        {"name": "hit", "tag": "hit_tag", "clip": "hit"},
        {"name": "hit_recover", "tag": "hit_tag", "clip": "shamble", "length": 0.15, "loop": False},
        {"name": "idle", "tag": "idle_tag", "clip": "idle"},
        {"name": "idle_hold", "tag": "idle_tag", "clip": "idle", "loop": True},
        {"name": "jumpandfall", "tag": "jump_tag", "clip": "jump"},
        {"name": "Throwing_rock", "tag": "throw_tag", "clip": "throw_rock"},
        {"name": "run", "tag": "run_tag", "clip": "run"},
        {"name": "shooting_state", "tag": "firing_stand_tag", "clip": "spit"},
        {"name": "spit_recover", "tag": "firing_stand_tag", "clip": "spit", "length": 0.2, "loop": False},
        {"name": "crouch_state", "tag": "crouch_tag", "clip": "crouch"},
        {"name": "crouch_hold", "tag": "crouch_tag", "clip": "crouch", "loop": True},
        {"name": "hit_state", "tag": "hit_tag", "clip": "hit"},
        {"name": "spit_loop", "tag": "spit_tag", "clip": "spit_loop"},
        {"name": "death", "tag": "death_tag", "clip": "death"},
    ]
    tr = [
        t("any", "death", 0.1, dead=True),
        # A standing jumper hit reacts by throwing; once fighting, it flinches.
        t("any", "Throwing_rock", 0.08, being_hit=True, mover_speed=("below", 0.11)),
        t("any", "hit_state", 0.08, being_hit=True, mover_speed=("above", 0.11)),
        # The chase: the first steps, then one of three gaits.
        t("walk", "shamble", 0.2, exit_time=1.0),
        t("shamble", "walk_2", 0.2, walk_2=True),
        t("shamble", "walk_3", 0.2, walk_3=True),
        t("shamble", "walk_1", 0.2, walk_1=True),
    ]
    tr += [t(w, "attacking", 0.12, attack=True) for w in WALKS]
    tr += [t(w, "hit", 0.08, hit_walk=True) for w in WALKS]
    tr += [
        # One blow, then a bite or a shove by "attack_multiple", then the next blow.
        t("attacking", "attack_bite", 0.08, exit_time=1.0, attack_multiple=("above", 0.5)),
        t("attacking", "attack_shove", 0.08, exit_time=1.0),
        t("attack_bite", "attacking", 0.08, exit_time=1.0),
        t("attack_shove", "attacking", 0.08, exit_time=1.0),
    ]
    tr += [t(a, "hit", 0.08, hit_firing=True) for a in ATTACKS]
    tr += [
        t("hit", "hit_recover", 0.05, exit_time=1.0),
        t("hit_recover", "attacking", 0.1, exit_time=1.0, attack=True),
        t("hit_recover", "shamble", 0.1, exit_time=1.0),
        # The jumper's entrance.
        t("idle", "run", 0.15, running=True),
        t("idle", "idle_hold", 0.2, exit_time=1.0),
        t("idle_hold", "run", 0.15, running=True),
        # The boss fights from where it stands.
        t("idle", "shooting_state", 0.15, shoot=True),
        t("idle_hold", "shooting_state", 0.15, shoot=True),
        t("idle_hold", "jumpandfall", 0.1, jump=True),
        t("jumpandfall", "idle_hold", 0.15, jump=False),
        t("Throwing_rock", "idle_hold", 0.15, exit_time=1.0),
        # Fighting as a soldier: run to the post, spit volleys, crouch between.
        t("run", "shooting_state", 0.15, shoot=True),
        t("shooting_state", "spit_recover", 0.05, exit_time=1.0),
        t("spit_recover", "shooting_state", 0.05, exit_time=1.0, shoot=True),
        t("spit_recover", "crouch_state", 0.15, exit_time=1.0),
        t("crouch_state", "crouch_hold", 0.1, exit_time=1.0),
        t("crouch_hold", "shooting_state", 0.15, shoot=True),
        t("crouch_hold", "run", 0.15, running=True, hide=False),
        t("hit_state", "shooting_state", 0.15, exit_time=1.0, shoot=True),
        t("hit_state", "run", 0.15, exit_time=1.0),
    ]
    return {"clips": "animators/zombie.clips", "parameters": PARAMETERS, "default_state": "walk",
            "states": states, "transitions": tr}
