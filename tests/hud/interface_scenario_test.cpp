// The interface in the real scenes, driven through the harness: the menu's
// level button loads the level through the loading screen, pause and resume,
// a death that ends on the failure panel, and restart reloading the level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;

class InterfaceScenario : public ::testing::Test {
 protected:
  json run(const json& actions, int frames) {
    GameRun r = runner_.run({.flags = {"--seed", "3", "--fixed-dt", "0.0166", "--scene", "main_menu", "--frames",
                                       std::to_string(frames)},
                             .script = script::of(actions)});
    EXPECT_TRUE(r.succeeded()) << r.describe();
    return std::move(r.dump);
  }

  GameRunner runner_;
};

TEST_F(InterfaceScenario, PlayPauseDieAndRestartThroughTheLoadingScreen) {
  const json actions = json::array({
      // Past the tutorial, which would keep the player from harm on level 1.
      {{"frame", 0}, {"pref", {{"key", "tut"}, {"int", 6}}}},
      {{"frame", 3}, {"click", "Canvas/Main/Buttons/PlayButton"}},
      {{"frame", 4}, {"click", "Canvas/Missions/Cards/Card0/Unlocked/PlayButton"}},
      {{"frame", 5}, {"click", "Canvas/Levels/Grid/Level1"}},
      {{"frame", 70}, {"click", "Canvas/StartPanel/StartButton"}},
      {{"frame", 90}, {"click", "Canvas/Hud/PauseButton"}},
      {{"frame", 92}, {"dump", "paused"}},
      {{"frame", 95}, {"click", "Canvas/PausePanel/ResumeButton"}},
      {{"frame", 97}, {"dump", "resumed"}},
      {{"frame", 100}, {"send", {{"tag", "Player"}, {"message", "make_damage"}, {"arg", 100}}}},
      {{"frame", 200}, {"dump", "lost"}},
      {{"frame", 205}, {"click", "Canvas/FailPanel/RestartButton"}},
  });
  const json result = run(actions, 320);
  const DumpView dump(result);
  ASSERT_TRUE(dump.valid());
  const DumpView paused = dump.snapshot("paused");
  const DumpView resumed = dump.snapshot("resumed");
  const DumpView lost = dump.snapshot("lost");

  EXPECT_EQ(paused.class_wide("InGameGUI.Mode"), 1);
  EXPECT_EQ(paused.at("time_scale"), 0.0);
  EXPECT_TRUE(paused.active("Canvas/PausePanel"));
  EXPECT_FALSE(paused.active("Canvas/Hud"));

  EXPECT_EQ(resumed.class_wide("InGameGUI.Mode"), 0);
  EXPECT_TRUE(resumed.active("Canvas/Hud"));

  EXPECT_EQ(lost.class_wide("InGameGUI.Mode"), 2);
  EXPECT_TRUE(lost.active("Canvas/FailPanel"));
  EXPECT_FALSE(lost.active("Canvas/Hud"));
  EXPECT_EQ(lost.class_wide("game_data.is_game_end"), true);

  // Restart brought a fresh copy of the level, waiting for its start button.
  EXPECT_EQ(dump.at("scene"), "assult_scene");
  EXPECT_EQ(dump.class_wide("InGameGUI.Mode"), -1);
  EXPECT_EQ(dump.class_wide("game_data.is_game_end"), false);
  EXPECT_TRUE(dump.active("Canvas/StartPanel"));
  EXPECT_FALSE(dump.active("Canvas/FailPanel"));
}

}  // namespace
}  // namespace brack::test
