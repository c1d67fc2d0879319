// The stored progress keys: the defaults each routine creates, that existing
// values survive them, and how values of the wrong type read.
#include "core/stored_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace brack {
namespace {

// Translates the variant's index into a KeyType, so it relies on PrefStore::Stored listing its
// alternatives in the order int, float, string; a reordered variant would mislabel values without
// failing to compile.
KeyType type_of(const PrefStore::Stored& v) {
  return v.index() == 0 ? KeyType::integer : v.index() == 1 ? KeyType::real : KeyType::text;
}

TEST(StoredKeys, FreshInstallThroughTheNormalStart) {
  auto store = PrefStore::open_in_memory();
  create_first_run_defaults(*store, {});
  EXPECT_EQ(store->get_int(keys::total_coins), 10);
  EXPECT_EQ(store->get_int(keys::air_strike_count), 4);
  EXPECT_EQ(store->get_int(keys::medic_pack_count), 2);
  EXPECT_EQ(store->get_int(keys::rocket_count), 15);
  EXPECT_EQ(store->get_int(keys::freez_count), 1);
  EXPECT_EQ(store->get_int(keys::shield_count), 0);
  // A missing int reads as 0, so only has() can show that the first-run routine leaves
  // shield_count out of the store.
  EXPECT_FALSE(store->has(keys::shield_count));
  EXPECT_EQ(store->get_int(keys::levels_unlocked), 1);
  EXPECT_FLOAT_EQ(store->get_float(keys::sen_value), 0.5f);
  EXPECT_EQ(store->get_int(keys::consent), -1);
  EXPECT_EQ(store->get_int(keys::yes_no_rate_us), -1);
  EXPECT_EQ(store->get_int(keys::current_rank), 1);
  EXPECT_FLOAT_EQ(store->get_float(keys::percentage), 0.25f);
  EXPECT_EQ(store->get_int(keys::rank_value), 0);
  EXPECT_TRUE(store->has(keys::which_country));
  EXPECT_EQ(store->get_string(keys::which_country, "unset"), "");
  // Fresh stars: the three strings are absent and read empty.
  EXPECT_EQ(store->get_string(keys::stars_value1) + store->get_string(keys::stars_value2) +
                store->get_string(keys::stars_value3),
            "");
}

TEST(StoredKeys, FirstRunOptionsPickCoinsAndRatePrompt) {
  auto store = PrefStore::open_in_memory();
  create_first_run_defaults(*store, {999999, true});
  EXPECT_EQ(store->get_int(keys::total_coins), 999999);
  EXPECT_EQ(store->get_int(keys::yes_no_rate_us), 1);
}

// This routine has its own numbers for the same keys: 100 air strikes against 4 from the first-run
// routine, 1 rocket against 15 and 10 freez against 1. It also stores shield_count as 0, where the
// other routine writes nothing.
TEST(StoredKeys, InGameSceneStartedOnAFreshStore) {
  auto store = PrefStore::open_in_memory();
  create_in_game_consumable_defaults(*store);
  EXPECT_EQ(store->get_int(keys::air_strike_count), 100);
  EXPECT_EQ(store->get_int(keys::medic_pack_count), 2);
  EXPECT_EQ(store->get_int(keys::shield_count), 0);
  EXPECT_TRUE(store->has(keys::shield_count));
  EXPECT_EQ(store->get_int(keys::rocket_count), 1);
  EXPECT_EQ(store->get_int(keys::freez_count), 10);
}

TEST(StoredKeys, TheFirstRoutineToRunDecides) {
  auto store = PrefStore::open_in_memory();
  create_first_run_defaults(*store, {});
  // The result lists just the keys the call wrote. After the first-run routine only shield_count
  // is still missing, so the other consumables keep their 4, 15 and 1 instead of becoming 100, 1
  // and 10.
  EXPECT_TRUE(create_in_game_consumable_defaults(*store) ==
              std::vector<std::string>{std::string(keys::shield_count)});
  EXPECT_EQ(store->get_int(keys::air_strike_count), 4);
  EXPECT_EQ(store->get_int(keys::rocket_count), 15);
  EXPECT_EQ(store->get_int(keys::freez_count), 1);
}

TEST(StoredKeys, ExistingValuesAreNeverOverwritten) {
  auto store = PrefStore::open_in_memory();
  // Zero coins is a stored value, not a missing one: the routine must test for the key's presence,
  // or a player who spent everything would get 10 coins back.
  store->set_int(keys::total_coins, 0);
  store->set_int(keys::consent, 1);
  store->set_float(keys::sen_value, 1.75f);
  store->set_string(keys::which_country, "PK");
  // With a rank present the whole rank group is left alone, which is why the 0.8 survives below.
  store->set_int(keys::current_rank, 4);
  store->set_float(keys::percentage, 0.8f);
  const auto written = create_first_run_defaults(*store, {});
  EXPECT_EQ(store->get_int(keys::total_coins), 0);
  EXPECT_EQ(store->get_int(keys::consent), 1);
  EXPECT_FLOAT_EQ(store->get_float(keys::sen_value), 1.75f);
  EXPECT_EQ(store->get_string(keys::which_country), "PK");
  EXPECT_FLOAT_EQ(store->get_float(keys::percentage), 0.8f);
  for (const auto& k : written) {
    EXPECT_NE(k, keys::total_coins);
    EXPECT_NE(k, keys::current_rank);
    EXPECT_NE(k, keys::rank_value);
  }
  EXPECT_FALSE(store->has(keys::rank_value));  // only a missing rank writes it
}

TEST(StoredKeys, MissingRankResetsTheRankBarEvenWhenItExists) {
  auto store = PrefStore::open_in_memory();
  store->set_float(keys::percentage, 0.9f);
  store->set_int(keys::rank_value, 70);
  create_first_run_defaults(*store, {});
  EXPECT_EQ(store->get_int(keys::current_rank), 1);
  EXPECT_FLOAT_EQ(store->get_float(keys::percentage), 0.25f);
  EXPECT_EQ(store->get_int(keys::rank_value), 0);
}

TEST(StoredKeys, EveryDefaultHasTheTypeOfItsKey) {
  std::vector<StoredDefault> all = first_run_defaults({});
  const auto in_game = in_game_consumable_defaults();
  all.insert(all.end(), in_game.begin(), in_game.end());
  for (const auto& [key, value] : all) {
    const auto want = key_type(key);
    // key_type gives an empty result for a key it does not know, so the assert has to come before
    // the dereference on the next line.
    ASSERT_TRUE(want) << key;
    EXPECT_EQ(type_of(value), *want) << key;
  }
  EXPECT_EQ(key_type("weapon_3_clipsize"), KeyType::integer);
  EXPECT_EQ(key_type("weapons_unlocked_12"), KeyType::integer);
  EXPECT_FALSE(key_type("weapon_x_damage"));
  EXPECT_FALSE(key_type("Total_Coins"));  // keys are case-sensitive
}

TEST(StoredKeys, WrongTypeReadsAsMissingAndGetsTheDefault) {
  struct Case {
    const char* key;
    PrefStore::Stored bad;
  };
  const Case cases[] = {
      {"total_coins", std::string("lots")},
      {"sen_value", 3},
      {"which_country", 2.5f},
      {"current_rank", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto store = PrefStore::open_in_memory();
    // The setter is chosen by the alternative the case holds, so the store really keeps the wrong
    // type, such as text under total_coins.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int>) store->set_int(c.key, v);
          else if constexpr (std::is_same_v<V, float>) store->set_float(c.key, v);
          else store->set_string(c.key, v);
        },
        c.bad);
    LogCapture capture;
    EXPECT_EQ(report_wrong_types(*store), 1);
    const auto written = create_first_run_defaults(*store, {});
    EXPECT_NE(std::find(written.begin(), written.end(), c.key), written.end());
    // The old value is named in the log, so nothing the player had is lost
    // without a trace.
    EXPECT_TRUE(capture.contains(std::string("\"") + c.key + "\" holds"));
    EXPECT_EQ(report_wrong_types(*store), 0);
  }
}

TEST(StoredKeys, TypedReadsTellMissingFromStored) {
  auto store = PrefStore::open_in_memory();
  EXPECT_FALSE(stored_int(*store, "a"));
  // Both ends of the int range are stored to show that no value doubles as a marker for missing;
  // absence is told by an empty result.
  store->set_int("a", std::numeric_limits<int>::min());
  store->set_int("b", std::numeric_limits<int>::max());
  store->set_float("f", 1.0f);
  store->set_string("s", "");
  EXPECT_EQ(stored_int(*store, "a"), std::numeric_limits<int>::min());
  EXPECT_EQ(stored_int(*store, "b"), std::numeric_limits<int>::max());
  EXPECT_EQ(stored_float(*store, "f"), 1.0f);
  EXPECT_EQ(stored_string(*store, "s"), "");
  // A value of another type gives the same empty result as a missing key, with no conversion from
  // int to float.
  EXPECT_FALSE(stored_float(*store, "a"));
  EXPECT_FALSE(stored_string(*store, "f"));
  EXPECT_FALSE(stored_int(*store, "s"));
  EXPECT_FALSE(create_if_missing(*store, "a", 5));
  EXPECT_FALSE(create_if_missing(*store, "f", 2.0f));
  EXPECT_FALSE(create_if_missing(*store, "s", "x"));
}

TEST(StoredKeys, WeaponKeys) {
  auto store = PrefStore::open_in_memory();
  // Reading has a side effect: a missing selection returns 1 and is stored as 1.
  EXPECT_EQ(read_weapon_sel_1(*store), 1);
  EXPECT_EQ(store->get_int(keys::weapon_sel_1), 1);
  store->set_int(keys::weapon_sel_1, 4);
  EXPECT_EQ(read_weapon_sel_1(*store), 4);

  // Weapon 1 counts as unlocked even when 0 is stored, and the read turns that 0 into 1 in the
  // store as well. Weapon 2 has no such rule, so its missing key reads as locked and is created as
  // 0.
  store->set_int(keys::weapons_unlocked(1), 0);
  EXPECT_TRUE(read_weapons_unlocked(*store, 1));
  EXPECT_EQ(store->get_int("weapons_unlocked_1"), 1);
  EXPECT_FALSE(read_weapons_unlocked(*store, 2));
  EXPECT_TRUE(store->has("weapons_unlocked_2"));
  // The fallback of -5 proves that the 0 comes from the store.
  EXPECT_EQ(store->get_int("weapons_unlocked_2", -5), 0);

  EXPECT_EQ(keys::weapon_upgrade(3, keys::stability), "weapon_3_stability");
  EXPECT_EQ(store->get_int(keys::weapon_upgrade(3, keys::clipsize)), 0);  // bar never shown
}

TEST(StoredKeys, MuteSettingsOnlyMuteOnYes) {
  auto store = PrefStore::open_in_memory();
  // A missing setting means not muted, and the match is exact, so "YES" does not mute either.
  EXPECT_FALSE(read_muted(*store, keys::Music));
  store->set_string(keys::Music, "yes");
  store->set_string(keys::Sound, "YES");
  EXPECT_TRUE(read_muted(*store, keys::Music));
  EXPECT_FALSE(read_muted(*store, keys::Sound));
  store->set_int(keys::Sound, 1);  // not a string: reads as missing
  EXPECT_FALSE(read_muted(*store, keys::Sound));
}

}  // namespace
}  // namespace brack
