#!/usr/bin/env python3
"""Writes the shop content: the weapon screen and its upgrade screen
(content/templates/ui/weapon_shop.json), the item store panel
(content/templates/ui/item_store.json) and the shop pictures drawn in code
(content/ui/shop). The gun pictures come from gun_pictures.py. Laid out for
1280x800; each template is its own canvas drawn over the scene's.

The weapon shop is part of the menu scene: the menu generator puts it in
"main_menu" as a root object, and its references to the menu's own objects
("Canvas/Levels", "Canvas/Loading", "Canvas/Main", "Menu") name them there.
The item store refers to nothing outside itself, so the menu and the level
scene both take it as it is. Run from anywhere; the output is committed and
running it again reproduces the same files.

    tools/make_shop/make_shop_content.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "common"))

import icons  # noqa: E402
import ui_json  # noqa: E402
from ui_json import obj, rect  # noqa: E402,F401
from weapons import DAMAGE_STEP, FINAL_LEVEL, UPGRADE_PRICES, WEAPONS, clip_at  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))

BG = [0.07, 0.09, 0.06, 1]
BOX = [0.1, 0.12, 0.09, 1]
CARD = [0.16, 0.19, 0.14, 1]
RED = [0.72, 0.2, 0.1, 1]
OLIVE = [0.3, 0.36, 0.2, 1]
GREY = [0.22, 0.24, 0.22, 1]
GOLD = [0.95, 0.82, 0.45, 1]
WHITE = [1, 1, 1, 1]
SOFT = [0.8, 0.8, 0.72, 1]
DIM = [0, 0, 0, 0.7]
FULL = dict(amin=(0, 0), amax=(1, 1))

SHOP = "WeaponShop"
SEL = f"{SHOP}/Selection"
UPG = f"{SHOP}/Upgrade"
STORE_ROOT = "ItemStore"
STORE = f"{STORE_ROOT}/Store"
# The menu scene's objects the weapon shop leads to.
MENU = {"levels": "Canvas/Levels", "loading": "Canvas/Loading", "main": "Canvas/Main", "menu": "Menu"}

STATS = [("damage", "DAMAGE"), ("clipsize", "CLIP SIZE"), ("stability", "STABILITY")]
# Item store tabs, in the order the level's buttons ask for them (1 rockets,
# 2 medic kits): (title, picture, show_values type, buy method, packs).
TABS = [
    ("AIR STRIKES", "air_strike", 3, "buy_air_strike_pack", [(2, 60), (6, 150)]),
    ("ROCKETS", "rocket", 4, "buy_rocket_pack", [(5, 40), (15, 100)]),
    ("MEDIC KITS", "medic", 2, "buy_medic_pack", [(2, 40), (6, 100)]),
    ("FREEZES", "freeze", 5, "buy_freez_pack", [(2, 50), (6, 120)]),
]


def write_json(rel, data):
    ui_json.write_json(ROOT, rel, data)


def at(pos, size, anchor=(0.5, 0.5)):
    return rect(anchor, pos=pos, size=size)


def image(color, picture=None, raycast=False, **kw):
    c = {"type": "Image", "color": list(color), "raycast_target": raycast}
    if picture:
        c["picture"] = "ui/" + picture
    c.update(kw)
    return c


def text(s, size, color=WHITE, align="middle_center"):
    return ui_json.text(s, size, color, align)


def label(name, s, size, r, color=WHITE, align="middle_center"):
    return obj(name, [r, text(s, size, color, align)])


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, r, caption, size, calls, color=RED, extra=(), children=()):
    calls = calls if isinstance(calls, list) else [calls]
    kids = [label("Label", caption, size, rect(**FULL))] if caption else []
    return obj(name, [r, image(color, raycast=True), {"type": "Button", "on_click": calls}, *extra],
               kids + list(children))


def picture(name, pic, r, color=WHITE):
    return obj(name, [r, image(color, pic)])


def value_display(name, kind, r, size=30, color=WHITE, align="middle_left"):
    """A show_values text: 0 coins, 1 stars, 2 medic, 3 air strikes, 4 rockets, 5 freezes."""
    return obj(name, [r, text("0", size, color, align), {"type": "show_values", "show_type": kind,
                                                          "text": f"@self"}])


def coins_box(path, pos, anchor=(1, 1)):
    """The balance: a coin and the number, top right."""
    me = f"{path}/Coins"
    return obj("Coins", [at(pos, (230, 64), anchor), image([0, 0, 0, 0.5])], [
        picture("Coin", "shop/coin", at((34, 0), (48, 48), (0, 0.5))),
        fix(value_display("Amount", 0, rect((0, 0), (1, 1), pos=(34, 0), size=(-80, 0)), 34, GOLD), f"{me}/Amount"),
    ])


def fix(o, path):
    """Points a show_values at its own text (paths are only known here)."""
    for c in o.get("components", []):
        if c.get("text") == "@self":
            c["text"] = path
    return o


def dim_panel(raycast=True):
    return obj("Dim", [rect(**FULL), image(DIM, raycast=raycast)])


def not_enough_popup(parent, hint):
    me = f"{parent}/NotEnough"
    return obj("NotEnough", [rect(**FULL), {"type": "close_panel"}], [
        dim_panel(),
        obj("Box", [at((0, 0), (620, 300)), image(BOX),
                    {"type": "popup_scaling", "curve": [[0, 0], [0.6, 1.08], [1, 1]], "speed": 4,
                     "initial_scale_factor": 0.2, "final_scale_factor": 1, "next_obj": []}], [
            picture("Coin", "shop/coin", at((0, 90), (70, 70))),
            label("Title", "NOT ENOUGH COINS", 40, at((0, 25), (580, 56)), GOLD),
            label("Hint", hint, 24, at((0, -25), (580, 40)), SOFT),
            button("OkButton", at((0, -95), (200, 70)), "OK", 32, call(me, "close"), OLIVE),
        ]),
    ], active=False)


# ---------------------------------------------------------------- weapon cards

def weapon_card(w):
    n = w["no"]
    me = f"{SEL}/Cards/Card{n}"
    price = f"{me}/Locked/PriceRow/Price"
    locked = obj("Locked", [rect(**FULL)], [
        picture("Lock", "menu/lock", at((250, 120), (70, 70))),
        obj("PriceRow", [at((-120, -170), (260, 70)), image([0, 0, 0, 0.45])], [
            picture("Coin", "shop/coin", at((36, 0), (50, 50), (0, 0.5))),
            label("Price", str(w["price"]), 38, rect((0, 0), (1, 1), pos=(36, 0), size=(-80, 0)), GOLD,
                  "middle_left"),
        ]),
        button("BuyButton", at((150, -170), (240, 80)), "BUY", 40, call(SEL, "buy_weapon", {"object": price})),
    ])
    unlocked = obj("Unlocked", [rect(**FULL),
                                {"type": "equip_weapon_buttons", "this_weapon_no": n,
                                 "equipped_marker": f"{me}/Unlocked/Equipped", "equip_btn": f"{me}/Unlocked/EquipButton",
                                 "play_btn": f"{me}/Unlocked/PlayButton", "weapon_selection_obj": SEL}], [
        button("EquipButton", at((-230, -170), (220, 76)), "EQUIP", 34, call(f"{me}/Unlocked", "btn_equip"), OLIVE),
        obj("Equipped", [at((-230, -170), (220, 76)), image([0, 0, 0, 0.45])], [
            label("Label", "EQUIPPED", 30, rect(**FULL), GOLD)]),
        button("UpgradeButton", at((0, -170), (220, 76)), "UPGRADE", 32, call(SEL, "upgrade_weapon", n), GREY),
        button("PlayButton", at((240, -170), (240, 86)), "PLAY", 44, call(SEL, "next_pressed")),
    ])
    arrows = [
        button("Prev", at((-470, 20), (100, 100)), None, 0, call(SEL, "prev_weapon_btn_click"), GOLD,
               children=[picture("Arrow", "menu/arrow_left", rect(**FULL))]),
        button("Next", at((470, 20), (100, 100)), None, 0, call(SEL, "next_weapon_btn_click", n + 1), GOLD,
               children=[picture("Arrow", "menu/arrow_right", rect(**FULL))]),
    ]
    return obj(f"Card{n}", [rect(**FULL),
                            {"type": "guns", "this_weapon_no": n, "locked_obj": f"{me}/Locked",
                             "unlocked_obj": f"{me}/Unlocked"}], [
        obj("Frame", [at((0, 20), (800, 470)), image(CARD)]),
        picture("Picture", f"shop/gun_{n}", at((0, 60), (640, 300))),
        label("Name", w["name"], 52, at((0, 220), (760, 64)), GOLD),
        label("Kind", f"{w['kind']}  ·  {clip_at(w, 1)} at the start", 26, at((0, -75), (760, 40)), SOFT),
        locked, unlocked, *arrows,
    ], active=False)


def page_markers():
    count = len(WEAPONS)
    x0 = -(count - 1) * 22
    off = [picture(f"Off{n}", "shop/dot_off", at((x0 + 44 * (n - 1), 0), (30, 30))) for n in range(1, count + 1)]
    on = [obj("On0", active=False)] + [
        picture(f"On{n}", "shop/dot_on", at((x0 + 44 * (n - 1), 0), (30, 30))) for n in range(1, count + 1)]
    for o in on[1:]:
        o["active"] = False
    return obj("Blips", [at((0, -335), (400, 40))], off + on)


def selection_screen():
    cards = [obj("Card0", active=False)] + [weapon_card(w) for w in WEAPONS]
    n = len(WEAPONS)
    return obj("Selection", [rect(**FULL), {
        "type": "weapon_selection",
        "guns": [f"{SEL}/Cards/Card{i}" for i in range(n + 1)],
        "guns_activated_blip": [f"{SEL}/Blips/On{i}" for i in range(n + 1)],
        "not_enough_coinobj": f"{SHOP}/NotEnough", "level_selection_panel": MENU["levels"],
        "loading_obj": MENU["loading"], "upgrade_panel": UPG}], [
        obj("Background", [rect(**FULL), {"type": "Panel", "color": BG}]),
        label("Title", "SELECT WEAPON", 56, at((0, 340), (900, 80)), GOLD),
        coins_box(SEL, (-140, -50)),
        button("StoreButton", at((-140, 60), (220, 70), (1, 0)), "STORE", 30, call(MENU["menu"], "store_open"),
               OLIVE),
        obj("Cards", [rect(**FULL)], cards),
        page_markers(),
        button("BackButton", at((140, 60), (220, 70), (0, 0)), "BACK", 30, call(SEL, "back_pressed"), GREY),
    ], active=False)


# ---------------------------------------------------------------- upgrade screen

def stat_row(n, stat, caption, y, path):
    me = f"{path}/{stat.capitalize()}"
    prices = UPGRADE_PRICES[stat]
    return obj(stat.capitalize(), [at((0, y), (900, 100)), image([0, 0, 0, 0.35]),
                                   {"type": "inventory", "inventory_name": stat, "weapon_number": n,
                                    "initial_value": 1, "final_value": FINAL_LEVEL,
                                    "upgrade_price_text": f"{me}/PriceRow/Price", "upgrade_btn": f"{me}/UpgradeButton",
                                    "not_enough_coinobj": f"{SHOP}/NotEnough", "bar_image": f"{me}/Bar",
                                    "upgrade_prices": prices}], [
        label("Caption", caption, 30, at((140, 0), (220, 60), (0, 0.5)), WHITE, "middle_left"),
        obj("BarBack", [at((-70, 0), (360, 30)), image([1, 1, 1, 0.15])]),
        # Five levels fill the bar: a fifth each.
        obj("Bar", [at((-70, 0), (360, 30)), image(GOLD, fill_method="horizontal", fill_amount=0.2)]),
        obj("PriceRow", [at((190, 0), (150, 60))], [
            picture("Coin", "shop/coin", at((22, 0), (36, 36), (0, 0.5))),
            label("Price", "0", 30, rect((0, 0), (1, 1), pos=(24, 0), size=(-48, 0)), GOLD, "middle_left"),
        ]),
        button("UpgradeButton", at((-110, 0), (180, 64), (1, 0.5)), "UPGRADE", 26, call(me, "upgrade_pressed")),
    ])


def field_notes(w):
    lines = [f"DAMAGE  +{DAMAGE_STEP}% a level past the first (up to +{DAMAGE_STEP * (FINAL_LEVEL - 1)}%)",
             "CLIP SIZE  " + "  ·  ".join(clip_at(w, level) for level in (1, 3, FINAL_LEVEL)),
             f"STABILITY  scope sway down to 1/{FINAL_LEVEL}; the zoom reaches {5 * (FINAL_LEVEL - 1)}° deeper"]
    return [label(f"Line{i}", s, 26, at((0, 70 - 60 * i), (900, 50)), SOFT) for i, s in enumerate(lines)]


def upgrade_card(w):
    n = w["no"]
    me = f"{UPG}/Cards/Card{n}"
    tab_names = ["UPGRADES", "IN THE FIELD"]
    tabs = [f"{me}/Tab0", f"{me}/Tab1"]
    tab_buttons = [button(f"TabButton{i}", at((-120 + 240 * i, 150), (230, 56)), t, 26, call(me, "active", i), GREY)
                   for i, t in enumerate(tab_names)]
    rows = [stat_row(n, stat, caption, 50 - 115 * i, f"{me}/Tab0") for i, (stat, caption) in enumerate(STATS)]
    return obj(f"Card{n}", [rect(**FULL), {"type": "weapon_upgrade", "items": tabs, "first_tab": 0}], [
        picture("Picture", f"shop/gun_{n}", at((-330, 250), (300, 140))),
        label("Name", w["name"], 48, at((140, 265), (620, 60)), GOLD, "middle_left"),
        label("Kind", w["kind"], 26, at((140, 220), (620, 40)), SOFT, "middle_left"),
        *tab_buttons,
        obj("Tab0", [rect(**FULL)], rows),
        obj("Tab1", [rect(**FULL)], field_notes(w), active=False),
    ], active=False)


def upgrade_screen():
    cards = [obj("Card0", active=False)] + [upgrade_card(w) for w in WEAPONS]
    return obj("Upgrade", [rect(**FULL), {
        "type": "weapons_upgrade", "guns": [f"{UPG}/Cards/Card{i}" for i in range(len(WEAPONS) + 1)],
        "weapons_selection_panel": SEL, "main_menu_panel": MENU["main"]}], [
        obj("Background", [rect(**FULL), {"type": "Panel", "color": BG}]),
        label("Title", "UPGRADE", 44, at((170, -50), (300, 60), (0, 1)), WHITE, "middle_left"),
        coins_box(UPG, (-140, -50)),
        obj("Cards", [rect(**FULL)], cards),
        button("BackButton", at((140, 60), (220, 70), (0, 0)), "BACK", 30, call(UPG, "back_pressed"), GREY),
        button("MenuButton", at((380, 60), (220, 70), (0, 0)), "MENU", 30, call(UPG, "back_to_main_menu"), GREY),
    ], active=False)


def weapon_shop():
    return obj(SHOP, [ui_json.canvas(sort_order=5)], [
        selection_screen(), upgrade_screen(), not_enough_popup(SHOP, "Win levels to earn more.")])


# ---------------------------------------------------------------- item store

def store_page(i, tab):
    title, pic, kind, method, packs = tab
    me = f"{STORE}/Box/Pages/Page{i}"
    pack_buttons = []
    for k, (count, price) in enumerate(packs):
        p = f"{me}/Pack{k}"
        pack_buttons.append(obj(f"Pack{k}", [at((-150 + 300 * k, -90), (270, 150)), image(OLIVE, raycast=True),
                                             {"type": "Button", "on_click": [call(STORE, method, {"object": p})]},
                                             {"type": "purchase_meta", "number_of_items": count, "price": price,
                                              "text_label": f"{p}/PriceRow/Price"}], [
            label("Count", f"{count} {title}", 28, at((0, 35), (260, 44))),
            obj("PriceRow", [at((0, -30), (200, 56)), image([0, 0, 0, 0.35])], [
                picture("Coin", "shop/coin", at((26, 0), (40, 40), (0, 0.5))),
                label("Price", str(price), 32, rect((0, 0), (1, 1), pos=(26, 0), size=(-56, 0)), GOLD, "middle_left"),
            ]),
        ]))
    return obj(f"Page{i}", [rect(**FULL)], [
        picture("Icon", f"shop/{pic}", at((-160, 70), (110, 110))),
        label("Owned", "YOU HAVE", 28, at((20, 90), (220, 44)), SOFT, "middle_left"),
        fix(value_display("Count", kind, at((20, 45), (220, 56)), 44, WHITE), f"{me}/Count"),
        *pack_buttons,
    ], active=False)


def item_store():
    pages = [f"{STORE}/Box/Pages/Page{i}" for i in range(len(TABS))]
    tab_buttons = [button(f"Tab{i}", at((-330 + 220 * i, 180), (210, 60)), t[0], 24,
                          call(STORE, "button_item_clicked", i), GREY) for i, t in enumerate(TABS)]
    store = obj("Store", [rect(**FULL), {"type": "store_selection", "store_item_active": pages,
                                         "not_enough_coinobj": f"{STORE}/NotEnough"}], [
        dim_panel(),
        obj("Box", [at((0, -10), (960, 620)), image(BOX, raycast=True)], [
            label("Title", "STORE", 48, at((0, 275), (400, 60)), GOLD),
            coins_box(f"{STORE}/Box", (-130, -40)),
            *tab_buttons,
            obj("Pages", [rect(**FULL)], [store_page(i, t) for i, t in enumerate(TABS)]),
            # The free-coins video button goes here (the ads' reward button).
            obj("FreeCoins", [at((150, 40), (260, 70), (0, 0))], active=False),
            button("CloseButton", at((-150, 40), (240, 70), (1, 0)), "CLOSE", 30, call(STORE, "play_btn_pressed")),
        ]),
        not_enough_popup(STORE, "Win levels to earn more."),
    ], active=False)
    return obj(STORE_ROOT, [ui_json.canvas(sort_order=10)], [store])


def main():
    icons.write_all(os.path.join(ROOT, "ui", "shop"))
    write_json("templates/ui/weapon_shop.json", weapon_shop())
    write_json("templates/ui/item_store.json", item_store())


if __name__ == "__main__":
    main()
