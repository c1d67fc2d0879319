"""The weapons the shop sells: weapon number n is entry n of the player's gun
list in the level (the holder picks the gun by the stored number; entry 0 is
not reachable from the shop and entry 7 is the air-strike thrower), so the
shop sells numbers 1 to 6.

Prices: a level pays about 4 coins a soldier, doubled on the first win of
the newest level, plus 5 a head shot: levels 1 to 5 pay roughly 50, 65, 90,
100 and 115, so a player who wins most of them can buy the second weapon
after about five levels. Upgrades: entry i of a price list is the price of
reaching level i (levels 1 to 5; entries 0 and 1 are never paid).
"""

UPGRADE_PRICES = {
    "damage": [0, 0, 80, 160, 260, 400],
    "clipsize": [0, 0, 60, 120, 200, 300],
    "stability": [0, 0, 50, 100, 170, 260],
}
FINAL_LEVEL = 5

# What one level of each stat does in the level (for the "IN THE FIELD" tab).
DAMAGE_STEP = 25  # per cent per level past the first

WEAPONS = [
    {"no": 1, "model": "gun_sniper", "name": "WARDEN SR-1", "kind": "Bolt-action sniper rifle", "price": 0,
     "clip": "bolt", "picture_shift": 0.18, "picture_distance": 1.26},
    {"no": 2, "model": "gun_assault", "name": "STORM AR-7", "kind": "Assault rifle", "price": 350,
     "clip": "rifle", "picture_shift": 0.12, "picture_distance": 1.04},
    {"no": 3, "model": "gun_machine", "name": "GRINDER M60", "kind": "Machine gun", "price": 700,
     "clip": "machine", "picture_shift": 0.2, "picture_distance": 1.37},
    {"no": 4, "model": "gun_rocket", "name": "HAMMER RL", "kind": "Rocket launcher", "price": 1100,
     "clip": "rocket", "picture_shift": 0.1, "picture_distance": 1.22},
    {"no": 5, "model": "gun_heavy_sniper", "name": "TITAN .50", "kind": "Heavy sniper rifle", "price": 1600,
     "clip": "bolt", "picture_shift": 0.25, "picture_distance": 1.58},
    {"no": 6, "model": "gun_marksman", "name": "FALCON DMR", "kind": "Marksman rifle", "price": 2200,
     "clip": "rifle", "picture_shift": 0.18, "picture_distance": 1.22},
]


def clip_at(weapon, level):
    """The rounds the gun holds at a clip-size level, as the gun works it out."""
    kind = weapon["clip"]
    if kind == "rifle":
        return f"{25 * level} rounds"
    if kind == "machine":
        return f"{100 * level} rounds"
    if kind == "rocket":
        return "1 rocket a load"
    return f"{level} shot{'s' if level > 1 else ''} a bolt"
