// The first mission's opening levels through the binary: each one loads and
// sets up cleanly with the soldiers, wave groups and towers of the design
// sheet, and the bot wins every one. The runs of a test go side by side.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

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
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-levels-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Run {
    json dump;
    std::string output;  // what the binary wrote to its console
  };

  // Plays every level of the sheet at once, each with `args`, each in a
  // fresh store; returns the dumps by level.
  std::map<int, Run> run_all(const std::string& args) {
    std::map<int, FILE*> running;
    for (const SheetRow& row : kSheet) {
      const fs::path d = dir_ / std::to_string(row.level);
      fs::create_directories(d / "data");
      const std::string cmd = std::string("ALSOFT_DRIVERS=null '") + BRACK_BINARY + "' --headless --data-dir '" +
                              (d / "data").string() + "' --seed 7 --fixed-dt 0.0166 --level " +
                              std::to_string(row.level) + " " + args + " --dump-state '" +
                              (d / "dump.json").string() + "' >'" + (d / "out.txt").string() + "' 2>&1";
      running[row.level] = ::popen(cmd.c_str(), "r");
      EXPECT_NE(running[row.level], nullptr) << cmd;
    }
    std::map<int, Run> out;
    for (auto& [level, p] : running) {
      if (!p) continue;
      const int status = ::pclose(p);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "level " << level;
      const fs::path d = dir_ / std::to_string(level);
      std::ifstream in(d / "dump.json");
      out[level].dump = json::parse(in, nullptr, false);
      std::ifstream text(d / "out.txt");
      std::stringstream ss;
      ss << text.rdbuf();
      out[level].output = ss.str();
    }
    return out;
  }

  static const json* manager(const json& dump) {
    for (const auto& o : dump["objects"])
      if (o["components"].contains("GameManager")) return &o["components"]["GameManager"];
    return nullptr;
  }
  static bool logged(const json& dump, const std::string& text) {
    for (const auto& line : dump["log"])
      if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
};

// Before the start button: the environment of the level is in, with the
// sheet's soldiers placed (each at a spawn point of its own), its wave
// groups waiting and its towers manned; the spawner's table knows as many
// waves as there are groups, and nothing logged a warning or an error.
TEST_F(Levels, EachLevelSetsUpAsTheSheetSays) {
  const auto runs = run_all("--frames 30");
  for (const SheetRow& row : kSheet) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    ASSERT_TRUE(runs.count(row.level));
    const Run& run = runs.at(row.level);
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    const std::string env = row.env;
    int placed = 0, on_towers = 0, towers = 0;
    std::set<std::pair<int, int>> spots;
    std::map<std::string, int> group_sizes;
    bool env_found = false, spawner_found = false;
    for (const auto& o : run.dump["objects"]) {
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
  const auto runs = run_all("--bot --weapon 2 --frames 20000");
  for (const SheetRow& row : kSheet) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    ASSERT_TRUE(runs.count(row.level));
    const json& dump = runs.at(row.level).dump;
    ASSERT_TRUE(dump.is_object());
    const json* gm = manager(dump);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->at("game_end_called"), true);
    EXPECT_EQ(gm->at("is_game_status"), true) << "lost";
    EXPECT_LT(dump["frame"].get<long long>(), 20000);
    EXPECT_GE(dump["class_wide"]["GameManager.soldier_killed"].get<int>(),
              row.soldiers + row.waves * row.per_wave + row.towers);
    EXPECT_TRUE(logged(dump, "bot: level " + std::to_string(row.level) + " won"));
  }
}

}  // namespace
