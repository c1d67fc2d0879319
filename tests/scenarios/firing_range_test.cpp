// The level played through the binary as a player would: press
// start, aim by dragging on the left half, fire with the HUD's fire button,
// and read the outcome from the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;
using script::touch;

class FiringRange : public ::testing::Test {
 protected:
  // Runs the level with `actions` after the start press; returns the dump.
  json play(const std::vector<std::string>& flags, const json& actions, int frames) {
    // A player past the first level's tutorial: the gun under test stays in the hand.
    json all = json::array({script::pref_int(0, "tut", 6), script::click(5, script::kStartButton)});
    for (const auto& a : actions) all.push_back(a);
    std::vector<std::string> args = {"--seed", "7", "--fixed-dt", "0.0166"};
    args.insert(args.end(), flags.begin(), flags.end());
    args.insert(args.end(), {"--frames", std::to_string(frames)});
    GameRun r = runner_.run({.flags = args, .script = script::of(all)});
    EXPECT_TRUE(r.succeeded()) << r.describe();
    return std::move(r.dump);
  }

  // The Gun of the one gun in the hand.
  static const json* gun_in_hand(const DumpView& dump) {
    const json* found = nullptr;
    for (const json* o : dump.objects_with("Gun")) {
      if (!o->at("active").get<bool>()) continue;
      EXPECT_EQ(found, nullptr) << "two guns out at once";
      found = &o->at("components").at("Gun");
    }
    return found;
  }

  // A drag on the left half: `steps` moves of (dx, dy) pixels a frame.
  static void drag(json& actions, int frame, int dx, int dy, int steps) {
    const int x0 = 300, y0 = 300;
    actions.push_back(touch(frame, 0, "began", x0, y0));
    for (int i = 1; i <= steps; ++i) actions.push_back(touch(frame + i, 0, "moved", x0 + dx * i, y0 + dy * i));
    actions.push_back(touch(frame + steps + 1, 0, "ended", x0 + dx * steps, y0 + dy * steps));
  }
  // Holds the fire button from `frame` for `frames` frames.
  static void hold_fire(json& actions, int frame, int frames) {
    const script::Point at = script::fire_button_centre();
    actions.push_back(touch(frame, 1, "began", at.x, at.y));
    actions.push_back(touch(frame + frames, 1, "ended", at.x, at.y));
  }

  GameRunner runner_;
};

// One shot of the bolt-action sniper rifle (weapon 1) over the yard empties
// its chamber; nothing is hit, so nobody is alerted.
TEST_F(FiringRange, SniperShotEmptiesTheChamber) {
  json actions = json::array();
  // The run-in plays for two seconds before the gun comes up; fire after it.
  hold_fire(actions, 150, 3);
  const json result = play({"--level", "1", "--weapon", "1"}, actions, 220);
  const DumpView dump(result);
  ASSERT_TRUE(dump.valid());
  const json* gun = gun_in_hand(dump);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(dump.class_wide("GameManager.level_no"), 1);
  EXPECT_EQ(dump.class_wide("Gun.head_shot_count"), 0);
  EXPECT_EQ(dump.class_wide("Gun.flag_alarmed"), false);
  EXPECT_EQ(gun->at("bullet_missed"), 1);
  // Clip size 1 at upgrade level 1: the shot empties the chamber and the bolt
  // takes the one cycle left.
  EXPECT_EQ(gun->at("Clip"), 0);
  // The clip display counts what the gun reported.
  const json* clip = dump.component("Canvas/Hud/ClipDisplay", "clip_size_manager");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->at("total_bullets"), 1);
}

// Aimed high into the sky, a held fire button with the assault rifle
// (weapon 2, 25 rounds at upgrade level 1) misses every round and the clip
// counts down.
TEST_F(FiringRange, AssaultRifleIntoTheSkyCountsMisses) {
  json actions = json::array();
  drag(actions, 20, 0, 40, 8);
  hold_fire(actions, 150, 30);
  const json result = play({"--level", "1", "--weapon", "2"}, actions, 200);
  const DumpView dump(result);
  ASSERT_TRUE(dump.valid());
  const json* gun = gun_in_hand(dump);
  ASSERT_NE(gun, nullptr);
  const int missed = gun->at("bullet_missed").get<int>();
  EXPECT_GE(missed, 3);
  EXPECT_EQ(gun->at("Clip").get<int>(), 25 - missed);
  EXPECT_EQ(gun->at("ClipSize"), 25);
  EXPECT_EQ(dump.class_wide("Gun.head_shot_count"), 0);
}

// Usage checks of the level options.
TEST_F(FiringRange, LevelAndWeaponOptionsRefuseWhatIsNotANumber) {
  const std::vector<std::string> refused[] = {
      {"--level", "-1"}, {"--level", "one"}, {"--weapon", "2x"}, {"--level", "3.5"}};
  for (const auto& flags : refused) {
    std::vector<std::string> args = flags;
    args.insert(args.end(), {"--frames", "1"});
    const GameRun r = runner_.run({.flags = args, .dump_state = false});
    EXPECT_EQ(r.exit_code, 2) << flags[0] << " " << flags[1] << ": " << r.describe();
  }
}

// A level beyond the prepared ones plays level 1, and a weapon number outside
// the gun list leaves every gun put away; neither stops the run.
TEST_F(FiringRange, OutOfRangeLevelAndWeaponTakeTheirFallbacks) {
  const json result = play({"--level", "121", "--weapon", "12"}, json::array(), 30);
  const DumpView dump(result);
  ASSERT_TRUE(dump.valid());
  EXPECT_EQ(dump.class_wide("GameManager.level_no"), 1);
  EXPECT_EQ(gun_in_hand(dump), nullptr);
  EXPECT_EQ(dump.pref("weapon_sel_1"), 12);
  EXPECT_TRUE(dump.logged("level number is greater than what we have made"));
}

}  // namespace
}  // namespace brack::test
