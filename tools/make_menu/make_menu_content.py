#!/usr/bin/env python3
"""Writes the menu content: the start-up scene "start_up" (consent question,
loading bar), the main menu scene "main_menu" with every screen as a panel
(main, settings, mission and level selection, the exit and rate boxes, the
loading screen; on the main screen the publisher's other games: the
more-games box, the icon advert and the place of the house banner) and the
menu pictures. Laid out for 1280x800; the canvas scales it to other
screens. Run from anywhere; the output is committed and running it again
reproduces the same files.

    tools/make_menu/make_menu_content.py
"""

import json
import os
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "common"))
sys.path.insert(0, os.path.join(HERE, "..", "make_promo_content"))

import icons  # noqa: E402
import player_options_ui  # noqa: E402
import ui_json  # noqa: E402
from ui_json import obj, rect  # noqa: E402,F401
from make_promo_content import GAMES, STORE  # noqa: E402
from texts import LANGUAGES, TEXTS, mission_texts, per_language  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))

MISSIONS = 3
LEVELS_PER_MISSION = 40
GRID_COLUMNS = 8

BG = [0.07, 0.09, 0.06, 1]
BOX = [0.1, 0.12, 0.09, 1]
RED = [0.72, 0.2, 0.1, 1]
OLIVE = [0.3, 0.36, 0.2, 1]
GREY = [0.22, 0.24, 0.22, 1]
GOLD = [0.95, 0.82, 0.45, 1]
WHITE = [1, 1, 1, 1]
MENU = "Menu"
# Drawn for 1280x800; the canvas keeps that box whole on every screen.
CANVAS = ui_json.canvas()
CAMERA = "Main Camera"
# A quick pop for menu panels: grows past its size and settles.
POP_CURVE = [[0, 0], [0.6, 1.08], [1, 1]]


def write_json(rel, data):
    ui_json.write_json(ROOT, rel, data)


FULL = dict(amin=(0, 0), amax=(1, 1))


def image(color, picture=None, raycast=False, **kw):
    c = {"type": "Image", "color": list(color), "raycast_target": raycast}
    if picture:
        c["picture"] = "ui/menu/" + picture
    c.update(kw)
    return c


def text(s, size, color=WHITE, align="middle_center", direction=None):
    return ui_json.text(s, size, color, align, direction)


def wrapped(key, width):
    """A long text broken into lines (the labels do not wrap by themselves)."""
    return tuple("\n".join(textwrap.wrap(t, width)) for t in TEXTS[key])


def words(key=None, entry=None):
    """The language_changer of a label: one text per language number."""
    return {"type": "language_changer", "texts": per_language(entry or TEXTS[key])}


def label(name, key, font, color=WHITE, align="middle_center", entry=None, **r):
    e = entry or TEXTS[key]
    return obj(name, components=[rect(**(r or FULL)), text(e[0], font, color, align), words(entry=e)])


def call(method, arg=None, target=MENU):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, r, key, font, on_click, color=RED, entry=None, picture=None, children=()):
    calls = on_click if isinstance(on_click, list) else [on_click]
    kids = [label("Label", key, font, entry=entry)] if (key or entry) else []
    return obj(name, components=[r, image(color, picture, raycast=True), {"type": "Button", "on_click": calls}],
               children=kids + list(children))


def popup(next_obj=(), speed=3.0, initial=0.2):
    return {"type": "popup_scaling", "curve": POP_CURVE, "speed": speed, "initial_scale_factor": initial,
            "final_scale_factor": 1, "next_obj": list(next_obj)}


def title(key, y=300):
    return label("Title", key, 56, GOLD, amin=(0.5, 0.5), pos=(0, y), size=(1000, 80))


def screen(name, children, active=False, pop=None, extra=()):
    comps = [rect(**FULL)]
    if pop is not None:
        comps.append(pop)
    comps += list(extra)
    return obj(name, active=active, components=comps, children=children)


# ---------------------------------------------------------------- main screen

# A row that reads the other way in Arabic (src/menus/right_to_left_row).
RTL_ROW = {"type": "right_to_left_row"}
HIDE_BANNER = {"type": "BannerHandlerScript", "hideOnThisPanel": True}
PROMO_UI = "ui/promo/"


def main_screen():
    p = "Canvas/Main"
    small = [("Rate", "rate", "rate_us_btn_pressed"), ("MoreGames", "more_games", "more_game_pressed"),
             ("Privacy", "privacy", "privacy"), ("Share", "share", "share_game"),
             ("Exit", "exit", "exit_rate")]
    # Above the house banner that the ads object keeps at the foot of the screen.
    row = [button(n, rect((0.5, 0.5), pos=(-440 + 220 * i, -256), size=(200, 70)), key, 24, call(method),
                  color=GREY)
           for i, (n, key, method) in enumerate(small)]
    buttons = obj("Buttons", components=[rect(**FULL), popup([f"{p}/Buttons/Row"])], children=[
        button("PlayButton", rect((0.5, 0.5), pos=(0, 10), size=(420, 130)), "play", 60, call("play_btn_presssed")),
        button("SettingsButton", rect((0.5, 0.5), pos=(0, -135), size=(340, 84)), "settings", 32,
               call("setting_btn_pressed"), color=OLIVE),
        obj("Row", components=[rect(**FULL), RTL_ROW], children=row),
    ])
    return screen("Main", [
        obj("Title", components=[rect((0.5, 0.5), pos=(0, 205), size=(1100, 130)),
                                 text("BRACKMOOR", 104, GOLD)]),
        obj("Tagline", components=[rect((0.5, 0.5), pos=(0, 135), size=(1000, 40)),
                                   text("SNIPER  ·  ASSAULT  ·  SURVIVAL", 26, [0.8, 0.8, 0.7, 1])]),
        buttons, more_games_box(), icon_ad()],
        # The house banner shows under the main screen (hidden on the others).
        extra=[{"type": "BannerHandlerScript", "hideOnThisPanel": False}])


def ad_tag(name, r, on_click=None):
    """The small "AD" corner every house advert carries."""
    comps = [r, image([0, 0, 0, 0.6], raycast=on_click is not None)]
    if on_click:
        comps.append({"type": "Button", "on_click": [on_click]})
    return obj(name, components=comps, children=[
        obj("Caption", components=[rect(**FULL), text("AD", 18, GOLD)])])


def more_games_box():
    """The publisher's other games, one per showing of the main screen
    (more_games cycles them), each opening its store page; under them the
    newest promoted game (Top_new_games, shown only when online)."""
    me = "Canvas/Main/MoreGamesBox"
    panels = []
    for i, (name, pkg, _) in enumerate(GAMES, start=1):
        panels.append(obj(f"Game{i}", active=False, components=[rect(**FULL)], children=[
            obj("Icon", components=[rect((0.5, 1), pos=(0, -118), size=(120, 120)),
                                    {"type": "Image", "color": WHITE, "picture": f"{PROMO_UI}house_icon_{i}",
                                     "raycast_target": True},
                                    {"type": "Button", "on_click": [call("open_link", pkg, target=me)]}]),
            obj("Name", components=[rect((0.5, 1), pos=(0, -196), size=(220, 34)), text(name, 24)]),
            button("PlayButton", rect((0.5, 1), pos=(0, -244), size=(170, 52)), "play", 24,
                   call("open_link", pkg, target=me), color=OLIVE),
        ]))
    new_game = button("TopNewGame", rect((0.5, 0), pos=(0, -40), size=(230, 56)), "new_games", 22,
                      call("open_top_new_game", target=f"{me}/TopNewGame"), color=RED)
    new_game["components"].append({"type": "Top_new_games"})
    return obj("MoreGamesBox", components=[rect((0.5, 0.5), pos=(-480, 10), size=(240, 290)), image(BOX),
                                           {"type": "more_games",
                                            "games_panels": [f"{me}/Game{i}" for i in range(1, len(GAMES) + 1)]},
                                           {"type": "open_adv_games"}], children=[
        label("Title", "more_games", 24, GOLD, amin=(0.5, 1), pos=(0, -24), size=(230, 36)),
        *panels, new_game])


def icon_ad():
    """A house advert for one of the publisher's games that changes every
    few seconds (native_icon_ad; it hides itself when offline). The built-in
    set stands until the promotion service brings its own."""
    me = "Canvas/Main/IconAd"
    return obj("IconAd", components=[
        rect((0.5, 0.5), pos=(480, 10), size=(240, 290)), image(BOX),
        {"type": "native_icon_ad", "icon": f"{me}/Icon", "game_name": f"{me}/Name",
         "game_images": [None] + [f"{PROMO_UI}house_icon_{i}" for i in range(1, len(GAMES) + 1)],
         "game_names": [""] + [g[0] for g in GAMES],
         "games_links": [""] + [STORE + g[1] for g in GAMES]}], children=[
        label("Title", "try_this", 24, GOLD, amin=(0.5, 1), pos=(0, -24), size=(230, 36)),
        obj("Icon", components=[rect((0.5, 1), pos=(0, -118), size=(120, 120)),
                                {"type": "Image", "color": WHITE, "picture": f"{PROMO_UI}house_icon_1",
                                 "raycast_target": True},
                                {"type": "Button", "on_click": [call("open_link", target=me)]}]),
        obj("Name", components=[rect((0.5, 1), pos=(0, -196), size=(220, 34)), text(GAMES[0][0], 24)]),
        button("InstallButton", rect((0.5, 1), pos=(0, -244), size=(170, 52)), "install", 24,
               call("open_link", target=me), color=OLIVE),
        ad_tag("AdTag", rect((1, 1), pos=(-26, -18), size=(44, 26)), call("open_sponsored_link", target=me)),
    ])


# ---------------------------------------------------------------- settings

def toggle_row(name, key, y, icon, on_method, off_method, swap, is_sound):
    p = f"Canvas/Settings/Box/{name}"
    swaps = [call(swap, target=f"{p}/{part}") for part in ("Icon", "On", "Off")]
    return obj(name, components=[rect((0.5, 0.5), pos=(0, y), size=(760, 90)), RTL_ROW], children=[
        label("Caption", key, 34, align="middle_left", amin=(0, 0), amax=(0.4, 1)),
        obj("Icon", components=[rect((0.5, 0.5), pos=(-10, 0), size=(80, 80)),
                                image(WHITE, f"{icon}_on"),
                                {"type": "sprite_switch", "image_1": f"ui/menu/{icon}_on",
                                 "image_2": f"ui/menu/{icon}_off", "is_sound": is_sound}]),
        state_button("On", rect((1, 0.5), pos=(-250, 0), size=(150, 70)), "on",
                     [call(on_method, {"object": p + "/On"})] + swaps, is_sound, "lit", "dim"),
        state_button("Off", rect((1, 0.5), pos=(-80, 0), size=(150, 70)), "off",
                     [call(off_method, {"object": p + "/Off"})] + swaps, is_sound, "dim", "lit"),
    ])


def state_button(name, r, key, calls, is_sound, playing, muted):
    # Lit when it names the channel's state: the picture follows the setting.
    b = button(name, r, key, 28, calls, color=OLIVE, picture=playing)
    b["components"].append({"type": "sprite_switch", "image_1": f"ui/menu/{playing}",
                            "image_2": f"ui/menu/{muted}", "is_sound": is_sound})
    return b


def aim_speed_row(y):
    p = "Canvas/Settings/Box/AimSpeed/Slider"
    return obj("AimSpeed", components=[rect((0.5, 0.5), pos=(0, y), size=(760, 90)), RTL_ROW], children=[
        label("Caption", "aim_speed", 30, align="middle_left", amin=(0, 0), amax=(0.45, 1)),
        obj("Slider", components=[rect((1, 0.5), pos=(-200, 0), size=(400, 44)),
                                  image([0, 0, 0, 0.5], raycast=True),
                                  {"type": "Slider", "min_value": 0, "max_value": 1, "value": 0.5,
                                   "fill_rect": f"{p}/Fill", "handle_rect": f"{p}/Handle",
                                   "on_value_changed": {"target": p, "method": "on_slider_change"}},
                                  {"type": "sensitivity_value", "slider": p}], children=[
            obj("Fill", components=[rect((0, 0), (0.5, 1)), image([0.45, 0.7, 0.3, 0.9])]),
            obj("Handle", components=[rect((0.5, 0.5), size=(28, 56)), image(GOLD)]),
        ]),
    ])


def language_row(y):
    buttons = []
    for i, name in enumerate(LANGUAGES):
        n = i + 1
        b = button(f"Language{n}", rect((0.5, 0.5), pos=(-316 + 158 * i, 0), size=(148, 60)), None, 0,
                   call("choose", n, target="Canvas/Settings/Box/Language"), color=GREY)
        b["children"] = [obj("Label", components=[rect(**FULL), text(name, 22, direction="right_to_left" if n == 5
                                                                    else None)])]
        buttons.append(b)
    return obj("Language", components=[rect((0.5, 0.5), pos=(0, y), size=(800, 110)),
                                       {"type": "language_choice"}], children=[
        label("Caption", "language", 26, amin=(0, 1), amax=(1, 1), pos=(0, -8), size=(0, 36)),
        obj("Choices", components=[rect((0.5, 0), pos=(0, 32), size=(800, 60))], children=buttons)])


def settings_screen():
    box = obj("Box", components=[rect((0.5, 0.5), pos=(0, -10), size=(900, 560)), image(BOX), popup(speed=4)],
              children=[
        toggle_row("Music", "music", 200, "music", "music_clicked_on", "music_clicked_off", "sprite_swap", False),
        toggle_row("Sound", "sound", 100, "sound", "sound_clicked_on", "sound_clicked_off", "sprite_swap2", True),
        aim_speed_row(0),
        language_row(-120),
        button("BackButton", rect((0.5, 0.5), pos=(0, -225), size=(240, 70)), "back", 30,
               call("back_of_setting_pressed")),
        options_open_button(),
    ])
    return with_options(screen("Settings", [title("settings", 320), box], extra=[HIDE_BANNER]))


# The player's options: a button on the settings box opens their panel over
# the settings screen.
OPTIONS_OWNER = "Canvas/Settings"


def options_builders():
    return {"obj": obj, "rect": rect,
            "image": lambda color, raycast=False: image(color, raycast=raycast),
            "text": lambda s, size, align="middle_center": text(s, size, WHITE, align)}


def options_open_button():
    return player_options_ui.open_button(OPTIONS_OWNER, rect((0.5, 0.5), pos=(300, -225), size=(220, 70)),
                                         options_builders(), color=GREY)


def with_options(settings):
    settings["components"].append(player_options_ui.options_door(OPTIONS_OWNER))
    settings["children"].append(player_options_ui.options_overlay(OPTIONS_OWNER, options_builders()))
    return settings


# ---------------------------------------------------------------- missions

def mission_card(k):
    t = mission_texts(k)
    p = f"Canvas/Missions/Cards/Card{k}"
    art = obj("Art", components=[rect((0.5, 1), pos=(0, -150), size=(520, 260)),
                                 image(WHITE, f"mission_{k}", raycast=False)])
    unlocked = obj("Unlocked", components=[rect(**FULL)], children=[
        label("Name", None, 44, GOLD, entry=t["name"], amin=(0.5, 0), pos=(0, 150), size=(560, 56)),
        label("Levels", None, 26, entry=t["levels"], amin=(0.5, 0), pos=(0, 108), size=(560, 36)),
        button("PlayButton", rect((0.5, 0), pos=(0, 50), size=(260, 70)), "play", 32, call("mission_btn_pressed", k)),
    ])
    locked = obj("Locked", active=False, components=[rect(**FULL), image([0, 0, 0, 0.6])], children=[
        obj("Lock", components=[rect((0.5, 1), pos=(0, -150), size=(120, 120)), image(WHITE, "lock")]),
        label("Name", None, 40, [0.75, 0.75, 0.75, 1], entry=t["name"], amin=(0.5, 0), pos=(0, 140), size=(560, 50)),
        label("Hint", None, 24, [0.85, 0.85, 0.85, 1], entry=t["finish"], amin=(0.5, 0), pos=(0, 80),
              size=(560, 36)),
    ])
    return obj(f"Card{k}", active=(k == 0), components=[rect(**FULL), image(BOX), popup(speed=4, initial=0.6)],
               children=[art, unlocked, locked]), p


def missions_screen():
    cards = [mission_card(k) for k in range(MISSIONS)]
    paths = [p for _, p in cards]
    return screen("Missions", [
        title("select_mission", 330),
        obj("Cards", components=[rect((0.5, 0.5), pos=(0, -10), size=(600, 520)),
                                 {"type": "mission_sel_locking", "missions": paths,
                                  "mission_unlocked": [p + "/Unlocked" for p in paths],
                                  "mission_locked": [p + "/Locked" for p in paths]}],
            children=[c for c, _ in cards]),
        button("Prev", rect((0.5, 0.5), pos=(-400, -10), size=(110, 110)), None, 0,
               call("prev_weapon_btn_click", target="Canvas/Missions/Cards"), color=GOLD, picture="arrow_left"),
        button("Next", rect((0.5, 0.5), pos=(400, -10), size=(110, 110)), None, 0,
               call("next_weapon_btn_click", target="Canvas/Missions/Cards"), color=GOLD, picture="arrow_right"),
        button("BackButton", rect((0, 0), pos=(140, 60), size=(220, 70)), "back", 30, call("back_of_mission_pressed")),
    ], extra=[HIDE_BANNER])


# ---------------------------------------------------------------- levels

def level_cell(p):
    col = (p - 1) % GRID_COLUMNS
    row = (p - 1) // GRID_COLUMNS
    pos = (-455 + 130 * col, 210 - 105 * row)
    me = f"Canvas/Levels/Grid/Level{p}"
    open_b = obj(f"Level{p}", components=[rect((0.5, 0.5), pos=pos, size=(112, 88)),
                                          image(OLIVE, raycast=True),
                                          {"type": "Button", "on_click": [call("level_btn_pressed", p)]},
                                          {"type": "level_stars_display", "position": p,
                                           "lit_stars": [f"{me}/Stars/Lit{i}" for i in range(3)]}],
                 children=[newest_frame(), obj("Label", components=[rect(**FULL), text(str(p), 38)]),
                           level_stars()])
    locked = obj(f"Locked{p}", active=False, components=[rect((0.5, 0.5), pos=pos, size=(112, 88)),
                                                         image([0.15, 0.15, 0.14, 0.9])],
                 children=[obj("Lock", components=[rect((0.5, 0.5), size=(52, 52)), image(WHITE, "lock")])])
    return open_b, locked


def newest_frame():
    """The gold frame round the newest open level (level_selection_locking
    shows it on that one button); it pops in to catch the eye."""
    edges = [("Top", (0, 1), (1, 1), (0, -3), (0, 6)), ("Bottom", (0, 0), (1, 0), (0, 3), (0, 6)),
             ("Left", (0, 0), (0, 1), (3, 0), (6, 0)), ("Right", (1, 0), (1, 1), (-3, 0), (6, 0))]
    return obj("Newest", active=False, components=[rect(**FULL), image([0.95, 0.82, 0.45, 0.25]),
                                                   popup(speed=2.5, initial=1.35)],
               children=[obj(n, components=[rect(a, b, pos=pos, size=size), image(GOLD)])
                         for n, a, b, pos, size in edges])


def level_stars():
    """Three stars along a level button's foot: the unlit row, and the lit
    ones over it that the level's best win earned (tools/make_shop draws them)."""
    unlit = [obj(f"Unlit{i}", components=[rect((0.5, 0), pos=(-26 + 26 * i, 12), size=(24, 24)),
                                          {"type": "Image", "color": WHITE, "picture": "ui/shop/star_empty",
                                           "raycast_target": False}]) for i in range(3)]
    lit = [obj(f"Lit{i}", active=False, components=[rect((0.5, 0), pos=(-26 + 26 * i, 12), size=(24, 24)),
                                                     {"type": "Image", "color": WHITE, "picture": "ui/shop/star",
                                                      "raycast_target": False}]) for i in range(3)]
    return obj("Stars", components=[rect(**FULL)], children=unlit + lit)


def levels_screen():
    cells = [level_cell(p) for p in range(1, LEVELS_PER_MISSION + 1)]
    grid = "Canvas/Levels/Grid"
    return screen("Levels", [
        title("select_level", 330),
        obj("Grid", components=[rect((0.5, 0.5), pos=(0, 0), size=(1100, 560)),
                                {"type": "level_selection_locking",
                                 "unlocked_levels": [None] + [f"{grid}/Level{p}" for p in range(1, 41)],
                                 "locked_levels": [None] + [f"{grid}/Locked{p}" for p in range(1, 41)]},
                                popup(speed=4, initial=0.7), RTL_ROW],
            children=[c for pair in cells for c in pair]),
        button("BackButton", rect((0, 0), pos=(140, 60), size=(220, 70)), "back", 30,
               call("back_of_level_selection_pressed")),
    ], extra=[HIDE_BANNER])


# ---------------------------------------------------------------- boxes over the screens

def box(name, key, buttons, size=(640, 300)):
    return obj(name, active=False, components=[rect(**FULL), {"type": "Panel", "color": [0, 0, 0, 0.6]},
                                               {"type": "close_panel"}], children=[
        obj("Box", components=[rect((0.5, 0.5), size=size), image(BOX), popup(speed=4)], children=[
            label("Text", None, 30, entry=wrapped(key, 36), amin=(0, 0.45), amax=(1, 1), pos=(0, -10),
                  size=(-60, -20)),
            *buttons])])


def rate_box():
    me = "Canvas/RateUs"
    return box("RateUs", "rate_before_exit", [
        button("RateButton", rect((0.5, 0), pos=(-200, 70), size=(180, 70)), "rate", 28,
               [call("rate_us_btn_pressed")], color=OLIVE),
        button("QuitButton", rect((0.5, 0), pos=(0, 70), size=(180, 70)), "quit", 28, [call("quit")]),
        button("BackButton", rect((0.5, 0), pos=(200, 70), size=(180, 70)), "back", 28,
               [call("close", target=me)], color=GREY)])


def want_to_rate_box():
    return box("WantToRate", "like_game", [
        button("YesButton", rect((0.5, 0), pos=(-120, 70), size=(200, 70)), "yes", 30, [call("yes_or_no", 1)],
               color=OLIVE),
        button("NoButton", rect((0.5, 0), pos=(120, 70), size=(200, 70)), "no", 30, [call("yes_or_no", 0)],
               color=GREY)])


def header():
    p = "Canvas/Header"
    return obj("Header", components=[rect((0, 1), pos=(190, -50), size=(340, 70)), image([0, 0, 0, 0.5]),
                                     {"type": "header_panel", "player_rank": f"{p}/Rank",
                                      "rank_bar": f"{p}/Bar"}], children=[
        label("Caption", "rank", 24, GOLD, amin=(0, 0.5), amax=(0, 1), pos=(60, 0), size=(110, 0)),
        obj("Rank", components=[rect((0, 0.5), (0, 1), pos=(140, 0), size=(60, 0)), text("1", 30)]),
        obj("BarBack", components=[rect((0, 0), (1, 0.5), pos=(0, 0), size=(-24, -12)), image([1, 1, 1, 0.2])]),
        obj("Bar", components=[rect((0, 0), (1, 0.5), pos=(0, 0), size=(-24, -12)),
                               image(GOLD, fill_method="horizontal", fill_amount=0.25)]),
    ])


def loading_screen(hide):
    base = "Canvas/Loading"
    return obj("Loading", active=False, components=[
        rect(**FULL), {"type": "Panel", "color": [0, 0, 0, 1]},
        {"type": "loading_text", "loading_string": f"{base}/Caption", "percentage_loaded": f"{base}/Percent",
         "loading_bar": f"{base}/Bar", "objs": hide}, HIDE_BANNER], children=[
        obj("Caption", components=[rect((0.5, 0.5), pos=(0, 60), size=(600, 70)), text("LOADING", 52)]),
        obj("BarBack", components=[rect((0.5, 0.5), pos=(0, -20), size=(700, 24)), image([1, 1, 1, 0.2])]),
        obj("Bar", components=[rect((0.5, 0.5), pos=(0, -20), size=(700, 24)),
                               image(GOLD, fill_method="horizontal", fill_amount=0.0)]),
        obj("Percent", components=[rect((0.5, 0.5), pos=(0, -70), size=(300, 50)), text("0%", 32)])])


def camera():
    # The menu camera answers the buttons' "Click" with the click sound.
    return obj(CAMERA, tag="MainCamera", components=[
        {"type": "Camera", "field_of_view": 60, "near_clip_plane": 0.1, "far_clip_plane": 100},
        {"type": "AudioSource", "play_on_awake": False},
        {"type": "AudioPause1", "isMusic": False},
        {"type": "play_fx", "click_sound": "sounds/click", "click2_sound": "sounds/click2",
         "coin_sound": "sounds/coin"}])


def read_template(name):
    with open(os.path.join(ROOT, "templates", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def menu_music():
    return obj("MenuMusic", components=[
        {"type": "AudioSource", "clip": "sounds/music_calm", "loop": True, "play_on_awake": True, "volume": 0.6},
        {"type": "AudioPause1", "isMusic": True}])


def main_menu():
    c = "Canvas"
    screens = [main_screen(), settings_screen(), missions_screen(), levels_screen()]
    menu = obj(MENU, components=[{"type": "main_menu_1", "main_menu_panel": f"{c}/Main",
                                  "setting_menu_panel": f"{c}/Settings", "mission_selection_panel": f"{c}/Missions",
                                  "level_selection_panel": f"{c}/Levels", "rate_us_panel": f"{c}/RateUs",
                                  "want_to_rate": f"{c}/WantToRate", "loading_obj": f"{c}/Loading",
                                  "Weapon_Selection": "WeaponShop/Selection", "store_penel_play": "ItemStore/Store"}])
    hide = [f"{c}/{s['name']}" for s in screens] + [f"{c}/Header"]
    canvas = obj("Canvas", components=[CANVAS],
                 children=[obj("Background", components=[rect(**FULL), {"type": "Panel", "color": BG}]),
                           header(), *screens, rate_box(), want_to_rate_box(), loading_screen(hide),
                           player_options_ui.frame_counter(options_builders())])
    return {"objects": [
        camera(),
        obj("Settings", components=[{"type": "GameManager1"}]),
        obj("Links", components=[{"type": "links"}, {"type": "Share"}]),
        menu_music(),
        read_template("audio/menu_voice_overs"),
        menu,
        canvas,
        # The weapon screens and the item store draw over the menu's canvas
        # (tools/make_shop writes them).
        read_template("ui/weapon_shop"),
        read_template("ui/item_store"),
    ]}


# ---------------------------------------------------------------- start-up scene

def start_up():
    c = "Canvas"
    dialog = obj("Consent", active=False, components=[rect(**FULL)], children=[
        obj("Box", components=[rect((0.5, 0.5), pos=(0, -60), size=(900, 420)), image(BOX), popup(speed=4)],
            children=[
            label("Title", "advertising", 44, GOLD, amin=(0.5, 1), pos=(0, -50), size=(800, 60)),
            label("Text", None, 28, entry=wrapped("consent", 52), amin=(0, 0.3), amax=(1, 0.85), size=(-80, 0)),
            button("AgreeButton", rect((0.5, 0), pos=(-170, 70), size=(300, 80)), "agree", 30,
                   call("yes_consent", 1, target="Start"), color=OLIVE),
            button("DeclineButton", rect((0.5, 0), pos=(170, 70), size=(300, 80)), "decline", 30,
                   call("yes_consent", 0, target="Start"), color=GREY),
        ])])
    bar = f"{c}/LoadingPanel/Bar"
    loading = obj("LoadingPanel", active=False, components=[
        rect(**FULL), {"type": "fake_loading", "timeToLoad": 2.0, "buttonToLoad": bar,
                       "preloadingscene_script": "Start"}], children=[
        label("Caption", "getting_ready", 40, amin=(0.5, 0.5), pos=(0, -150), size=(800, 60)),
        obj("BarBack", components=[rect((0.5, 0.5), pos=(0, -210), size=(700, 24)), image([1, 1, 1, 0.2])]),
        obj("Bar", components=[rect((0.5, 0.5), pos=(0, -210), size=(700, 24)),
                               image(GOLD, fill_method="horizontal", fill_amount=0.0)])])
    canvas = obj("Canvas", components=[CANVAS],
                 children=[obj("Background", components=[rect(**FULL), {"type": "Panel", "color": BG}]),
                           obj("Title", components=[rect((0.5, 0.5), pos=(0, 270), size=(1100, 130)),
                                                    text("BRACKMOOR", 104, GOLD)]),
                           loading, dialog])
    # The one object that lives for the whole run: the promotion service, the
    # ad-network wrapper and the house ads ride on it (made by
    # tools/make_promo_content). The release-date checker sits beside it.
    ads = read_template("promo/ads_obj")
    return {"objects": [
        camera(),
        obj("Settings", components=[{"type": "GameManager1"}]),
        ads,
        obj("DateChecker", components=[{"type": "read_date"}]),
        obj("Start", components=[{"type": "preloadingscene", "ads_obj": ads["name"],
                                  "date_checker": "DateChecker", "loading_panel": f"{c}/LoadingPanel",
                                  "dialog": f"{c}/Consent"}]),
        canvas,
    ]}


def main():
    icons.write_all(os.path.join(ROOT, "ui", "menu"))
    write_json("scenes/main_menu.json", main_menu())
    write_json("scenes/start_up.json", start_up())


if __name__ == "__main__":
    main()
