// The HUD's consumables, the barrels and the first level's tutorial played
// through the binary: a fresh store runs the tutorial to its end, an air
// strike on level 3 takes every soldier and one strike off the count, and a
// rocket into a barrel takes the soldiers beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;

class PowerUpsScenario : public ::testing::Test {
 protected:
  // Plays `level` from a fresh store with the start button pressed at frame
  // 5 and then `actions`.
  json play(int level, const json& actions, int frames) {
    json all = json::array({script::click(5, script::kStartButton)});
    for (const auto& a : actions) all.push_back(a);
    GameRun r = runner_.run({.flags = {"--seed", "7", "--fixed-dt", "0.0166", "--level", std::to_string(level),
                                       "--frames", std::to_string(frames)},
                             .script = script::of(all),
                             .fresh_store = true});
    EXPECT_TRUE(r.succeeded()) << r.describe();
    return std::move(r.dump);
  }
  static const json* object_at(const json& snapshot, const std::string& path) {
    for (const auto& o : snapshot["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  static bool active(const json& snapshot, const std::string& path) {
    const json* o = object_at(snapshot, path);
    return o && o->at("active").get<bool>();
  }
  static std::string text(const json& snapshot, const std::string& path) {
    const json* o = object_at(snapshot, path);
    return o ? o->at("components").at("Text").at("text").get<std::string>() : "";
  }
  // Live soldiers of the level (wave soldiers not yet woken are inactive).
  static std::vector<json> soldiers(const json& snapshot) {
    std::vector<json> out;
    for (const auto& o : snapshot["objects"])
      if (o["tag"] == "enemy_soldier" && o["active"].get<bool>()) out.push_back(o);
    return out;
  }
  static std::string gun_in_hand(const json& snapshot) {
    for (const auto& o : snapshot["objects"])
      if (o["tag"] == "gun" && o["active"].get<bool>()) return o["name"];
    return "";
  }
  static float flat_distance(const json& a, const json& b) {
    const float dx = a["position"][0].get<float>() - b["position"][0].get<float>();
    const float dz = a["position"][2].get<float>() - b["position"][2].get<float>();
    return std::sqrt(dx * dx + dz * dz);
  }

  GameRunner runner_;
};

TEST_F(PowerUpsScenario, AFreshStoreRunsTheTutorialToItsEnd) {
  const std::string tut = "Canvas/Tutorial/Hints";
  const json actions = json::array({
      {{"frame", 30}, {"dump", "assault"}},
      {{"frame", 40}, {"send", {{"tag", "enemy_soldier"}, {"message", "damage_is"}, {"arg", 1000}}}},
      {{"frame", 60}, {"dump", "sniper_hint"}},
      {{"frame", 70}, {"click", tut + "/SniperHint/TakeSniper"}},
      {{"frame", 80}, {"dump", "sniper_shoot"}},
      {{"frame", 100}, {"send", {{"tag", "enemy_soldier"}, {"message", "damage_is"}, {"arg", 1000}}}},
      {{"frame", 130}, {"dump", "rpg_hint"}},
      {{"frame", 140}, {"click", tut + "/RpgHint/TakeRpg"}},
      {{"frame", 150}, {"dump", "rpg_shoot"}},
      // The tutorial helicopter goes down under a rocket.
      {{"frame", 300}, {"send", {{"tag", "Enemy"}, {"message", "damage_is"}, {"arg", 5001}}}},
  });
  const json dump = play(1, actions, 600);
  ASSERT_TRUE(dump.is_object());
  struct Seen {
    const char* label;
    int tut;
    const char* panel;
    const char* gun;
  };
  const Seen steps[] = {
      {"assault", 1, "AssaultShoot", "Gun2_assault"},  {"sniper_hint", 2, "SniperHint", "Gun2_assault"},
      {"sniper_shoot", 3, "SniperShoot", "Gun1_sniper"}, {"rpg_hint", 4, "RpgHint", "Gun1_sniper"},
      {"rpg_shoot", 5, "RpgShoot", "Gun4_rocket"},
  };
  for (const Seen& s : steps) {
    SCOPED_TRACE(s.label);
    const json& snap = dump["dumps"][s.label];
    EXPECT_EQ(snap["prefs"]["tut"], s.tut);
    EXPECT_TRUE(active(snap, tut + "/" + s.panel));
    EXPECT_EQ(snap["class_wide"]["tutorial.is_tut_running"], true);
    EXPECT_EQ(gun_in_hand(snap), s.gun);
  }
  bool heli = false;
  for (const auto& o : dump["dumps"]["rpg_shoot"]["objects"]) heli = heli || o["tag"] == "Enemy";
  EXPECT_TRUE(heli) << "the rocket step brings in the tutorial helicopter";
  EXPECT_EQ(dump["prefs"]["tut"], 6);
  EXPECT_EQ(dump["class_wide"]["tutorial.is_tut_running"], false);
  EXPECT_FALSE(active(dump, "Canvas/Tutorial"));
}

TEST_F(PowerUpsScenario, AnAirStrikeOnLevelThreeTakesEverySoldierAndOneStrike) {
  const json actions = json::array({
      {{"frame", 50}, {"dump", "before"}},
      {{"frame", 60}, {"click", "Canvas/Hud/AirStrike"}},
      {{"frame", 61}, {"dump", "pressed"}},
      // The throw, the run-up and a tenth of a second per soldier.
      {{"frame", 60 + 60 * 4}, {"dump", "after"}},
  });
  const json dump = play(3, actions, 60 + 60 * 4 + 1);
  ASSERT_TRUE(dump.is_object());
  const json& before = dump["dumps"]["before"];
  const json& pressed = dump["dumps"]["pressed"];
  const json& after = dump["dumps"]["after"];
  const int count = before["prefs"]["air_strike_count"].get<int>();
  ASSERT_GT(count, 0);
  EXPECT_EQ(text(before, "Canvas/Hud/AirStrike/Count"), std::to_string(count));
  EXPECT_EQ(pressed["prefs"]["air_strike_count"], count - 1) << "spent as the button is pressed";
  EXPECT_EQ(text(pressed, "Canvas/Hud/AirStrike/Count"), std::to_string(count - 1));
  const int placed = static_cast<int>(soldiers(before).size());
  ASSERT_GT(placed, 0);
  EXPECT_EQ(after["class_wide"]["GameManager.soldier_killed"], placed);
  EXPECT_EQ(gun_in_hand(after), gun_in_hand(before)) << "the thrower hands the gun back";
}

TEST_F(PowerUpsScenario, ARocketIntoABarrelTakesTheSoldiersBesideIt) {
  // The soldiers, alarmed, run for the cover the barrels stand by. A first
  // run finds the first moment two of them are close to one barrel; the
  // same run again sends the rocket in there.
  json watch = json::array({
      {{"frame", 0}, {"pref", {{"key", "tut"}, {"int", 6}}}},
      {{"frame", 20}, {"send", {{"tag", "enemy_soldier"}, {"message", "start_shooting"}, {"all", true}}}},
  });
  for (int f = 60; f <= 900; f += 30) watch.push_back({{"frame", f}, {"dump", "f" + std::to_string(f)}});
  const json first = play(3, watch, 901);
  ASSERT_TRUE(first.is_object());
  int at = -1;
  json barrel;
  for (int f = 60; f <= 900 && at < 0; f += 30) {
    const json& snap = first["dumps"]["f" + std::to_string(f)];
    const std::vector<json> live = soldiers(snap);
    for (const auto& o : snap["objects"]) {
      if (o["tag"] != "explosion_barrel" || !o["active"].get<bool>()) continue;
      int near = 0;
      for (const json& s : live) near += flat_distance(s, o) < 4.5f ? 1 : 0;
      if (near >= 2) {
        at = f;
        barrel = o;
        break;
      }
    }
  }
  ASSERT_GE(at, 0) << "no barrel ever had two soldiers beside it";
  const int killed_before = first["dumps"]["f" + std::to_string(at)]["class_wide"]["GameManager.soldier_killed"];

  json strike = watch;
  // What a rocket landing on a barrel sends: the blast to the barrel, the
  // impact to the level's rocket blast.
  strike.push_back({{"frame", at}, {"send", {{"path", barrel["path"]}, {"message", "explode_barrel_rocket"}}}});
  strike.push_back(
      {{"frame", at}, {"send", {{"tag", "rocket_damage_controller"}, {"message", "rocket_hit"}, {"arg", barrel["position"]}}}});
  strike.push_back({{"frame", at + 10}, {"dump", "blast"}});
  const json second = play(3, strike, at + 11);
  ASSERT_TRUE(second.is_object());
  const json& blast = second["dumps"]["blast"];
  EXPECT_GE(blast["class_wide"]["GameManager.soldier_killed"].get<int>(), killed_before + 2);
  EXPECT_EQ(object_at(blast, barrel["path"]), nullptr) << "the barrel is gone";
  for (const json& s : soldiers(blast)) EXPECT_GE(flat_distance(s, barrel), 4.5f) << "a soldier beside it lives";
}

}  // namespace
}  // namespace brack::test
