// The zombie levels through the binary: the bot clears level 15, and a
// zombie that reaches the player's post claws the player's health down by
// its kind's amount once per attack cycle.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class ZombieLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-zombie-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  json run(const std::string& args, const json& script = json()) {
    std::string cmd = std::string("ALSOFT_DRIVERS=null '") + BRACK_BINARY + "' --headless --data-dir '" +
                      dir_.string() + "' --seed 7 --fixed-dt 0.0166 " + args + " --dump-state '" +
                      (dir_ / "dump.json").string() + "'";
    if (!script.is_null()) {
      std::ofstream(dir_ / "script.json") << script.dump();
      cmd += " --script '" + (dir_ / "script.json").string() + "'";
    }
    cmd += " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dir_ / "dump.json");
    return json::parse(in, nullptr, false);
  }

  static const json* component(const json& objects, const std::string& path, const std::string& type) {
    for (const auto& o : objects)
      if (o["path"] == path && o["components"].contains(type)) return &o["components"][type];
    return nullptr;
  }

  fs::path dir_;
};

struct BotCase {
  int level;
  int kills;  // placed zombies and every wave
};

class ZombieLevelBot : public ZombieLevel, public ::testing::WithParamInterface<BotCase> {};

TEST_P(ZombieLevelBot, BotWins) {
  const BotCase c = GetParam();
  const json dump = run("--bot --level " + std::to_string(c.level) + " --frames 20000");
  ASSERT_TRUE(dump.is_object());
  const json* gm = nullptr;
  for (const auto& o : dump["objects"])
    if (o["components"].contains("GameManager")) gm = &o["components"]["GameManager"];
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->at("game_end_called"), true);
  EXPECT_EQ(gm->at("is_game_status"), true) << "level " << c.level << " lost";
  EXPECT_EQ(dump["class_wide"]["GameManager.soldier_killed"].get<int>(), c.kills);
  EXPECT_EQ(dump["class_wide"]["GameManager.waves_completed"], true);
}

// Level 15: six placed zombies and three waves of four. Level 20: six placed,
// the spitter on its wall, the boss and four waves of five.
INSTANTIATE_TEST_SUITE_P(Levels, ZombieLevelBot,
                         ::testing::Values(BotCase{15, 18}, BotCase{20, 28}));

// Nobody fires: the zombies walk up to the post. While exactly one zombie is
// clawing, each rise of the player's damage is that zombie's kind's blow.
TEST_F(ZombieLevel, ZombieAtThePostHurtsByItsKindEachCycle) {
  json actions = json::array({{{"frame", 5}, {"click", "Canvas/StartPanel/StartButton"}}});
  for (int f = 30; f <= 4200; f += 10) actions.push_back({{"frame", f}, {"dump", "f" + std::to_string(f)}});
  const json dump = run("--level 15 --frames 4210", {{"actions", actions}});
  ASSERT_TRUE(dump.is_object());
  const std::map<std::string, float> blow{{"regular", 5.0f}, {"strong", 10.0f}, {"fat", 20.0f}, {"0", 5.0f},
                                          {"1", 10.0f}, {"2", 20.0f}};
  float last_damage = 0.0f;
  int checked = 0;
  for (int f = 30; f <= 4200; f += 10) {
    const json& snap = dump["dumps"]["f" + std::to_string(f)];
    const json* health = component(snap["objects"], "Player", "player_damage_controller");
    ASSERT_NE(health, nullptr);
    const float damage = health->at("overall_damage").get<float>();
    std::vector<const json*> clawing;
    for (const auto& o : snap["objects"])
      if (o["components"].contains("zombie_attacking") && o["components"]["zombie_attacking"]["attacking"] == true &&
          o["tag"] == "enemy_soldier")
        clawing.push_back(&o["components"]["zombie_attacking"]);
    if (damage > last_damage && clawing.size() == 1) {
      const std::string kind = clawing[0]->at("zombie_type_selected").dump();
      const std::string key = kind.front() == '"' ? kind.substr(1, kind.size() - 2) : kind;
      ASSERT_TRUE(blow.count(key)) << kind;
      EXPECT_FLOAT_EQ(damage - last_damage, blow.at(key)) << "frame " << f;
      ++checked;
    }
    last_damage = damage;
    if (health->at("is_player_dead") == true) break;
  }
  EXPECT_GE(checked, 2);
}

}  // namespace
