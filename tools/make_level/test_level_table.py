"""The level table's refusals: a level whose plan cannot be met stops the
generator with the level and the reason. Run by ctest, or by hand:

    python3 -m unittest test_level_table      (in tools/make_level)
"""

import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import level_table  # noqa: E402
import levels  # noqa: E402
import spawner_tables  # noqa: E402


def good():
    """Level 21 as the table builds it: a plan, its map and its record."""
    _, m, lv = level_table.build_level(21)
    return level_table.plan(21), m, lv


def fewer_firing(p, m, lv):
    m["open_firing"] = m["open_firing"][:1]


def fewer_wander(p, m, lv):
    m["wander"] = m["wander"][:len(lv["spawns"])]


def short_attack_routes(p, m, lv):
    lv["attack_routes"] = [[[0, 0, 30]]] * (len(lv["spawns"]) - 1)


def no_spawns_for_waves(p, m, lv):
    p["elements"] = []
    lv["level_elements"] = []
    lv["spawns"] = []


def paratroopers_with_nowhere_to_land(p, m, lv):
    p["paratroopers"] = [0, 2, 0, 2]
    lv["paratroopers"] = [[], [[0, 0, 40]] * 2, [], [[0, 0, 40]] * 2]
    lv["landings"] = []


def paratroopers_over_the_water(p, m, lv):
    paratroopers_with_nowhere_to_land(p, m, lv)
    lv["landings"] = [[0, 0, 40]] * 4
    m["landing_area"] = False


def paratroopers_the_waves_do_not_carry(p, m, lv):
    paratroopers_with_nowhere_to_land(p, m, lv)
    lv["landings"] = [[0, 0, 40]] * 4
    lv["paratroopers"] = [[], [[0, 0, 40]], [], []]


# Each case: what is wrong, how the level is spoiled, the reason expected.
CASES = [
    ("more humvees than spawn points", lambda p, m, lv: p.update(humvees=6), "6 humvees but 5 humvee spawns"),
    ("helicopters but no pads", lambda p, m, lv: lv.pop("heli_spawns"), "2 helis but 0 heli spawns"),
    ("humvees with nowhere to stop", lambda p, m, lv: lv.pop("humvee_ends"), "no humvee end points"),
    ("more soldiers than spawn points", lambda p, m, lv: lv.update(spawns=lv["spawns"][:3]),
     "10 soldiers but 3 spawn points"),
    ("a routed soldier kind without a route for its spawn id", short_attack_routes,
     "soldier kind 0 has attack routes but spawn ids up to 9"),
    ("wave soldiers with no spawn id to take", no_spawns_for_waves, "wave soldiers have attack routes but no valid spawn id"),
    ("fewer firing positions than soldiers using them", fewer_firing, "firing positions for 15 soldiers"),
    ("no more wander positions than patrols", fewer_wander, "wander positions for 10 patrols"),
    ("more towers than tower places", lambda p, m, lv: (p.update(towers=2), lv.update(towers=2)),
     "2 towers but 0 tower places"),
    ("wave groups the table does not have", lambda p, m, lv: lv["waves"].pop(), "4 wave groups but the level 3"),
    ("an empty wave group", lambda p, m, lv: lv["waves"][0].clear(), "wave group 1 is empty"),
    ("a flying carrier without a loop", lambda p, m, lv: lv.pop("loop"), "the carrier is heli but the level hovers"),
    ("a fail waypoint the loop lacks", lambda p, m, lv: p.update(extras=("fail",)),
     "ends the loop at a fail waypoint but the loop has none"),
    ("paratroopers on a map without a landing area", paratroopers_with_nowhere_to_land,
     "4 paratroopers but 0 landing points on the outpost"),
    ("paratroopers on a map that has no ground for them", paratroopers_over_the_water,
     "paratroopers but the outpost has no ground to land on"),
    ("paratroopers the wave groups do not carry", paratroopers_the_waves_do_not_carry,
     "the table drops [0, 2, 0, 2] paratroopers but the level [0, 1, 0, 0]"),
]


class Refusals(unittest.TestCase):
    def test_the_untouched_level_is_accepted(self):
        level_table.check(*good())

    def test_each_unmet_plan_is_refused_naming_level_and_reason(self):
        for what, spoil, reason in CASES:
            with self.subTest(what):
                p, m, lv = copy.deepcopy(good())
                spoil(p, m, lv)
                with self.assertRaises(level_table.PlanError) as caught:
                    level_table.check(p, m, lv)
                self.assertIn("level 21: ", str(caught.exception))
                self.assertIn(reason, str(caught.exception))

    def test_vehicles_the_spawner_cannot_send_are_refused(self):
        ready = dict(spawner_tables.READY)
        try:
            spawner_tables.READY["heli"] = False
            with self.assertRaises(level_table.PlanError) as caught:
                spawner_tables.spawner()
            self.assertIn("level 8: 1 helis but the spawner cannot send helis yet", str(caught.exception))
        finally:
            spawner_tables.READY.update(ready)

    def test_paratroopers_drop_where_the_sheet_has_them(self):
        for level in (16, 40, 56, 80, 96, 120):
            with self.subTest(level=level):
                self.assertTrue(any(level_table.plan(level)["paratroopers"]))
        self.assertEqual(level_table.plan(56)["paratroopers"], [0, 3, 0, 3])
        self.assertFalse(any(level_table.plan(21)["paratroopers"]))

    def test_levels_outside_the_game_are_refused(self):
        for level in (0, 121):
            with self.subTest(level=level), self.assertRaises(level_table.PlanError):
                level_table.plan(level)

    def test_every_level_of_the_three_missions_can_be_met(self):
        for level in range(1, level_table.LAST_LEVEL + 1):
            with self.subTest(level=level):
                level_table.build_level(level)

    def test_missions_two_and_three_add_to_the_first(self):
        for base in (7, 21, 33):
            one, two, three = (level_table.plan(base + 40 * k) for k in range(3))
            self.assertEqual(two["per_wave"], one["per_wave"] + 1)
            self.assertEqual(three["per_wave"], one["per_wave"] + 2)
            more = 1 if base > 20 else 0
            self.assertEqual((two["humvees"], two["helis"]), (one["humvees"] + more, one["helis"] + more))
            self.assertEqual(three["map"], one["map"])

    def test_a_cabin_is_only_round_a_player_who_stands_in_it(self):
        # A map with a stand of its own (the Ruins' post) has no cabin; on the
        # others the cabin floor is under the player's feet, never at eye level.
        seen = set()
        for level in range(1, 41):
            name = level_table.plan(level)["map"]
            if name in seen:
                continue
            seen.add(name)
            _, m, lv = level_table.build_level(level)
            kids = {c["name"]: c for c in levels.build_env(m, lv)["children"]}
            with self.subTest(level=level, map=name):
                start = kids["PlayerStart"]["transform"]["position"][1]
                if m.get("own_stand"):
                    self.assertNotIn("CarrierBody", kids)
                else:
                    self.assertLessEqual(kids["CarrierBody"]["transform"]["position"][1], start)


if __name__ == "__main__":
    unittest.main()
