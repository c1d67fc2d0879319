#!/usr/bin/env python3
"""Writes the level content: gun models, clips and animator graphs, the
firing range models and templates, the level environments, the HUD pictures
and the level scene "assult_scene". Run from anywhere; the output is committed and running it
again reproduces the same files.

    tools/make_level/make_level_content.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "common"))

import guns  # noqa: E402
import assault  # noqa: E402
import explosives  # noqa: E402
import harbour  # noqa: E402
import hud_extras  # noqa: E402
import player_options_ui  # noqa: E402
import level_table  # noqa: E402
import levels  # noqa: E402
import outpost  # noqa: E402
import pictures  # noqa: E402
import range as rng  # noqa: E402
import ridge  # noqa: E402
import ruins  # noqa: E402
import scenery  # noqa: E402
import spawner_tables  # noqa: E402
import vehicles  # noqa: E402
import village  # noqa: E402
import ui_json  # noqa: E402
from range import obj, box  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))

PLAYER_LAYER = 8
# The view camera draws everything but the player's own rig; the gun camera
# draws only the rig, over it, so the gun never sinks into a wall.
VIEW_MASK = -1 & ~(1 << PLAYER_LAYER)
GUN_MASK = 1 << PLAYER_LAYER


def write_json(rel, data, compact=False):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- guns

# Low in the bottom-right corner, so the gun leaves the ground ahead (and
# the soldiers on it) in view.
GUN_POSE = [0.2, -0.23, 0.55]
RIG_GUNS = "Player/MainCamera/Guns"

# What the guns talk to on the HUD (scene paths; a gun template on its own
# leaves them empty).
HUD_LINKS = {
    "zoom_btn": "Canvas/Hud/ZoomButton",
    "shoot_btn": "Canvas/Hud/FireButton",
    "zoom_panel": "Canvas/Hud/ZoomPanel",
    "non_zoom_panel": "Canvas/Hud/NormalOverlay",
    "clip_size_panel": "Canvas/Hud/ClipDisplay",
    "crosshair": "Canvas/Hud/Crosshair",
    "head_shot_obj": "Canvas/Hud/HeadShot",
    "gun_view": "Player/MainCamera/GunCamera",
    # The first alarm switches the level's music to the combat track.
    "ingame_music": "ingame_music",
}

FX = "templates/player"
AIR_STRIKE = "templates/vehicles/air_strike"

# Per-gun configuration of the Gun behaviour (on top of its defaults).
GUN_CONFIG = {
    "gun_scout": {"KickPower": 8, "ZoomFOVLists": [30, 22, 15, 10], "SoundGunFire": "sounds/shot_sniper"},
    "gun_sniper": {"KickPower": 10, "ZoomFOVLists": [25, 18, 12, 8], "SoundGunFire": "sounds/shot_sniper"},
    "gun_assault": {"SemiAuto": True, "InfinityAmmo": True, "FireRate": 0.12, "KickPower": 3,
                    "HideGunWhileZooming": False, "ZoomFOVLists": [35, 28], "SoundGunFire": "sounds/shot_rifle"},
    "gun_machine": {"is_machine_gun": True, "SemiAuto": True, "InfinityAmmo": True, "FireRate": 0.08,
                    "KickPower": 2, "HideGunWhileZooming": False, "ZoomFOVLists": [38, 30],
                    "SoundGunFire": "sounds/shot_machine_gun"},
    "gun_rocket": {"is_rocket_launcher": True, "InfinityAmmo": False, "FireRate": 1.0, "CooldownTime": 1.0,
                   "KickPower": 15, "HideGunWhileZooming": False, "ZoomFOVLists": [35],
                   "SoundGunFire": "sounds/rocket_launch", "player_bullet": f"{FX}/player_rocket"},
    "gun_heavy_sniper": {"KickPower": 14, "CooldownTime": 1.0, "ZoomFOVLists": [20, 14, 9, 6],
                         "SoundGunFire": "sounds/shot_sniper"},
    "gun_marksman": {"SemiAuto": True, "InfinityAmmo": True, "FireRate": 0.35, "KickPower": 6,
                     "ZoomFOVLists": [28, 20, 14], "SoundGunFire": "sounds/shot_rifle"},
}


def gun_points(muzzle_z, layer):
    flash = obj("Muzzle", position=[0, 0.02, muzzle_z], layer=layer, active=False, components=[
        {"type": "MeshPart", "shape": "sphere", "size": [0.09, 0.09, 0.16], "color": [1.0, 0.82, 0.35],
         "cast_shadows": False}],
        children=[obj("Flare", layer=layer, rotation=[0, 0, 45], components=[
            {"type": "MeshPart", "shape": "box", "size": [0.2, 0.02, 0.02], "color": [1.0, 0.9, 0.5],
             "cast_shadows": False}])])
    return [
        obj("MissileOuter", position=[0, 0.02, muzzle_z], layer=layer),
        obj("ShellSpawn", position=[0.06, 0.03, 0.0], rotation=[0, 0, 0], layer=layer),
        obj("GoldenBulletPos", position=[0, 0.02, muzzle_z + 0.1], layer=layer),
        flash,
    ]


def gun_behaviour(name, me, in_scene, thrower):
    g = {"type": "Gun", "SoundBoltStart": "sounds/click", "SoundBoltEnd": "sounds/click2",
         "SoundReloadStart": "sounds/click", "SoundReloadEnd": "sounds/click2"}
    if thrower:
        # What the thrower sends off is the call-in: the strike aircraft.
        g.update({"is_gernade": True, "gernade_obj": AIR_STRIKE, "gernade_pos": f"{me}/GernadePos"})
    else:
        g.update({"Bullets": f"{FX}/tracer", "LifeTimeBullet": 1.5, "Shell": f"{FX}/shell",
                  "ShellSpawn": f"{me}/ShellSpawn", "player_bullet": f"{FX}/player_bullet",
                  "MissileOuter": f"{me}/MissileOuter", "golden_bullet_obj": f"{FX}/golden_bullet",
                  "golden_bullet_pos": f"{me}/GoldenBulletPos", "muzzle": f"{me}/Muzzle"})
        g.update(GUN_CONFIG[name])
        if g.get("is_rocket_launcher"):
            g["rocket"] = f"{me}/pivot/rocket"
    if in_scene:
        g.update(HUD_LINKS)
    return g


def gun_object(index, name, muzzle_z, parent_path="", thrower=False, in_scene=False):
    layer = PLAYER_LAYER
    title = name[len("gun_"):]
    obj_name = f"Gun{index}_{title}"
    me = f"{parent_path}/{obj_name}" if parent_path else obj_name
    components = [
        {"type": "Animation", "clips": f"animators/{name}.clips", "clip": "Idle"},
        {"type": "Animator", "controller": f"animators/{name}"},
        {"type": "AudioSource", "volume": 0.9},
        # The shots follow the sound setting like every other effect.
        {"type": "AudioPause1", "isMusic": False},
        gun_behaviour(name, me, in_scene, thrower),
    ]
    pivot_kids = [guns.rocket_object(obj, layer)] if name == "gun_rocket" else None
    children = [obj("pivot", layer=layer, components=[{"type": "ModelInstance", "model": f"models/{name}",
                                                        "cast_shadows": False}], children=pivot_kids)]
    if thrower:
        children.append(obj("GernadePos", position=[0, 0.1, 0.4], layer=layer))
    else:
        children += gun_points(muzzle_z, layer)
    # Put away until the holder hands it out.
    # Tagged "gun": the one active at a time is the current gun.
    return obj(obj_name, "gun", position=GUN_POSE, layer=layer, active=False, components=components,
               children=children)


def write_guns():
    for index, name, parts, kind, bolt_len, reload_len, lift in guns.GUNS:
        write_json(f"models/{name}.json", {"parts": parts()})
        write_json(f"animators/{name}.clips.json", guns.firearm_clips(kind, bolt_len, reload_len), compact=False)
        write_json(f"animators/{name}.json", guns.animator_graph(lift))
    index, name = guns.THROWER
    write_json(f"models/{name}.json", {"parts": guns.thrower_parts()})
    write_json(f"animators/{name}.clips.json", guns.thrower_clips())
    write_json(f"animators/{name}.json", guns.animator_graph(None, has_zoom=False))


MUZZLE_Z = {"gun_scout": 0.7, "gun_sniper": 0.78, "gun_assault": 0.55, "gun_machine": 0.8, "gun_rocket": 0.85,
            "gun_heavy_sniper": 0.95, "gun_marksman": 0.72}


def all_gun_objects(parent_path, in_scene):
    out = []
    for index, name, *_ in guns.GUNS:
        out.append(gun_object(index, name, MUZZLE_Z[name], parent_path, in_scene=in_scene))
    index, name = guns.THROWER
    out.append(gun_object(index, name, 0.4, parent_path, thrower=True, in_scene=in_scene))
    return out


# ---------------------------------------------------------------- rig

def player_rig(in_scene):
    guns_path = "Player/MainCamera/Guns"
    gun_objs = all_gun_objects(guns_path, in_scene)
    camera = obj("MainCamera", "MainCamera", [0, 1.6, 0], layer=PLAYER_LAYER, components=[
        {"type": "Camera", "field_of_view": 40, "near_clip_plane": 0.1, "far_clip_plane": 1500,
         "culling_mask": VIEW_MASK},
        {"type": "AudioSource", "volume": 1.0},
        {"type": "AudioPause1", "isMusic": False},
        {"type": "play_fx", "click_sound": "sounds/click", "click2_sound": "sounds/click2",
         "coin_sound": "sounds/coin"},
        {"type": "camera_controller", "gun_camera": "Player/MainCamera/GunCamera", "look": "Player",
         "carrier": "Player"},
        {"type": "camera_lookat", "enabled": False},
    ], children=[
        obj("GunCamera", layer=PLAYER_LAYER, components=[
            {"type": "Camera", "field_of_view": 60, "near_clip_plane": 0.01, "far_clip_plane": 10, "depth": 1,
             "clear_flags": 2, "culling_mask": GUN_MASK}]),
        obj("Guns", layer=PLAYER_LAYER, children=gun_objs),
    ])
    health = {"type": "player_damage_controller"}
    if in_scene:
        health.update({"damage_shower_texture": "Canvas/DamageFlash", "scraths": "Canvas/Scratches",
                       "ingame_panel": "Canvas/Hud"})
    return obj("Player", "Player", [0, 3.9, 0], layer=PLAYER_LAYER, components=[
        # What the enemy bullets hit: the rig from the deck to above the
        # camera. The gun's own ray skips the player's layer.
        box([1.4, 2.6, 1.4], center=[0, 0.9, 0], trigger=True),
        health,
        {"type": "MouseLook"},
        # Assault levels only: the level's start enables it, and it moves the
        # player when the level has move points.
        {"type": "Player_move_assult", "enabled": False},
        {"type": "GunHanddle", "FPScamera": "Player/MainCamera",
         "Guns": [f"{guns_path}/{g['name']}" for g in gun_objs]},
        {"type": "FPSInputController", "gunHanddle": "Player"},
        # Rides the carrier ("player_heli") from the first frame on.
        {"type": "go_into_heli"},
    ], children=[camera,
                 # Where the thrown grenade comes down: on the ground ahead.
                 obj("GernadeTarget", "gernade_pos", [0, -3.9, 22], layer=PLAYER_LAYER)])


# ---------------------------------------------------------------- HUD

def rect(amin, amax=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "UIRect", "anchor_min": list(amin), "anchor_max": list(amax or amin),
         "anchored_position": list(pos), "size_delta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


FULL = dict(amin=(0, 0), amax=(1, 1))


def image(color, picture=None, raycast=False, **kw):
    c = {"type": "Image", "color": color, "raycast_target": raycast}
    if picture:
        c["picture"] = f"ui/hud/{picture}"
    c.update(kw)
    return c


def text(s, size, color=(1, 1, 1, 1), align="middle_center"):
    return {"type": "Text", "text": s, "font_size": size, "alignment": align, "color": list(color),
            "raycast_target": False}


def label(name, s, font_size, **r):
    return obj(name, components=[rect(**r), text(s, font_size)])


def button(name, r, color, caption, size, picture="round_button", on_click=None, extra=()):
    b = {"type": "Button"}
    if on_click:
        b["on_click"] = on_click
    return obj(name, components=[r, image(color, picture, raycast=True), b, *extra],
               children=[label("Label", caption, size, **FULL)] if caption else None)


def step_button(name, kind, x, caption):
    # A scope-step button shows its active picture while a finger is on it.
    return obj(name, components=[rect((1, 1), pos=(x, -70), size=(80, 80)),
                                 image([0.15, 0.15, 0.15, 0.01], "round_button", raycast=True), {"type": "Button"},
                                 {"type": "ZoomInOut", "btnType": kind, "imgSimple": f"Canvas/Hud/{name}/Simple",
                                  "imgActive": f"Canvas/Hud/{name}/Active"}],
               children=[obj("Simple", components=[rect(**FULL), image([0.15, 0.15, 0.15, 0.75], "round_button")]),
                         obj("Active", active=False,
                             components=[rect(**FULL), image([0.9, 0.7, 0.2, 0.9], "round_button")]),
                         label("Label", caption, 44, **FULL)])


def hud():
    scope = obj("ZoomPanel", "zoom_panel", active=False, components=[rect(**FULL)], children=[
        obj("Scope", components=[rect((0.5, 0.5), size=(800, 800)), image([1, 1, 1, 1], "scope")]),
        # Black from the scope's edges to the screen's, on every side.
        obj("Left", components=[rect((0, 0), (0.5, 1), pos=(-200, 0), size=(-400, 0)), image([0, 0, 0, 1])]),
        obj("Right", components=[rect((0.5, 0), (1, 1), pos=(200, 0), size=(-400, 0)), image([0, 0, 0, 1])]),
        obj("Top", components=[rect((0.5, 0.5), (0.5, 1), pos=(0, 200), size=(800, -400)), image([0, 0, 0, 1])]),
        obj("Bottom", components=[rect((0.5, 0), (0.5, 0.5), pos=(0, -200), size=(800, -400)),
                                  image([0, 0, 0, 1])]),
    ])
    normal = obj("NormalOverlay", components=[rect(**FULL), image([1, 1, 1, 1], "vignette")])
    head_shot = obj("HeadShot", active=False, components=[rect((0.5, 0.5), pos=(0, 120), size=(400, 60)),
                                                          text("HEAD SHOT", 44, color=(1, 0.85, 0.2, 1)),
                                                          {"type": "head_shot_blip", "seconds": 1.0}])
    rockets = obj("RocketCounter", active=False, components=[rect((1, 0), pos=(-470, 80), size=(150, 50)),
                                                             image([0, 0, 0, 0.45])], children=[
        obj("Count", components=[rect(**FULL), text("0", 30)])])
    out_of_rockets = obj("OutOfRockets", active=False, components=[
        rect((0.5, 0.5), pos=(0, -120), size=(500, 60)), text("OUT OF ROCKETS", 40, color=(1, 0.3, 0.2, 1))])
    crosshair = obj("Crosshair", components=[rect((0.5, 0.5), size=(56, 56)), image([1, 1, 1, 0.9], "crosshair")])
    # The thumb's corner, bottom right: FIRE, with SCOPE and RELOAD in a
    # column beside it, all under the zoom arc.
    fire = button("FireButton", rect((1, 0), pos=(-150, 140), size=(190, 190)), [0.78, 0.16, 0.1, 0.85],
                  "FIRE", 34, extra=[{"type": "continous_clicked"}])
    zoom_btn = button("ZoomButton", rect((1, 0), pos=(-330, 80), size=(110, 110)), [0.2, 0.45, 0.65, 0.85],
                      "SCOPE", 22, on_click={"target": "Player", "method": "zoom_pressed"})
    reload_btn = button("ReloadButton", rect((1, 0), pos=(-330, 205), size=(100, 100)), [0.55, 0.5, 0.2, 0.85],
                        "RELOAD", 20, on_click={"target": "Player", "method": "Reload"})
    # A row left of the pause button, along the top edge.
    zoom_in = step_button("ZoomIn", 0, -180, "+")
    zoom_out = step_button("ZoomOut", 1, -280, "-")
    # The arc: a half ring on the right, between the step buttons above and
    # the thumb's buttons below; the finger drags down it.
    arc = obj("ZoomArc", components=[
        rect((1, 0.5), pos=(-200, 30), size=(320, 320)),
        image([1, 1, 1, 0.18], "zoom_arc", raycast=True),
        {"type": "Button", "on_pointer_down": {"target": "Canvas/Hud/ZoomArc", "method": "OnPointerDown"}},
        {"type": "radial_slider_zoom", "bar": "Canvas/Hud/ZoomArc/Bar", "button": "Canvas/Hud/ZoomArc/Knob"},
    ], children=[
        obj("Bar", components=[rect(**FULL), image([0.95, 0.75, 0.2, 0.9], "zoom_arc", fill_method="radial360",
                                                   fill_origin=2, fill_amount=0.0)]),
        obj("Knob", components=[rect(**FULL)], children=[
            obj("Dot", components=[rect((0.5, 1), pos=(0, -14), size=(56, 56)), image([1, 1, 1, 1], "knob")])]),
    ])
    clip = obj("ClipDisplay", components=[rect((0, 0), pos=(190, 70), size=(300, 80)),
                                          image([0, 0, 0, 0.45]),
                                          {"type": "clip_size_manager", "bullets": "Canvas/Hud/ClipDisplay/Bullets",
                                           "bar": "Canvas/Hud/ClipDisplay/Bar"}], children=[
        obj("Bullets", components=[rect((0, 0), (1, 1), pos=(0, 12), size=(0, -24)),
                                   text("30/30", 36, align="middle_center")]),
        obj("BarBack", components=[rect((0, 0), (1, 0), pos=(0, 10), size=(-20, 12), pivot=(0.5, 0)),
                                   image([1, 1, 1, 0.2])]),
        obj("Bar", components=[rect((0, 0), (1, 0), pos=(0, 10), size=(-20, 12), pivot=(0.5, 0)),
                               image([0.95, 0.8, 0.3, 1], fill_method="horizontal", fill_amount=1.0)]),
    ])
    health = obj("Health", components=[rect((0, 1), pos=(190, -80), size=(300, 56)), image([0, 0, 0, 0.45])],
                 children=[
        obj("Bar", components=[rect((0, 0), (1, 1), pos=(0, 0), size=(-16, -16)),
                               image([0.85, 0.15, 0.12, 0.95], fill_method="horizontal", fill_amount=1.0)]),
        obj("Value", components=[rect(**FULL), text("100", 32)]),
        obj("Caption", components=[rect((0, 1), (1, 1), pos=(0, 16), size=(0, 26)), text("HEALTH", 20)]),
    ])
    # The first level's hint rides on the HUD, so a pause or end panel hides it.
    tips = obj("TipsPanel", active=False, components=[rect((0.5, 1), pos=(0, -175), size=(700, 70)),
                                                      image([0, 0, 0, 0.45]), {"type": "level_tip"}], children=[
        label("Text", "Drag on the left to aim, drag down the arc to zoom, hold FIRE", 21, **FULL)])
    # Shown by the start button; until then nothing on it has started, so
    # the clip display first reads the clip the gun was given.
    hud_root = obj("Hud", active=False, components=[rect(**FULL)],
                   children=[scope, normal, hud_extras.damage_direction(rect, image), crosshair,
                             hud_extras.hit_marker(rect, image), health, head_shot, rockets, out_of_rockets, clip, arc, zoom_in,
                             zoom_out, zoom_btn, reload_btn, fire, *hud_interface_widgets(), tips,
                             hud_extras.freeze_timer(rect, image, text)])
    # The title and brief follow the level played (entry k: level k).
    titles, briefs = level_table.start_texts()
    start = obj("StartPanel", components=[rect(**FULL), {"type": "Panel", "color": [0.02, 0.03, 0.02, 0.6]},
                                          {"type": "level_title", "titles": titles, "briefs": briefs,
                                           "title": "Canvas/StartPanel/Title", "brief": "Canvas/StartPanel/Brief"}],
                children=[
                    label("Title", titles[1], 64, amin=(0.5, 0.5), pos=(0, 170), size=(900, 90)),
                    label("Brief", briefs[1], 34, amin=(0.5, 0.5), pos=(0, 90), size=(900, 50)),
                    button("StartButton", rect((0.5, 0.5), pos=(0, -60), size=(360, 110)),
                           [0.75, 0.2, 0.1, 1], "START", 52, picture=None,
                           on_click={"target": "Starter", "method": "start_the_game"}),
                ])
    fade = obj("Fade", "fade", components=[rect(**FULL), image([0, 0, 0, 0]),
                                           {"type": "Animation", "clips": "animators/hud_fade.clips",
                                            "play_automatically": False},
                                           {"type": "fade", "anim_name": "fade_in"}],
               children=[obj("Shutter")])
    # The red flash of a hit, and the scratches of the player's death.
    flash = obj("DamageFlash", active=False, components=[rect(**FULL), image([0.8, 0.05, 0.02, 1], "damage_vignette")])
    scratches = obj("Scratches", active=False, components=[rect(**FULL), image([0.35, 0.02, 0.02, 0.55])])
    return with_player_options(obj("Canvas", components=[ui_json.canvas(),
                                     # The kill-cam shows the shot, not the HUD.
                                     {"type": "kill_cam_hud",
                                      "hidden_during_kill_cam": ["Canvas/Hud", hud_extras.HINTS]},
                                     {"type": "panel_cover", "hidden_under_panels": [hud_extras.HINTS]}],
               children=[flash, scratches, hud_root, hud_extras.tutorial(rect, image, text, button),
                         *interface_panels(), fade, start, loading_screen()]))


# ---------------------------------------------------------------- interface panels
# The interface's own widgets: counters on the HUD, pause, the end panels and
# the loading screen. Buttons call the InGameGUI on "GUI" by message name.

GUI = "GUI"
DARK = [0.02, 0.03, 0.02, 0.78]


def gui_button(name, r, caption, method, arg=None, color=(0.75, 0.2, 0.1, 1), size=30):
    call = {"target": GUI, "method": method}
    if arg is not None:
        call["arg"] = arg
    return button(name, r, list(color), caption, size, picture=None, on_click=call)


def hud_kill_counter():
    return obj("KillCounter", components=[rect((0.5, 1), pos=(0, -45), size=(240, 50)), image([0, 0, 0, 0.45])],
               children=[label("Caption", "KILLS", 24, amin=(0, 0), amax=(0.5, 1)),
                         obj("Count", components=[rect((0.5, 0), (1, 1)), text("0", 32)])])


def hud_vehicle_counter():
    # Under the kills; the interface shows it on levels that send vehicles.
    return obj("VehicleCounter", components=[rect((0.5, 1), pos=(0, -100), size=(240, 44)), image([0, 0, 0, 0.45])],
               children=[label("Caption", "VEHICLES", 20, amin=(0, 0), amax=(0.5, 1)),
                         obj("Count", components=[rect((0.5, 0), (1, 1)), text("0", 28)])])


def hud_pause_button():
    return gui_button("PauseButton", rect((1, 1), pos=(-70, -70), size=(90, 90)), "II", "pause_btn",
                      color=(0.15, 0.15, 0.15, 0.8), size=36)


def hud_consumables():
    # A column on the left edge: each button shows the count it spends.
    items = [("AirStrike", "AIR", "air_strike_btn", 150), ("Medic", "MED", "medic_kit_btn", 50),
             ("Freeze", "ICE", "freez_btn", -50), ("RocketKit", "RPG", "rocket_kit_btn", -150)]
    out = []
    for name, caption, method, y in items:
        b = gui_button(name, rect((0, 0.5), pos=(60, y), size=(90, 90)), caption, method,
                       color=(0.2, 0.3, 0.2, 0.85), size=24)
        if name != "RocketKit":
            # The caption over the count, both inside the button, so a
            # three-figure stock still fits.
            b["children"][0]["components"][0] = rect((0, 0.35), (1, 1))
            b["children"].append(obj("Count", components=[rect((0, 0), (1, 0.35), pos=(0, 4)),
                                                          text("0", 22, color=(1, 0.9, 0.3, 1))]))
        out.append(b)
    return out


def hud_interface_widgets():
    return [hud_kill_counter(), hud_vehicle_counter(), hud_pause_button(), *hud_consumables()]


# The end and pause panels pop in; they appear at time scale 0, where the
# popup steps a fixed amount a frame.
PANEL_POP = {"type": "popup_scaling", "curve": [[0, 0], [0.6, 1.06], [1, 1]], "initial_scale_factor": 0.6,
             "final_scale_factor": 1, "speed": 3}


def full_panel(name, title, children, active=False, color=DARK):
    return obj(name, active=active, components=[rect(**FULL), {"type": "Panel", "color": color}, dict(PANEL_POP)],
               children=[label("Title", title, 60, amin=(0.5, 0.5), pos=(0, 250), size=(1000, 90)), *children])


def leave_buttons(y, with_next=False):
    # Centred as a row of two, or of three with "next".
    x = (-230, 0) if with_next else (-115, 115)
    out = [gui_button("RestartButton", rect((0.5, 0.5), pos=(x[0], y), size=(200, 90)), "RESTART", "restart_btn"),
           gui_button("HomeButton", rect((0.5, 0.5), pos=(x[1], y), size=(200, 90)), "HOME", "home_btn")]
    if with_next:
        out.append(gui_button("NextButton", rect((0.5, 0.5), pos=(230, y), size=(200, 90)), "NEXT", "next_btn"))
    return out


def aim_speed_slider(panel):
    # The look sensitivity sits on the pause panel, away from the look area
    # of the HUD, where dragging it would also turn the view.
    p = f"Canvas/{panel}/AimSpeed"
    return obj("AimSpeed", components=[rect((0.5, 0.5), pos=(0, -30), size=(420, 44)),
                                       image([0, 0, 0, 0.5], raycast=True),
                                       {"type": "Slider", "min_value": 0, "max_value": 1, "value": 0.5,
                                        "fill_rect": f"{p}/Fill", "handle_rect": f"{p}/Handle",
                                        "on_value_changed": {"target": p, "method": "on_slider_change"}},
                                       {"type": "sensitivity_value", "slider": p}], children=[
        obj("Fill", components=[rect((0, 0), (0.5, 1)), image([0.4, 0.7, 0.9, 0.8])]),
        obj("Handle", components=[rect((0.5, 0.5), size=(28, 56)), image([1, 1, 1, 1])]),
        obj("Caption", components=[rect((0, 1), (1, 1), pos=(0, 24), size=(0, 34)), text("AIM SPEED", 26)]),
    ])


def pause_panel():
    return with_options(full_panel("PausePanel", "PAUSED", [
        gui_button("ResumeButton", rect((0.5, 0.5), pos=(0, 100), size=(300, 100)), "RESUME", "resume_btn", size=40),
        aim_speed_slider("PausePanel"),
        *leave_buttons(-150)]))


# The player's options: a button on the pause panel opens their panel over it;
# the canvas carries the control layout and the frame counter.
OPTIONS_OWNER = "Canvas/PausePanel"
# HUD widgets the left-handed layout mirrors and the size and opacity options scale.
LAYOUT_CONTROLS = ["FireButton", "ZoomButton", "ReloadButton", "ZoomIn", "ZoomOut", "ZoomArc", "PauseButton",
                   "AirStrike", "Medic", "Freeze", "RocketKit"]
LAYOUT_DISPLAYS = ["ClipDisplay", "Health", "RocketCounter"]


def options_builders():
    return {"obj": obj, "rect": rect,
            "image": lambda color, raycast=False: image(list(color), raycast=raycast),
            "text": lambda s, size, align="middle_center": text(s, size, align=align)}


def with_options(panel):
    b = options_builders()
    panel["components"].append(player_options_ui.options_door(OPTIONS_OWNER))
    panel["children"].append(player_options_ui.open_button(
        OPTIONS_OWNER, rect((0.5, 0.5), pos=(-140, -265), size=(260, 70)), b, color=(0.25, 0.35, 0.2, 1)))
    panel["children"].append(player_options_ui.save_replay_button(
        OPTIONS_OWNER, rect((0.5, 0.5), pos=(140, -265), size=(260, 70)), b))
    panel["children"].append(player_options_ui.options_overlay(OPTIONS_OWNER, b))
    return panel


def with_player_options(canvas):
    canvas["components"].append(player_options_ui.control_layout("Canvas/Hud", LAYOUT_CONTROLS, LAYOUT_DISPLAYS,
                                                                         "Crosshair", ["ZoomArc"]))
    canvas["children"].append(player_options_ui.frame_counter(options_builders()))
    return canvas


# The end panel's lines slide in from the left, one after another.
def slide_in(delay_step):
    return {"type": "curveMove", "curve": [[0, 0], [1, 1]], "speed": 2.5 - 0.4 * delay_step,
            "quickSlideDistance": [-420, 0, 0]}


def stat_line(name, caption, y, order=0):
    return obj(name, components=[rect((0.5, 0.5), pos=(0, y), size=(600, 50)), slide_in(order)], children=[
        label("Caption", caption, 32, amin=(0, 0), amax=(0.6, 1)),
        obj("Value", components=[rect((0.6, 0), (1, 1)), text("0", 36, color=(1, 0.85, 0.2, 1))])])


def objective_ticks():
    names = [("Tick0", "ALL ENEMIES DOWN"), ("Tick1", "HEAD SHOT"), ("Tick2", "MISSION COMPLETE")]
    return obj("Objectives", components=[rect((0, 0.5), pos=(170, 0), size=(300, 200))], children=[
        obj(n, active=False, components=[rect((0, 1), (1, 1), pos=(0, -30 - 60 * i), size=(0, 50)),
                                         text("+ " + s, 22, color=(0.5, 1, 0.5, 1))])
        for i, (n, s) in enumerate(names)])


def small_box(name, caption, buttons, pos, active=False):
    return obj(name, active=active, components=[rect((0.5, 0.5), pos=pos, size=(460, 150)),
                                                image([0.1, 0.1, 0.12, 0.92])],
               children=[label("Text", caption, 26, amin=(0, 0.55), amax=(1, 1)), *buttons])


def success_panel():
    share = small_box("SharePanel", "Share the game for 100 coins", [
        gui_button("ShareButton", rect((0.5, 0), pos=(-90, 45), size=(160, 60)), "SHARE", "share_btn", size=24),
        gui_button("CloseButton", rect((0.5, 0), pos=(90, 45), size=(160, 60)), "LATER", "close_share_panel",
                   size=24)], pos=(350, -290), active=True)
    share_added = small_box("ShareAdded", "100 coins added", [
        gui_button("OkButton", rect((0.5, 0), pos=(0, 45), size=(160, 60)), "OK", "ok_share_added", size=24)],
        pos=(350, -290))
    doubled = small_box("DoubledPanel", "Coins doubled", [
        obj("Amount", components=[rect((0.5, 0.5), pos=(0, -5), size=(200, 36)), text("0", 30)]),
        gui_button("OkButton", rect((0.5, 0), pos=(0, 30), size=(160, 44)), "OK", "ok_doubled_panel", size=24)],
        pos=(0, 40))
    question = small_box("RateQuestion", "Do you like the game?", [
        gui_button("YesButton", rect((0.5, 0), pos=(-90, 45), size=(160, 60)), "YES", "yes_or_no", 1, size=24),
        gui_button("NoButton", rect((0.5, 0), pos=(90, 45), size=(160, 60)), "NO", "yes_or_no", 0, size=24)],
        pos=(-350, -290))
    rate = small_box("RatePanel", "Enjoying it? Rate us", [
        gui_button("RateButton", rect((0.5, 0), pos=(0, 45), size=(200, 60)), "RATE", "rate_btn", size=24)],
        pos=(-350, -290))
    # The interface's rate button hands on to it: the store page opens, the panel goes.
    rate["components"].append({"type": "rate_us_panel"})
    p = full_panel("SuccessPanel", "MISSION ACCOMPLISHED", [
        stat_line("Kills", "ENEMIES KILLED", 140), stat_line("HeadShots", "HEAD SHOTS", 80, 1),
        stat_line("Coins", "COINS", 20, 2), objective_ticks(),
        obj("LevelBadge", active=False, components=[rect((0.5, 0.5), pos=(0, 190), size=(400, 40)),
                                                    text("LEVEL CLEARED", 28, color=(0.5, 1, 0.5, 1))]),
        *leave_buttons(-130, with_next=True), double_coins_button(), share, share_added, doubled, question, rate])
    p["components"].append({"type": "Success_animator", "level_obj": "Canvas/SuccessPanel/LevelBadge"})
    p["components"].append({"type": "level_complete_analytics"})
    return p


def double_coins_button():
    # A rewarded video watched to the end pays the level's coins again; on a
    # phone the button is there only while a video is ready.
    path = "Canvas/SuccessPanel/DoubleCoinsButton"
    return button("DoubleCoinsButton", rect((0.5, 0.5), pos=(430, 20), size=(230, 64)), [0.85, 0.6, 0.1, 1],
                  "x2 COINS", 28, picture=None, on_click={"target": path, "method": "double_coins_pressed"},
                  extra=[{"type": "reward_video_interface", "is_double_coins": True}])


def fail_panel():
    p = full_panel("FailPanel", "MISSION FAILED", [
        label("Hint", "Stock up on medic kits and try again.", 30, amin=(0.5, 0.5), pos=(0, 120), size=(900, 50)),
        gui_button("BuyButton", rect((0.5, 0.5), pos=(0, 20), size=(300, 90)), "BUY ITEMS", "buy_btn",
                   color=(0.2, 0.45, 0.2, 1)),
        *leave_buttons(-130)], color=[0.15, 0.02, 0.02, 0.8])
    p["components"].append({"type": "level_fail_analytics"})
    return p


def loading_screen():
    base = "Canvas/Loading"
    return obj("Loading", active=False, components=[
        rect(**FULL), {"type": "Panel", "color": [0, 0, 0, 1]},
        {"type": "loading_text", "loading_string": f"{base}/Caption", "percentage_loaded": f"{base}/Percent",
         "loading_bar": f"{base}/Bar",
         "objs": ["Canvas/Hud", "Canvas/PausePanel", "Canvas/SuccessPanel", "Canvas/FailPanel"]}], children=[
        obj("Caption", components=[rect((0.5, 0.5), pos=(0, 60), size=(600, 70)), text("LOADING", 52)]),
        obj("BarBack", components=[rect((0.5, 0.5), pos=(0, -20), size=(700, 24)), image([1, 1, 1, 0.2])]),
        obj("Bar", components=[rect((0.5, 0.5), pos=(0, -20), size=(700, 24)),
                               image([0.95, 0.8, 0.3, 1], fill_method="horizontal", fill_amount=0.0)]),
        obj("Percent", components=[rect((0.5, 0.5), pos=(0, -70), size=(300, 50)), text("0%", 32)])])


def interface_panels():
    return [pause_panel(), success_panel(), fail_panel()]


def ingame_gui():
    hud_p = "Canvas/Hud"
    win = "Canvas/SuccessPanel"
    return {"type": "InGameGUI", "ingame_penel": hud_p, "out_of_rockets": f"{hud_p}/OutOfRockets",
            "rocket_count_left": f"{hud_p}/RocketCounter", "rocket_count": f"{hud_p}/RocketCounter/Count",
            "pause_panel": "Canvas/PausePanel", "level_success_panel": win, "level_fail_panel": "Canvas/FailPanel",
            "scrath_panel": "Canvas/Scratches", "loading_obj": "Canvas/Loading",
            "rate_us_panel": f"{win}/RatePanel", "rate_us_check": f"{win}/RateQuestion",
            "share_us_panel": f"{win}/SharePanel", "share_added_coins": f"{win}/ShareAdded",
            "doubled_panel": f"{win}/DoubledPanel", "double_coins_text": f"{win}/DoubledPanel/Amount",
            "objective_ticks": [f"{win}/Objectives/Tick{i}" for i in range(3)],
            "enemies_killed_count": f"{hud_p}/KillCounter/Count",
            "vehicles_destroyed_count": f"{hud_p}/VehicleCounter/Count",
            "game_end_enimies_killed_count": f"{win}/Kills/Value",
            "game_end_headshot_count": f"{win}/HeadShots/Value", "game_end_total_coins": f"{win}/Coins/Value",
            "health_value_count": f"{hud_p}/Health/Value", "health_img": f"{hud_p}/Health/Bar",
            "air_strike_count": f"{hud_p}/AirStrike/Count", "medi_kit_count": f"{hud_p}/Medic/Count",
            "freez_count": f"{hud_p}/Freeze/Count", "store_panel": "ItemStore/Store", "share_script": "Promo"}


# ---------------------------------------------------------------- scene

def read_content(rel):
    with open(os.path.join(ROOT, rel + ".json"), encoding="utf-8") as f:
        return json.load(f)


def read_template(name):
    return read_content("templates/" + name)


def env_file(level):
    """Level 1 keeps the name it always had."""
    return "levels/outpost_env" if level == 1 else f"levels/{level_table.plan(level)['map']}_{level}_env"


# Level 3 places its own barrels by the cover; later levels get one beside
# each low wall of their map.
FIRST_LEVEL_WITH_COVER_BARRELS = 4


def write_explosives():
    for name, fn in explosives.MODELS.items():
        write_json(f"models/{name}.json", fn())
    for name, fn in explosives.TEMPLATES.items():
        write_json(f"{explosives.FX}/{name}.json", fn())


def write_levels():
    # Environments of levels no longer in the table go.
    folder = os.path.join(ROOT, "levels")
    wanted = {os.path.basename(env_file(level)) + ".json" for level in range(1, level_table.LAST_LEVEL + 1)}
    for old in os.listdir(folder):
        if old.endswith("_env.json") and old not in wanted:
            os.remove(os.path.join(folder, old))
    for level in range(1, level_table.LAST_LEVEL + 1):
        _, m, lv = level_table.build_level(level)
        name = level_table.plan(level)["map"]
        if level_table.base_level(level) >= FIRST_LEVEL_WITH_COVER_BARRELS and "barrels" not in lv:
            lv["barrels"] = explosives.cover_barrels(m)
        env = levels.build_env(m, lv, read_template("enemies/soldier_tower_para"))
        scenery.flatten_mounds(env["children"])
        scenery.dress(env["children"], tags=scenery.COVER_SURFACES)
        scenery.vary_sky(env, level)
        for b_name, b_pos, b_heading in explosives.BUILDINGS.get(name, []):
            env["children"].append(explosives.building(b_name, b_pos, b_heading))
        if level_table.plan(level)["carrier"] == "assault":
            env["children"] += assault.move_points(level_table.base_level(level), lv.get("move_chain"))
        write_json(env_file(level) + ".json", explosives.arm(env))
    write_json(levels.TOWER + ".json",
               levels.watch_tower(read_template("enemies/soldier_tower")))


def scene():
    # The zombie kinds follow the soldier kinds in the enemy list.
    assert len(outpost.SOLDIER_TEMPLATES) == ruins.FIRST
    last = level_table.LAST_LEVEL
    env_array = [None] + [env_file(level) for level in range(1, last + 1)]
    env_pos = [None] + ["EnvPlacement"] * last
    # The sky, the fog and the sun come with each level's environment.
    objects = [
        obj("Settings", components=[{"type": "GameManager1"}]),
        obj("GUI", "ingamegui", components=[
            {"type": "GameManager"},
            ingame_gui()]),
        obj("EnvPlacement"),
        obj("BulletManager", components=[{"type": "bullet_manager"}, {"type": "golden_bullet_setter"}]),
        # The level's analytics events and the share sheet the end panel uses.
        obj("Promo", components=[{"type": "level_Start_analytics"}, {"type": "screen_resolution_analytics"},
                                 {"type": "Share"}]),
        # Scenes hold their objects inline: the cue player and the music are
        # copies of their templates.
        read_template("audio/interactive_sound"),
        read_template("audio/ingame_music"),
        spawner_tables.spawner(),
        hud_extras.store_items(),
        hud_extras.tut_manager(),
        hud_extras.tutorial_heli_pos(),
        explosives.rocket_blast(),
        carrier(),
        player_rig(in_scene=True),
        hud(),
        # The item store panel the HUD and the failure panel open (a pause).
        read_template("ui/item_store"),
        obj("Starter", components=[{"type": "game_starter", "env_array": env_array, "env_array_pos": env_pos,
                                    "enemy_array": outpost.SOLDIER_TEMPLATES + ruins.ZOMBIE_TEMPLATES,
                                    "start_objs": ["Canvas/Hud"],
                                    "start_panel": "Canvas/StartPanel", "tips_panel": "Canvas/Hud/TipsPanel",
                                    "player": "Carrier", "gui_script": "GUI"}]),
    ]
    return {"objects": objects}


def carrier():
    """The player's carrier: it hovers, or flies the level's loop (the level
    set-up switches its movers); the player's rig and the level's carrier
    body board it."""
    return obj("Carrier", "player_heli", [0, 0, 0], components=[
        {"type": "heli_static_movement"},
        {"type": "bird_movement_1", "enabled": False, "damping": vehicles.LOOP_DAMPING},
        {"type": "bird_movement_Boat", "enabled": False, "damping": vehicles.LOOP_DAMPING},
    ])


def write_vehicles():
    for name, fn in vehicles.MODELS.items():
        write_json(f"models/{name}.json", fn())
    write_json(f"{vehicles.ROTOR_CLIPS}.json", vehicles.rotor_clips())
    for name, fn in vehicles.TEMPLATES.items():
        write_json(f"templates/vehicles/{name}.json", fn())


def main():
    write_guns()
    write_explosives()
    write_vehicles()
    for name, fn in rng.MODELS.items():
        write_json(f"models/{name}.json", fn())
    for name, fn in scenery.MODELS.items():
        write_json(f"models/{name}.json", fn())
    write_json("templates/level/range_env.json", explosives.arm(rng.range_env()))
    write_levels()
    write_json("templates/level/player_rig.json", player_rig(in_scene=False))
    for index, name, *_ in guns.GUNS:
        write_json(f"templates/level/{name}.json", gun_object(index, name, MUZZLE_Z[name]))
    write_json(f"templates/level/{guns.THROWER[1]}.json", gun_object(*guns.THROWER, 0.4, thrower=True))
    write_json("templates/level/range_target.json", rng.target("Target", [0, 0, 0], 180))
    os.makedirs(os.path.join(ROOT, "ui", "hud"), exist_ok=True)
    pictures.write_all(os.path.join(ROOT, "ui", "hud"))
    write_json("animators/hud_fade.clips.json", {"clips": {"fade_in": {"length": 0.25, "loop": False, "parts": {
        "Shutter": {"rotation": [[0, [0, 0, 0]], [0.25, [0, 0, 0]]]}}}}})
    write_json("scenes/assult_scene.json", scene())


if __name__ == "__main__":
    try:
        main()
    except level_table.PlanError as e:
        # A level whose plan cannot be met is never written.
        sys.exit(f"make_level_content: {e}")
