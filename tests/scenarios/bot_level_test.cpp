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

  static const json* object_at(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }

  fs::path dir_;
};

// The firing range: the bot presses start and takes out every target,
// head shots where the head shows, with the bolt-action sniper rifle.
TEST_F(BotLevel, ClearsTheFiringRange) {
  const json dump = run("--level 1 --weapon 1 --frames 2400");
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["class_wide"]["InGameGUI.Mode"], 0);
  for (const char* t : {"Target_A", "Target_B", "Target_C", "Target_D"})
    EXPECT_EQ(object_at(dump, t), nullptr) << t << " still stands";
  EXPECT_GE(dump["class_wide"]["Gun.head_shot_count"].get<int>(), 2);
}

// The same with the assault rifle (weapon 2): its hold-to-fire bursts.
TEST_F(BotLevel, ClearsTheFiringRangeWithTheAssaultRifle) {
  const json dump = run("--level 1 --weapon 2 --frames 2400");
  ASSERT_TRUE(dump.is_object());
  for (const char* t : {"Target_A", "Target_B", "Target_C", "Target_D"})
    EXPECT_EQ(object_at(dump, t), nullptr) << t << " still stands";
}

}  // namespace
