// The level played through the binary as a player would: press
// start, aim by dragging on the left half, fire with the HUD's fire button,
// and read the outcome from the state dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The fire button's centre on a 1280x720 screen (canvas drawn for 1280x800,
// matched half way between width and height).
constexpr int kFireX = 1137;
constexpr int kFireY = 142;

class FiringRange : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-range-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the level with `actions` after the start press; returns the dump.
  json play(const std::string& args, json actions, int frames) {
    // A player past the first level's tutorial: the gun under test stays in the hand.
    json script = {{"actions", json::array({{{"frame", 0}, {"pref", {{"key", "tut"}, {"int", 6}}}},
                                            {{"frame", 5}, {"click", "Canvas/StartPanel/StartButton"}}})}};
    for (auto& a : actions) script["actions"].push_back(a);
    std::ofstream(dir_ / "script.json") << script.dump();
    const std::string cmd = std::string("ALSOFT_DRIVERS=null '") + BRACK_BINARY + "' --headless --data-dir '" +
                            dir_.string() + "' --seed 7 --fixed-dt 0.0166 " + args + " --frames " +
                            std::to_string(frames) + " --script '" + (dir_ / "script.json").string() +
                            "' --dump-state '" + (dir_ / "dump.json").string() + "' 2>&1";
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
  // The Gun of the one gun in the hand.
  static const json* gun_in_hand(const json& dump) {
    const json* found = nullptr;
    for (const auto& o : dump["objects"]) {
      if (!o["active"].get<bool>() || !o["components"].contains("Gun")) continue;
      EXPECT_EQ(found, nullptr) << "two guns out at once";
      found = &o["components"]["Gun"];
    }
    return found;
  }

  static json touch(int frame, int finger, const char* phase, int x, int y) {
    return {{"frame", frame}, {"touch", {{"finger", finger}, {"phase", phase}, {"x", x}, {"y", y}}}};
  }
  // A drag on the left half: `steps` moves of (dx, dy) pixels a frame.
  static void drag(json& actions, int frame, int dx, int dy, int steps) {
    const int x0 = 300, y0 = 300;
    actions.push_back(touch(frame, 0, "began", x0, y0));
    for (int i = 1; i <= steps; ++i) actions.push_back(touch(frame + i, 0, "moved", x0 + dx * i, y0 + dy * i));
    actions.push_back(touch(frame + steps + 1, 0, "ended", x0 + dx * steps, y0 + dy * steps));
  }
  // Holds the fire button from `frame` for `frames` frames.
  static void hold_fire(json& actions, int frame, int frames) {
    actions.push_back(touch(frame, 1, "began", kFireX, kFireY));
    actions.push_back(touch(frame + frames, 1, "ended", kFireX, kFireY));
  }

  fs::path dir_;
};

// One shot of the bolt-action sniper rifle (weapon 1) over the yard empties
// its chamber; nothing is hit, so nobody is alerted.
TEST_F(FiringRange, SniperShotEmptiesTheChamber) {
  json actions = json::array();
  // The run-in plays for two seconds before the gun comes up; fire after it.
  hold_fire(actions, 150, 3);
  const json dump = play("--level 1 --weapon 1", actions, 220);
  ASSERT_TRUE(dump.is_object());
  const json* gun = gun_in_hand(dump);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(dump["class_wide"]["GameManager.level_no"], 1);
  EXPECT_EQ(dump["class_wide"]["Gun.head_shot_count"], 0);
  EXPECT_EQ(dump["class_wide"]["Gun.flag_alarmed"], false);
  EXPECT_EQ(gun->at("bullet_missed"), 1);
  // Clip size 1 at upgrade level 1: the shot empties the chamber and the bolt
  // takes the one cycle left.
  EXPECT_EQ(gun->at("Clip"), 0);
  // The clip display counts what the gun reported.
  const json* clip = object_at(dump, "Canvas/Hud/ClipDisplay");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->at("components").at("clip_size_manager").at("total_bullets"), 1);
}

// Aimed high into the sky, a held fire button with the assault rifle
// (weapon 2, 25 rounds at upgrade level 1) misses every round and the clip
// counts down.
TEST_F(FiringRange, AssaultRifleIntoTheSkyCountsMisses) {
  json actions = json::array();
  drag(actions, 20, 0, 40, 8);
  hold_fire(actions, 150, 30);
  const json dump = play("--level 1 --weapon 2", actions, 200);
  ASSERT_TRUE(dump.is_object());
  const json* gun = gun_in_hand(dump);
  ASSERT_NE(gun, nullptr);
  const int missed = gun->at("bullet_missed").get<int>();
  EXPECT_GE(missed, 3);
  EXPECT_EQ(gun->at("Clip").get<int>(), 25 - missed);
  EXPECT_EQ(gun->at("ClipSize"), 25);
  EXPECT_EQ(dump["class_wide"]["Gun.head_shot_count"], 0);
}

// Usage checks of the level options.
TEST_F(FiringRange, LevelAndWeaponOptionsRefuseWhatIsNotANumber) {
  for (const char* args : {"--level -1", "--level one", "--weapon 2x", "--level 3.5"}) {
    const std::string cmd = std::string("'") + BRACK_BINARY + "' --headless --data-dir '" + dir_.string() + "' " +
                            args + " --frames 1 >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
  }
}

// A level beyond the prepared ones plays level 1, and a weapon number outside
// the gun list leaves every gun put away; neither stops the run.
TEST_F(FiringRange, OutOfRangeLevelAndWeaponTakeTheirFallbacks) {
  const json dump = play("--level 99 --weapon 12", json::array(), 30);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["class_wide"]["GameManager.level_no"], 1);
  EXPECT_EQ(gun_in_hand(dump), nullptr);
  EXPECT_EQ(dump["prefs"]["weapon_sel_1"], 12);
  bool logged = false;
  for (const auto& line : dump["log"])
    logged = logged || line.get<std::string>().find("level number is greater than what we have made") !=
                           std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
