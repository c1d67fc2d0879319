"""The player's options panel, shared by the main menu's settings screen and
the level's pause panel: a grid of rows, each a caption and a button that
steps one stored option through its choices (the option_choice behaviour),
and a BACK button. Also the on-screen frame counter. The generators pass in
their own builders (obj, rect, image, text) so the widgets match their screens.
Every caption and choice follows the player's language: the texts are the
menus' (tools/make_menu/texts.py, OPTION_TEXTS).

The keys, ranges and defaults are the game's (src/core/player_options.h);
the first name of each row is what a missing key plays as."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make_menu"))
from texts import option_text, per_language  # noqa: E402


def words(english):
    """The language_changer that shows `english` in the player's language."""
    return {"type": "language_changer", "texts": per_language(option_text(english))}


def localized_names(names):
    """An option_choice's names for every language number in turn."""
    return [n for lang in per_language(tuple(zip(*(option_text(n) for n in names)))) for n in lang]


# (key, caption, values, names)
OPTIONS = [
    ("zoom_sensitivity", "SCOPE AIM SPEED", [25, 50, 75, 100, 125, 150, 200],
     ["25%", "50%", "75%", "100%", "125%", "150%", "200%"]),
    ("invert_look", "INVERT LOOK", [0, 1], ["OFF", "ON"]),
    ("field_of_view", "FIELD OF VIEW", [0, 55, 60, 65, 70, 75], ["LEVEL'S OWN", "55", "60", "65", "70", "75"]),
    ("direct_look", "TOUCH LOOK", [0, 1], ["SMOOTH", "DIRECT"]),
    ("mouse_look", "MOUSE LOOK", [0, 1, 2], ["AS A FINGER", "RIGHT BUTTON", "CAPTURED"]),
    ("left_handed", "LAYOUT", [0, 1], ["RIGHT-HANDED", "LEFT-HANDED"]),
    ("control_size", "CONTROL SIZE", [75, 100, 125, 150], ["75%", "100%", "125%", "150%"]),
    ("control_opacity", "CONTROL OPACITY", [40, 60, 80, 100], ["40%", "60%", "80%", "100%"]),
    ("crosshair_colour", "CROSSHAIR ON ENEMY", [0, 1, 2, 3], ["RED", "YELLOW", "BLUE", "WHITE"]),
    ("crosshair_size", "CROSSHAIR SIZE", [50, 75, 100, 150, 200], ["50%", "75%", "100%", "150%", "200%"]),
    ("frame_cap", "FRAME CAP", [30, 60, 120, 0], ["30", "60", "120", "UNLIMITED"]),
    ("show_fps", "FRAME COUNTER", [0, 1], ["OFF", "ON"]),
    ("quality_preset", "QUALITY", [0, 1, 2], ["LOW", "MEDIUM", "HIGH"]),
]

# In Arabic the panel reads right to left: the columns and each row's caption
# and choice swap sides.
RTL_ROW = {"type": "right_to_left_row"}
ROWS_PER_COLUMN = 7
ROW_STEP = 64
PANEL_BG = [0.05, 0.06, 0.05, 1]
CHOICE = [0.3, 0.36, 0.2, 1]
BACK = [0.72, 0.2, 0.1, 1]


def option_row(base, i, key, caption, values, names, b):
    column, row = divmod(i, ROWS_PER_COLUMN)
    x = -305 if column == 0 else 305
    y = 215 - ROW_STEP * row
    p = f"{base}/Row{i}"
    return b["obj"](f"Row{i}", components=[b["rect"]((0.5, 0.5), pos=(x, y), size=(590, 56)), RTL_ROW], children=[
        b["obj"]("Caption", components=[b["rect"]((0, 0), (0.5, 1)), b["text"](caption, 22, "middle_left"), words(caption)]),
        b["obj"]("Choice", components=[
            b["rect"]((0.5, 0), (1, 1), pos=(0, 0), size=(-10, -6)), b["image"](CHOICE, True),
            {"type": "Button", "on_click": [{"target": f"{p}/Choice", "method": "next"}]},
            {"type": "option_choice", "key": key, "values": values, "names": names,
             "localized_names": localized_names(names), "value_text": f"{p}/Choice/Value"}], children=[
            b["obj"]("Value", components=[b["rect"]((0, 0), (1, 1)), b["text"](names[values.index(default_of(key, values))], 24, "middle_center")])]),
    ])


def default_of(key, values):
    defaults = {"zoom_sensitivity": 100, "control_size": 100, "control_opacity": 100,
                "crosshair_size": 100, "frame_cap": 60, "quality_preset": 2}
    return defaults.get(key, values[0])


def options_overlay(owner, b):
    """The panel, a child of `owner` (the path of the object carrying the
    options_panel that opens and closes it), hidden until opened."""
    base = f"{owner}/Options"
    rows = [option_row(base, i, *o, b) for i, o in enumerate(OPTIONS)]
    return b["obj"]("Options", active=False, components=[b["rect"]((0, 0), (1, 1)), b["image"](PANEL_BG, True), RTL_ROW],
                    children=[
        b["obj"]("Title", components=[b["rect"]((0.5, 0.5), pos=(0, 300), size=(900, 70)),
                                      b["text"]("OPTIONS", 48, "middle_center"), words("OPTIONS")]),
        *rows,
        b["obj"]("BackButton", components=[
            b["rect"]((0.5, 0.5), pos=(0, -290), size=(240, 64)), b["image"](BACK, True),
            {"type": "Button", "on_click": [{"target": owner, "method": "close"}]}], children=[
            b["obj"]("Label", components=[b["rect"]((0, 0), (1, 1)), b["text"]("BACK", 30, "middle_center"), words("BACK")])]),
    ])


def options_door(owner):
    """The options_panel component for `owner`."""
    return {"type": "options_panel", "panel": f"{owner}/Options"}


def open_button(owner, r, b, caption="OPTIONS", color=(0.3, 0.36, 0.2, 1), font=28):
    return b["obj"]("OptionsButton", components=[
        r, b["image"](list(color), True), {"type": "Button", "on_click": [{"target": owner, "method": "open"}]}],
        children=[b["obj"]("Label", components=[b["rect"]((0, 0), (1, 1)), b["text"](caption, font, "middle_center"),
                                                words(caption)])])


def frame_counter(b):
    """Bottom-centre text, empty unless the frame counter option is on."""
    return b["obj"]("FrameCounter", components=[b["rect"]((0.5, 0), pos=(0, 16), size=(160, 30)),
                                                b["text"]("", 20, "middle_center"), {"type": "frame_counter"}])


def control_layout(hud, controls, displays, crosshair, flipped=()):
    """The control_layout component: the HUD widgets the layout options move
    (the controls also take the control size, the displays only move; the
    flipped ones are turned over when mirrored)."""
    return {"type": "control_layout", "controls": [f"{hud}/{c}" for c in controls + displays],
            "sized": len(controls), "flipped": [f"{hud}/{c}" for c in flipped], "crosshair": f"{hud}/{crosshair}"}


def save_replay_button(owner, r, b, color=(0.2, 0.3, 0.45, 1)):
    """The pause panel's "save replay": keeps the level's recording so far."""
    p = f"{owner}/SaveReplayButton"
    return b["obj"]("SaveReplayButton", components=[
        r, b["image"](list(color), True), {"type": "Button", "on_click": [{"target": p, "method": "keep"}]},
        {"type": "replay_keep", "label": f"{p}/Label"}],
        children=[b["obj"]("Label", components=[b["rect"]((0, 0), (1, 1)), b["text"]("SAVE REPLAY", 24,
                                                                                      "middle_center")])])
