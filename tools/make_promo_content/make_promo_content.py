#!/usr/bin/env python3
"""The built-in house ads and the persistent ads object.

Writes content/ui/promo/*.png (the built-in interstitial, five game icons,
the more-games icon, the rate button look) and content/templates/promo/
ads_obj.json: the object tagged "ads_obj" that the start-up scene places once
for the whole run, with the promotion link service, the ad wrapper, and a
canvas of its own carrying the house interstitial and the house banner (so
both survive scene loads with it). Output is committed; run again to
reproduce it.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make_level"))
from pictures import write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
UI = "ui/promo"
STORE = "https://play.google.com/store/apps/details?id="

# The built-in games the house ads fall back on: the publisher's other games.
GAMES = [("Heli Raid", "com.brackmoor.heliraid", (0.78, 0.27, 0.16)),
         ("Harbour Watch", "com.brackmoor.harbourwatch", (0.23, 0.55, 0.27)),
         ("Night Sniper", "com.brackmoor.nightsniper", (0.2, 0.35, 0.67)),
         ("Ridge Run", "com.brackmoor.ridgerun", (0.75, 0.59, 0.16)),
         ("Convoy", "com.brackmoor.convoy", (0.51, 0.24, 0.59))]


def poster(w, h, colour, stripes):
    """A sky over a ridge with a few bars: reads as a game poster at a glance."""
    r, g, b = colour

    def px(x, y):
        t = y / h
        ridge = 0.62 + 0.07 * math.sin(x * 6.0 / w + stripes) + 0.03 * math.sin(x * 19.0 / w)
        if t > ridge:
            return (r * 0.3, g * 0.3, b * 0.3, 1)
        bar = (int(x * stripes / w) % 2 == 0) and 0.15 < t < 0.25
        k = 0.55 + 0.6 * t
        if bar:
            return (0.95, 0.93, 0.86, 1)
        return (r * k, g * k, b * k, 1)
    return px


def icon(colour, n):
    r, g, b = colour

    def px(x, y):
        c = 64
        d = math.hypot(x - c, y - c)
        if d > 60:
            return (0, 0, 0, 0)
        if d > 55:
            return (0.95, 0.93, 0.86, 1)
        k = 0.6 + 0.4 * (1 - y / 128)
        # n bars across the middle tell the icons apart
        if abs(y - c) < 8 and int((x - 20) / 88 * (2 * n + 1)) % 2 == 1 and 20 < x < 108:
            return (0.95, 0.93, 0.86, 1)
        return (r * k, g * k, b * k, 1)
    return px


def write_pictures():
    out = os.path.join(ROOT, UI)
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "house_inst_0.png"), 320, 180, poster(320, 180, (0.72, 0.45, 0.12), 5))
    for i, (_, _, colour) in enumerate(GAMES, start=1):
        write_png(os.path.join(out, f"house_icon_{i}.png"), 128, 128, icon(colour, i))
    write_png(os.path.join(out, "more_games.png"), 128, 128, icon((0.3, 0.3, 0.34), 3))


def rect(amin, amax=None, pos=(0, 0), size=(0, 0)):
    return {"type": "UIRect", "anchor_min": list(amin), "anchor_max": list(amax or amin),
            "anchored_position": list(pos), "size_delta": list(size)}


def text(s, size, color=(1, 1, 1, 1)):
    return {"type": "Text", "text": s, "font_size": size, "color": list(color), "raycast_target": False}


def obj(name, components, children=None, active=None, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    o["components"] = components
    if children:
        o["children"] = children
    return o


def button(name, r, colour, caption, size, target, method):
    return obj(name, [r, {"type": "Image", "color": list(colour), "raycast_target": True},
                      {"type": "Button", "on_click": {"target": target, "method": method}}],
               [obj("Caption", [rect((0, 0), (1, 1)), text(caption, size)])])


def interstitial(base):
    holder = f"{base}/HouseInterstitial"
    bg = f"{holder}/Picture"
    links = [STORE + GAMES[0][1], "", "", "", ""]
    return obj("HouseInterstitial", [rect((0, 0), (1, 1)),
                                     {"type": "Custom_Interstitial", "inst_bg": bg,
                                      "inst_images": [f"{UI}/house_inst_0", None, None, None, None],
                                      "links": links}], [
        obj("Picture", [rect((0, 0), (1, 1)), {"type": "Image", "color": [1, 1, 1, 1], "raycast_target": True,
                                                "picture": f"{UI}/house_inst_0"}], [
            obj("Tag", [rect((0, 1), pos=(120, -40), size=(200, 44)),
                        {"type": "Image", "color": [0, 0, 0, 0.55]}],
                [obj("Caption", [rect((0, 0), (1, 1)), text("HOUSE AD", 22, (1, 0.85, 0.3, 1))])]),
            button("Install", rect((0.5, 0), pos=(0, 90), size=(360, 100)), (0.2, 0.6, 0.25, 1), "PLAY NOW", 40,
                   holder, "open_game"),
            button("Close", rect((1, 1), pos=(-70, -60), size=(100, 80)), (0.1, 0.1, 0.1, 0.85), "X", 40,
                   holder, "close_btn"),
            button("Privacy", rect((0, 0), pos=(110, 40), size=(180, 50)), (0.1, 0.1, 0.1, 0.6), "Privacy", 22,
                   holder, "open_privacy"),
        ])])


def banner(base):
    holder = f"{base}/HouseBanner"
    shown = f"{holder}/Strip"
    return obj("HouseBanner", [rect((0.5, 0), pos=(0, 45), size=(320, 80)),
                               {"type": "custom_banner_timer", "banner_obj": shown,
                                "icon": f"{shown}/Icon", "game_name": f"{shown}/Name",
                                "game_images": [None] + [f"{UI}/house_icon_{i}" for i in range(1, 6)],
                                "game_names": [""] + [g[0] for g in GAMES],
                                "games_links": [""] + [STORE + g[1] for g in GAMES]}], [
        obj("Strip", [rect((0, 0), (1, 1)), {"type": "Image", "color": [0.05, 0.06, 0.08, 0.9], "raycast_target": True},
                      {"type": "Button", "on_click": {"target": holder, "method": "open_link"}}], [
            obj("Icon", [rect((0, 0.5), pos=(42, 0), size=(68, 68)), {"type": "Image", "color": [1, 1, 1, 1]}]),
            obj("Name", [rect((0, 0), (1, 1), pos=(36, 0), size=(-90, 0)), text("", 26)]),
        ], active=False)])


def ads_obj():
    base = "AdsObject/HouseAds"
    return obj("AdsObject", [
        # One copy for the run: a reloaded start-up scene's copy goes at once.
        {"type": "infinite_object"},
        {"type": "Get_Data_From_Server", "screen_type_is": 0, "account_nature_is": 0, "account_is": 0},
        {"type": "ad_network", "adsGameId": "brackmoor-local"},
    ], [obj("HouseAds", [{"type": "Canvas", "reference_resolution": [1280, 800], "match": 0.5, "sort_order": 900}],
            [banner(base), interstitial(base)])], tag="ads_obj")


def main():
    write_pictures()
    path = os.path.join(ROOT, "templates/promo/ads_obj.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(ads_obj(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
