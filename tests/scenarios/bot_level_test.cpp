// `brackmoor --headless --bot` plays a level through the binary, only with
// fingers on the touch list, and the state dump tells the outcome.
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

class BotLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-bot-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the binary with --bot and `args`; an optional script rides along.
  json run(const std::string& args, const json& script = json()) {
    std::string cmd = std::string("ALSOFT_DRIVERS=null '") + BRACK_BINARY + "' --headless --bot --data-dir '" +
                      dir_.string() + "' --seed 7 --fixed-dt 0.0166 " + args + " --dump-state '" +
                      (dir_ / "dump.json").string() + "'";
    if (!script.is_null()) {
      std::ofstream(dir_ / "script.json") << script.dump();
      cmd += " --script '" + (dir_ / "script.json").string() + "'";
    }
    cmd += " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[4096];
    while (std::fread(buf, 1, sizeof buf, p) > 0) {
    }
    const int status = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dir_ / "dump.json");
    return json::parse(in, nullptr, false);
  }

  static int count_tagged(const json& dump, const std::string& tag) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["tag"] == tag && o["active"].get<bool>();
    return n;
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

// Level 1 on the Outpost: the bot presses start, fights the patrol and the
// wave with each rifle until the level is won, and the run stops by itself
// well before its frame cap.
TEST_F(BotLevel, WinsLevelOne) {
  for (const char* weapon : {"1", "2"}) {
    const json dump = run(std::string("--level 1 --weapon ") + weapon + " --frames 20000");
    ASSERT_TRUE(dump.is_object()) << weapon;
    const json* gm = manager(dump);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->at("game_end_called"), true) << weapon;
    EXPECT_EQ(gm->at("is_game_status"), true) << "weapon " << weapon << ": lost";
    EXPECT_EQ(count_tagged(dump, "enemy_soldier"), 0) << weapon;
    EXPECT_GE(dump["class_wide"]["GameManager.soldier_killed"].get<int>(), 1) << weapon;
    EXPECT_GE(dump["class_wide"]["Gun.head_shot_count"].get<int>(), 1) << weapon;
    EXPECT_LT(dump["frame"].get<long long>(), 20000) << weapon;
    EXPECT_TRUE(logged(dump, "bot: level 1 won")) << weapon;
  }
}

}  // namespace
