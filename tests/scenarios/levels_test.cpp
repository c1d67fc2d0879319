// The first mission's opening levels through the binary: each one loads and
// sets up cleanly with the soldiers, wave groups and towers of the design
// sheet, and the bot wins every one. The runs of a test go side by side.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;

struct SheetRow {
  int level;
  const char* env;  // root of the level's environment
  int soldiers;     // placed by the level set-up
  int waves;        // wave groups
  int per_wave;     // soldiers in each group
  int towers;
};

// Levels 1 to 10 of the first mission as the level sheet lays them out.
const SheetRow kSheet[] = {
    {1, "OutpostEnv", 3, 1, 2, 0}, {2, "OutpostEnv", 4, 1, 3, 0}, {3, "OutpostEnv", 4, 2, 3, 0},
    {4, "VillageEnv", 5, 2, 3, 0}, {5, "VillageEnv", 5, 2, 4, 0}, {6, "HarbourEnv", 6, 2, 4, 0},
    {7, "HarbourEnv", 6, 3, 3, 0}, {8, "RidgeEnv", 6, 3, 4, 2},   {9, "RidgeEnv", 7, 3, 4, 2},
    {10, "VillageEnv", 7, 4, 3, 0},
};

class Levels : public ::testing::Test {
 protected:
  // Plays every level of the sheet at once, each with `flags`, each in a
  // fresh store; returns the runs by level.
  std::map<int, GameRun> run_all(const std::vector<std::string>& flags) {
    std::vector<GameArgs> runs;
    for (const SheetRow& row : kSheet) {
      GameArgs a;
      a.flags = {"--seed", "7", "--fixed-dt", "0.0166", "--level", std::to_string(row.level)};
      a.flags.insert(a.flags.end(), flags.begin(), flags.end());
      a.data_dir = runner_.dir() / ("data" + std::to_string(row.level));
      runs.push_back(a);
    }
    std::vector<GameRun> done = runner_.run_all(runs);
    std::map<int, GameRun> out;
    for (std::size_t i = 0; i < done.size(); ++i) {
      EXPECT_TRUE(done[i].succeeded()) << "level " << kSheet[i].level << ": " << done[i].describe();
      out[kSheet[i].level] = std::move(done[i]);
    }
    return out;
  }

  GameRunner runner_;
};

// Before the start button: the environment of the level is in, with the
// sheet's soldiers placed (each at a spawn point of its own), its wave
// groups waiting and its towers manned; the spawner's table knows as many
// waves as there are groups, and nothing logged a warning or an error.
TEST_F(Levels, EachLevelSetsUpAsTheSheetSays) {
  const auto runs = run_all({"--frames", "30"});
  for (const SheetRow& row : kSheet) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    ASSERT_TRUE(runs.count(row.level));
    const GameRun& run = runs.at(row.level);
    const DumpView dump(run.dump);
    ASSERT_TRUE(dump.valid());
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    const std::string env = row.env;
    int placed = 0, on_towers = 0, towers = 0;
    std::set<std::pair<int, int>> spots;
    std::map<std::string, int> group_sizes;
    bool env_found = false, spawner_found = false;
    for (const auto& o : dump.objects()) {
      const std::string path = o["path"];
      const std::string tag = o["tag"];
      if (path == env) env_found = true;
      if (path == "WatchTower") ++towers;
      if (tag == "enemy_soldier" && o["components"].contains("enemy_damage")) {
        if (o["components"].contains("enemy_movement_tower")) {
          ++on_towers;
          EXPECT_GT(o["position"][1].get<double>(), 4.0) << "a tower soldier stands on its tower";
        } else {
          ++placed;
          spots.insert({static_cast<int>(o["position"][0].get<double>()),
                        static_cast<int>(o["position"][2].get<double>())});
        }
      }
      // Wave placeholders: inactive groups "<env>/WaveN" holding bare soldiers.
      const std::string prefix = env + "/Wave";
      if (path.rfind(prefix, 0) == 0) {
        const auto slash = path.find('/', prefix.size());
        if (slash == std::string::npos) {
          EXPECT_FALSE(o["active"].get<bool>()) << path;
          group_sizes[path] += 0;
        } else if (tag == "enemy_soldier") {
          ++group_sizes[path.substr(0, slash)];
        }
      }
      if (o["components"].contains("enemy_spawner")) {
        spawner_found = true;
        const auto& waves = o["components"]["enemy_spawner"]["number_of_waves"];
        ASSERT_GT(waves.size(), static_cast<std::size_t>(row.level));
        EXPECT_EQ(waves[static_cast<std::size_t>(row.level)].get<int>(), row.waves);
      }
    }
    EXPECT_TRUE(env_found) << env;
    EXPECT_TRUE(spawner_found);
    EXPECT_EQ(placed, row.soldiers);
    EXPECT_EQ(spots.size(), static_cast<std::size_t>(row.soldiers)) << "two soldiers share a spawn point";
    EXPECT_EQ(towers, row.towers);
    EXPECT_EQ(on_towers, row.towers);
    ASSERT_EQ(group_sizes.size(), static_cast<std::size_t>(row.waves));
    for (const auto& [group, size] : group_sizes) EXPECT_EQ(size, row.per_wave) << group;
  }
}

// The bot wins every level before its frame cap, killing every soldier.
TEST_F(Levels, BotWinsEachLevel) {
  const auto runs = run_all({"--bot", "--weapon", "2", "--frames", "20000"});
  for (const SheetRow& row : kSheet) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    ASSERT_TRUE(runs.count(row.level));
    const DumpView dump(runs.at(row.level).dump);
    ASSERT_TRUE(dump.valid());
    const json* gm = dump.find_component("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->at("game_end_called"), true);
    EXPECT_EQ(gm->at("is_game_status"), true) << "lost";
    EXPECT_LT(dump.at("frame").get<long long>(), 20000);
    EXPECT_GE(dump.class_wide("GameManager.soldier_killed").get<int>(),
              row.soldiers + row.waves * row.per_wave + row.towers);
    EXPECT_TRUE(dump.logged("bot: level " + std::to_string(row.level) + " won"));
  }
}

}  // namespace
}  // namespace brack::test

namespace brack::test {
namespace {

// A level number beyond what is made plays level 1, and the one line that
// says so is the only warning: nothing reads the number before it is fixed.
TEST(LevelsOutOfRange, PlayLevelOneWithOneLine) {
  GameRunner runner;
  for (const char* level : {"999", "121"}) {
    SCOPED_TRACE(level);
    GameArgs a;
    a.flags = {"--seed", "3", "--level", level, "--frames", "20"};
    a.fresh_store = true;
    const GameRun run = runner.run(a);
    ASSERT_TRUE(run.succeeded()) << run.describe();
    const DumpView dump(run.dump);
    EXPECT_EQ(dump.log_count("level number is greater than what we have made"), 1);
    std::size_t warnings = 0;
    for (std::size_t at = run.output.find("[warning]"); at != std::string::npos;
         at = run.output.find("[warning]", at + 1))
      ++warnings;
    EXPECT_EQ(warnings, 1u) << run.output;
    EXPECT_NE(dump.object("OutpostEnv"), nullptr);
  }
}

}  // namespace
}  // namespace brack::test
