// A level of the Outpost played to its end through the binary: won by the bot
// after the start-up's stored progress, lost by a player who fires one shot
// into the sand and never again. The dump tells the outcome and what was
// stored.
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

class LevelOutcome : public ::testing::Test {
 protected:
  json run(const std::vector<std::string>& flags, const json& actions) {
    std::vector<std::string> all = {"--seed", "7", "--fixed-dt", "0.0166", "--level", "1"};
    all.insert(all.end(), flags.begin(), flags.end());
    GameRun r = runner_.run({.flags = all, .script = script::of(actions)});
    EXPECT_TRUE(r.succeeded()) << r.describe();
    return std::move(r.dump);
  }
  // What the start-up scene stores on a fresh install, as far as the level reads it.
  static json start_up_progress() {
    return json::array({script::pref_int(0, "levels_unlocked", 1), script::pref_int(0, "total_coins", 10)});
  }

  GameRunner runner_;
};

TEST_F(LevelOutcome, TheBotWinsLevelOneAndItsCoinsAndTheNextLevelAreStored) {
  const json result = run({"--bot", "--weapon", "2", "--frames", "20000"}, start_up_progress());
  const DumpView dump(result);
  ASSERT_TRUE(dump.valid());
  const json* gm = dump.find_component("GameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->at("is_game_status"), true);  // won
  EXPECT_EQ(dump.pref("levels_unlocked"), 2);
  EXPECT_GT(dump.pref("total_coins").get<int>(), 10);
  const json* success = dump.object("Canvas/SuccessPanel");
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(success->at("active"), true);
}

TEST_F(LevelOutcome, OneShotIntoTheSandAndNoMoreLosesTheLevelAndStoresNothing) {
  json actions = start_up_progress();
  // Past the tutorial, which would keep the player from harm on level 1.
  actions.push_back(script::pref_int(0, "tut", 6));
  actions.push_back(script::click(5, script::kStartButton));
  // Look down at the sand in front of the soldiers, then one shot.
  double y = 300;
  int frame = 20;
  actions.push_back(touch(frame, 0, "began", 400, y));
  for (int i = 0; i < 10; ++i) actions.push_back(touch(++frame, 0, "moved", 400, y -= 20));
  for (int i = 0; i < 40; ++i) actions.push_back(touch(++frame, 0, "moved", 400 + (i % 2 == 0 ? 1 : 0), y));
  actions.push_back(touch(++frame, 0, "ended", 400, y));
  const script::Point fire = script::fire_button_centre();
  actions.push_back(touch(150, 1, "began", fire.x, fire.y));
  actions.push_back(touch(152, 1, "ended", fire.x, fire.y));
  const json result = run({"--weapon", "1", "--frames", "12000"}, actions);
  const DumpView dump(result);
  ASSERT_TRUE(dump.valid());
  EXPECT_TRUE(dump.class_wide("Gun.flag_alarmed").get<bool>());  // the shot woke them
  const json* player = dump.find_component("player_damage_controller");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->at("is_player_dead"), true);
  const json* gm = dump.find_component("GameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->at("game_end_called"), true);
  EXPECT_EQ(gm->at("is_game_status"), false);  // lost
  const json* fail = dump.object("Canvas/FailPanel");
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(fail->at("active"), true);
  EXPECT_EQ(dump.pref("total_coins"), 10);
  EXPECT_EQ(dump.pref("levels_unlocked"), 1);
}

}  // namespace
}  // namespace brack::test
