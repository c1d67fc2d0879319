// A level of the Outpost played to its end through the binary: won by the bot
// after the start-up's stored progress, lost by a player who fires one shot
// into the sand and never again. The dump tells the outcome and what was
// stored.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFireX = 1137;
constexpr int kFireY = 142;

class LevelOutcome : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-outcome-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  json run(const std::string& args, const json& actions) {
    std::ofstream(dir_ / "script.json") << json{{"actions", actions}}.dump();
    const std::string cmd = std::string("ALSOFT_DRIVERS=null '") + BRACK_BINARY + "' --headless --data-dir '" +
                            dir_.string() + "' --seed 7 --fixed-dt 0.0166 --level 1 " + args + " --script '" +
                            (dir_ / "script.json").string() + "' --dump-state '" + (dir_ / "dump.json").string() +
                            "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dir_ / "dump.json");
    return json::parse(in, nullptr, false);
  }
  // What the start-up scene stores on a fresh install, as far as the level reads it.
  static json start_up_progress() {
    return json::array({{{"frame", 0}, {"pref", {{"key", "levels_unlocked"}, {"int", 1}}}},
                        {{"frame", 0}, {"pref", {{"key", "total_coins"}, {"int", 10}}}}});
  }
  static json touch(int frame, int finger, const char* phase, double x, double y) {
    return {{"frame", frame}, {"touch", {{"finger", finger}, {"phase", phase}, {"x", x}, {"y", y}}}};
  }
  static const json* component(const json& dump, const std::string& type) {
    for (const auto& o : dump["objects"])
      if (o["components"].contains(type)) return &o["components"][type];
    return nullptr;
  }
  static const json* object_at(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  fs::path dir_;
};

TEST_F(LevelOutcome, TheBotWinsLevelOneAndItsCoinsAndTheNextLevelAreStored) {
  const json dump = run("--bot --weapon 2 --frames 20000", start_up_progress());
  ASSERT_TRUE(dump.is_object());
  const json* gm = component(dump, "GameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->at("is_game_status"), true);  // won
  EXPECT_EQ(dump["prefs"]["levels_unlocked"], 2);
  EXPECT_GT(dump["prefs"]["total_coins"].get<int>(), 10);
  const json* success = object_at(dump, "Canvas/SuccessPanel");
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(success->at("active"), true);
}

TEST_F(LevelOutcome, OneShotIntoTheSandAndNoMoreLosesTheLevelAndStoresNothing) {
  json actions = start_up_progress();
  // Past the tutorial, which would keep the player from harm on level 1.
  actions.push_back({{"frame", 0}, {"pref", {{"key", "tut"}, {"int", 6}}}});
  actions.push_back({{"frame", 5}, {"click", "Canvas/StartPanel/StartButton"}});
  // Look down at the sand in front of the soldiers, then one shot.
  double y = 300;
  int frame = 20;
  actions.push_back(touch(frame, 0, "began", 400, y));
  for (int i = 0; i < 10; ++i) actions.push_back(touch(++frame, 0, "moved", 400, y -= 20));
  for (int i = 0; i < 40; ++i) actions.push_back(touch(++frame, 0, "moved", 400 + (i % 2 == 0 ? 1 : 0), y));
  actions.push_back(touch(++frame, 0, "ended", 400, y));
  actions.push_back(touch(150, 1, "began", kFireX, kFireY));
  actions.push_back(touch(152, 1, "ended", kFireX, kFireY));
  const json dump = run("--weapon 1 --frames 12000", actions);
  ASSERT_TRUE(dump.is_object());
  EXPECT_TRUE(dump["class_wide"]["Gun.flag_alarmed"].get<bool>());  // the shot woke them
  const json* player = component(dump, "player_damage_controller");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->at("is_player_dead"), true);
  const json* gm = component(dump, "GameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->at("game_end_called"), true);
  EXPECT_EQ(gm->at("is_game_status"), false);  // lost
  const json* fail = object_at(dump, "Canvas/FailPanel");
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(fail->at("active"), true);
  EXPECT_EQ(dump["prefs"]["total_coins"], 10);
  EXPECT_EQ(dump["prefs"]["levels_unlocked"], 1);
}

}  // namespace
