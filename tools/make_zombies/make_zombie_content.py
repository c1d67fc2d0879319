#!/usr/bin/env python3
"""Writes the zombie content: the bodies of every kind, the zombie animator
(clips and state machine), the acid, spit and rock effects, and the zombie
templates the Ruins levels place. Run from anywhere; the output is committed
and running it again reproduces the same files.

    tools/make_zombies/make_zombie_content.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The object builder the level generator uses: one shape for every tree.
sys.path.insert(0, os.path.join(HERE, "..", "make_level"))

import zombie_animator  # noqa: E402
import zombie_models  # noqa: E402
from range import obj  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
TEMPLATES = "templates/zombies"

# The damage tables live in the code; a template only names its kind.
MELEE = {
    # template: (body, kind, acid, walking speed before the first gait)
    "zombie_regular": ("regular", "regular", False, 1.2),
    "zombie_strong": ("strong", "strong", False, 1.3),
    "zombie_fat": ("fat", "fat", False, 0.9),
    "zombie_acid_strong": ("spitter", "strong", True, 1.1),
}
ACID_LIFETIME = 1.6
# Every sound source follows the player's sound setting.
SOUND_SETTING = {"type": "AudioPause1", "isMusic": False}


def write_json(rel, data, indent=1):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=indent)
        f.write("\n")


def kinematic():
    return {"type": "Rigidbody", "is_kinematic": True, "use_gravity": False}


def rig_children(root, body):
    """Hit colliders, the fire and acid points and the health bar of a body."""
    p = zombie_models.rig_points(body)
    return [
        obj("HeadHit", "head", p["head"], components=[{"type": "SphereCollider", "radius": p["head_radius"]}, kinematic()]),
        obj("BodyHit", "body", p["body"], components=[{"type": "CapsuleCollider", "radius": p["body_radius"],
                                           "height": p["body_height"]}, kinematic()]),
        obj("FirePos", position=p["fire"]),
        obj("AcidPos", position=[0, 0.05, 1.2]),
        obj("HealthBar", position=p["bar"], scale=[0.25, 0.25, 0.25], components=[
            {"type": "health_bar_controller", "total_health": 100, "fg_object": f"{root}/HealthBar/fg"},
            {"type": "zombie_hit_binding"}], children=[
            obj("bg", components=[{"type": "MeshPart", "shape": "box", "size": [3.1, 0.35, 0.05],
                                   "color": [0.1, 0.1, 0.1, 1]}]),
            obj("fg", position=[0, 0, -0.04], components=[{"type": "MeshPart", "shape": "box",
                                                          "size": [3.0, 0.25, 0.05],
                                                          "color": [0.55, 0.85, 0.1, 1]}])]),
    ]


def health(root):
    return {"type": "enemy_damage", "blood_template": "templates/enemies/blood_effect",
            "explosion_prefeb": "templates/player/fx_explosion", "health_dis_contrl": f"{root}/HealthBar"}


def agent(speed, enabled=True):
    a = {"type": "NavMeshAgent", "speed": speed, "angular_speed": 240, "acceleration": 8,
         "stopping_distance": 0.5, "radius": 0.45}
    if not enabled:
        a["enabled"] = False
    return a


def melee_template(name, body, kind, acid, speed):
    root = "Zombie"
    attack = {"type": "zombie_attacking", "enabled": False, "zombie_type_selected": kind, "is_acid": acid,
              "anim_controller": root, "animtor_obj": root}
    if acid:
        attack.update({"acid_particles": f"{TEMPLATES}/acid_splash", "pos_to_spawn_acid": f"{root}/AcidPos"})
    return obj(root, "enemy_soldier", components=[
        agent(speed),
        {"type": "ModelInstance", "model": f"models/zombie_{body}"},
        {"type": "Animator", "controller": "animators/zombie"},
        {"type": "Ragdoll"},
        # Acts on its first frame: no post to run to, so it hands itself to
        # its melee attack at once.
        {"type": "enemy_movement_tower", "speed": speed},
        attack,
        health(root),
    ], children=rig_children(root, body))


def jumper_template(body, bullet, name="Zombie"):
    root = name
    return obj(root, "enemy_soldier", components=[
        {"type": "ModelInstance", "model": f"models/zombie_{body}"},
        {"type": "Animator", "controller": "animators/zombie", "current_state": "idle",
         "parameters": {"mover_speed": 0.1}},
        {"type": "Ragdoll"},
        {"type": "zombie_movement", "anim_controller": root},
        {"type": "enemy_attacking_1", "enabled": False, "speed": 4.0, "anim_controller": root,
         "bullet_template": bullet, "bullet_fire_pos": f"{root}/FirePos"},
        health(root),
    ], children=rig_children(root, body))


def spitter_template():
    root = "Zombie"
    return obj(root, "enemy_soldier", components=[
        {"type": "ModelInstance", "model": "models/zombie_spitter"},
        {"type": "Animator", "controller": "animators/zombie", "current_state": "spit_loop"},
        {"type": "Ragdoll"},
        {"type": "zombie_acid", "anim_controller": root, "acid_particles": f"{TEMPLATES}/acid_spit",
         "pos_to_spawn_acid": f"{root}/FirePos"},
        health(root),
    ], children=rig_children(root, "spitter"))


def boss_template():
    """The boss stands its ground and lobs a rock or two at the player's post
    every few seconds: it fights as a wave soldier does from where it stands,
    one throw a shooting state, with a rock for a bullet."""
    root = "Zombie"
    return obj(root, "enemy_soldier", components=[
        {"type": "ModelInstance", "model": "models/zombie_boss"},
        # Heavy and slow: its throws come at a fifth of a soldier's pace.
        {"type": "Animator", "controller": "animators/zombie", "current_state": "idle", "speed": 0.2,
         "parameters": {"mover_speed": 0.1}},
        {"type": "Ragdoll"},
        {"type": "enemy_attacking_wave", "anim_controller": root, "bullet_template": f"{TEMPLATES}/boss_rock",
         "bullet_fire_pos": f"{root}/FirePos"},
        health(root),
    ], children=rig_children(root, "boss"))


def effects():
    out = {
        # The acid a melee zombie splashes at the player's feet: while it
        # lies there the zombie's next blow waits.
        "acid_splash": obj("acid_splash", components=[
            {"type": "ModelInstance", "model": "models/fx_acid", "cast_shadows": False},
            {"type": "destroy_after_new", "time_to_destroy": ACID_LIFETIME},
            {"type": "AudioSource", "clip": "sounds/zombie_splat", "play_on_awake": True, "volume": 0.7},
            SOUND_SETTING]),
        "acid_spit": obj("acid_spit", components=[
            {"type": "ModelInstance", "model": "models/fx_zombie_spit", "cast_shadows": False},
            {"type": "destroy_after_new", "time_to_destroy": 0.8},
            {"type": "AudioSource", "clip": "sounds/zombie_splat", "play_on_awake": True, "volume": 0.6},
            SOUND_SETTING]),
        # A jumper fights as a soldier: its "bullets" are spat globs.
        "zombie_spit": {"name": "zombie_spit", "tag": "enemy_bullet", "components": [
            {"type": "SphereCollider", "is_trigger": True, "radius": 0.1},
            {"type": "enemy_bullet_mover"},
            {"type": "ModelInstance", "model": "models/fx_zombie_spit"}]},
        # The boss's rock: thrown onto a point in front of the player's post,
        # it hurts by how close it lands.
        "boss_rock": obj("boss_rock", components=[
            {"type": "ModelInstance", "model": "models/fx_rock"},
            {"type": "zombie_boss_throw", "is_player_gernade": False, "target": [0, 0.5, 11], "height": 6}]),
    }
    return out


def main():
    for body in zombie_models.KINDS:
        write_json(f"models/zombie_{body}.json", zombie_models.body(body))
    for name, model in zombie_models.fx_models().items():
        write_json(f"models/{name}.json", model)
    write_json("animators/zombie.clips.json", zombie_animator.clips(), indent=None)
    write_json("animators/zombie.json", zombie_animator.graph())
    for name, (body, kind, acid, speed) in MELEE.items():
        write_json(f"{TEMPLATES}/{name}.json", melee_template(name, body, kind, acid, speed))
    write_json(f"{TEMPLATES}/zombie_jumper.json", jumper_template("jumper", f"{TEMPLATES}/zombie_spit"))
    write_json(f"{TEMPLATES}/zombie_spitter.json", spitter_template())
    write_json(f"{TEMPLATES}/zombie_boss.json", boss_template())
    for name, t in effects().items():
        write_json(f"{TEMPLATES}/{name}.json", t)


if __name__ == "__main__":
    main()
