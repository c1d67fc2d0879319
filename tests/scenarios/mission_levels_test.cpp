// A sample of the three missions through the binary, one level of each kind
// the level table makes: the bot wins each, the start panel names the
// level's map and number, and missions 2 and 3 play under their own sky.
// The full 120-level run is tools/balance_report, not a test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;

struct Sample {
  int level;
  const char* kind;
  const char* env;    // root of the level's environment
  const char* title;  // the start panel's title
  const char* sky;    // the sky: the map's own, or its dusk or night for missions 2 and 3
  int killed = 0;     // when set, every soldier the level sends, paratroopers included
};

const Sample kSample[] = {
    {13, "soldiers only, hovering, a collapsing building", "VillageEnv", "VILLAGE - LEVEL 13", "sky_evening"},
    {11, "helicopter loop with humvees and a helicopter", "OutpostEnv", "OUTPOST - LEVEL 11", "sky_noon"},
    // 9 placed, four wave groups of 4, and 2 paratroopers with the second
    // and with the last group.
    {16, "paratroopers on a helicopter loop", "OutpostEnv", "OUTPOST - LEVEL 16", "sky_noon", 9 + 16 + 4},
    {23, "boat loop", "HarbourEnv", "HARBOUR - LEVEL 23", "sky_overcast"},
    {10, "assault", "VillageEnv", "VILLAGE - LEVEL 10", "sky_evening"},
    {19, "towers on a helicopter loop", "RidgeEnv", "RIDGE BASE - LEVEL 19", "sky_cold"},
    {25, "zombies", "RuinsEnv", "RUINS - LEVEL 25", "sky_dusk"},
    {57, "mission 2: boat loop ending at a fail waypoint", "HarbourEnv", "HARBOUR - LEVEL 17", "sky_overcast_dusk"},
    {101, "mission 3 with one more vehicle of each kind", "OutpostEnv", "OUTPOST - LEVEL 21", "sky_noon_night"},
};

TEST(MissionLevels, BotWinsASampleOfEveryMissionAndKind) {
  GameRunner runner;
  std::vector<GameArgs> runs;
  for (const Sample& s : kSample) {
    GameArgs a;
    a.flags = {"--seed", "7", "--fixed-dt", "0.0166", "--level", std::to_string(s.level), "--bot", "--weapon", "2",
               "--frames", "30000"};
    a.data_dir = runner.dir() / ("data" + std::to_string(s.level));
    runs.push_back(a);
  }
  const std::vector<GameRun> done = runner.run_all(runs);
  ASSERT_EQ(done.size(), std::size(kSample));
  for (std::size_t i = 0; i < done.size(); ++i) {
    const Sample& s = kSample[i];
    SCOPED_TRACE("level " + std::to_string(s.level) + " (" + s.kind + ")");
    ASSERT_TRUE(done[i].succeeded()) << done[i].describe();
    const DumpView dump(done[i].dump);
    ASSERT_TRUE(dump.valid());
    EXPECT_NE(dump.object(s.env), nullptr);
    const json* title = dump.component("Canvas/StartPanel/Title", "Text");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->at("text"), s.title);
    const json* look = dump.component(std::string(s.env) + "/Look", "RenderSettings");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->at("skybox").at("name"), s.sky);
    const json* gm = dump.find_component("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->at("game_end_called"), true);
    EXPECT_EQ(gm->at("is_game_status"), true) << "lost";
    EXPECT_TRUE(dump.logged("bot: level " + std::to_string(s.level) + " won"));
    if (s.killed) {
      // The paratroopers came down and were shot: none is left, canopy or
      // not, and the kills count them on top of the wave groups.
      EXPECT_EQ(dump.find_component("Parachute"), nullptr);
      EXPECT_EQ(dump.class_wide("GameManager.soldier_killed").get<int>(), s.killed);
    }
  }
}

}  // namespace
}  // namespace brack::test
