// A new player's way into the game, through the binary: a fresh store, the
// consent question, the two-second bar, the main menu, mission 1's card and
// level 1's button, into the level waiting for its start button; and the
// second start of the same install, which asks nothing and opens the menu
// after the bar.
#include <gtest/gtest.h>

#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

namespace s = script;

class StartToLevel : public ::testing::Test {
 protected:
  GameRunner runner;
};

TEST_F(StartToLevel, AFreshInstallAsksOnceThenGoesFromTheMenuIntoLevelOne) {
  const auto actions = nlohmann::json::array({
      s::dump(5, "asked"),
      s::click(10, "Canvas/Consent/Box/AgreeButton"),
      s::dump(60, "bar"),
      s::dump(170, "menu"),
      s::click(200, "Canvas/Main/Buttons/PlayButton"),
      s::dump(205, "missions"),
      s::click(210, "Canvas/Missions/Cards/Card0/Unlocked/PlayButton"),
      s::dump(215, "levels"),
      s::click(220, "Canvas/Levels/Grid/Level1"),
      s::dump(224, "weapons"),
      s::click(226, "WeaponShop/Selection/Cards/Card1/Unlocked/PlayButton"),
      s::dump(360, "level"),
  });
  GameArgs args;
  args.flags = {"--seed", "3", "--fixed-dt", "0.0166667", "--frames", "361"};
  args.script = s::of(actions);
  args.fresh_store = true;
  const GameRun run = runner.run(args);
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);

  const DumpView asked = dump.snapshot("asked");
  EXPECT_EQ(asked.at("scene"), "start_up");
  EXPECT_TRUE(asked.active("Canvas/Consent"));
  EXPECT_FALSE(asked.active("Canvas/LoadingPanel"));
  EXPECT_EQ(asked.pref("consent"), -1);
  EXPECT_EQ(asked.pref("total_coins"), 10);
  EXPECT_EQ(asked.pref("air_strike_count"), 4);
  EXPECT_EQ(asked.pref("levels_unlocked"), 1);

  const DumpView bar = dump.snapshot("bar");
  EXPECT_EQ(bar.at("scene"), "start_up");
  EXPECT_FALSE(bar.active("Canvas/Consent"));
  EXPECT_TRUE(bar.active("Canvas/LoadingPanel"));
  EXPECT_EQ(bar.pref("consent"), 1);

  const DumpView menu = dump.snapshot("menu");
  EXPECT_EQ(menu.at("scene"), "main_menu");
  EXPECT_TRUE(menu.active("Canvas/Main"));
  EXPECT_EQ(menu.tagged("ads_obj").size(), 1u);  // the one object that lives for the run

  EXPECT_TRUE(dump.snapshot("missions").active("Canvas/Missions"));
  const DumpView levels = dump.snapshot("levels");
  EXPECT_TRUE(levels.active("Canvas/Levels"));
  EXPECT_TRUE(levels.active("Canvas/Levels/Grid/Level1"));
  EXPECT_FALSE(levels.active("Canvas/Levels/Grid/Level2"));
  EXPECT_TRUE(levels.active("Canvas/Levels/Grid/Locked2"));

  // The weapon screen between the level buttons and the level, on the
  // weapon every install owns.
  const DumpView weapons = dump.snapshot("weapons");
  EXPECT_TRUE(weapons.active("WeaponShop/Selection/Cards/Card1/Unlocked"));
  EXPECT_FALSE(weapons.active("Canvas/Levels"));
  EXPECT_EQ(weapons.pref("weapons_unlocked_1"), 1);

  const DumpView level = dump.snapshot("level");
  EXPECT_EQ(level.at("scene"), "assult_scene");
  EXPECT_EQ(level.class_wide("GameManager.level_no"), 1);
  EXPECT_EQ(level.class_wide("InGameGUI.Mode"), -1);  // waiting for its start button
  EXPECT_TRUE(level.active("Canvas/StartPanel"));
  // The start-up stock, not the level's own fallback (100 air strikes).
  EXPECT_EQ(level.pref("air_strike_count"), 4);
  // Nothing bought yet: the gun comes in at the first upgrade level, loaded.
  EXPECT_EQ(level.find_component("game_data")->at("ist_clip_size"), 1);
  EXPECT_EQ(level.tagged("ads_obj").size(), 1u);
}

TEST_F(StartToLevel, TheSecondStartAsksNothing) {
  GameArgs first;
  first.flags = {"--fixed-dt", "0.0166667", "--frames", "20"};
  first.script = s::of(nlohmann::json::array({s::click(5, "Canvas/Consent/Box/DeclineButton")}));
  first.fresh_store = true;
  ASSERT_TRUE(runner.run(first).succeeded());

  GameArgs second;
  second.flags = {"--fixed-dt", "0.0166667", "--frames", "160"};
  second.script = s::of(nlohmann::json::array({s::dump(3, "start")}));
  const GameRun run = runner.run(second);
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);
  EXPECT_FALSE(dump.snapshot("start").active("Canvas/Consent"));
  EXPECT_TRUE(dump.snapshot("start").active("Canvas/LoadingPanel"));
  EXPECT_EQ(dump.pref("consent"), 0);
  EXPECT_EQ(dump.at("scene"), "main_menu");
}

}  // namespace
}  // namespace brack::test
