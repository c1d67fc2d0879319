// The interface in the real scenes, driven through the harness: the menu's
// level button loads the level through the loading screen, pause and resume,
// a death that ends on the failure panel, and restart reloading the level.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace brack::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class InterfaceScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-hud-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  json run(const json& actions, int frames) {
    std::ofstream(dir_ / "script.json") << json{{"actions", actions}}.dump();
    const std::string cmd = std::string("ALSOFT_DRIVERS=null '") + BRACK_BINARY + "' --headless --data-dir '" +
                            (dir_ / "data").string() + "' --seed 3 --fixed-dt 0.0166 --scene main_menu --frames " +
                            std::to_string(frames) + " --script '" + (dir_ / "script.json").string() +
                            "' --dump-state '" + (dir_ / "dump.json").string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dir_ / "dump.json");
    return json::parse(in, nullptr, false);
  }
  static bool active(const json& snapshot, const std::string& path) {
    for (const auto& o : snapshot["objects"])
      if (o["path"] == path) return o["active"].get<bool>();
    ADD_FAILURE() << "no object " << path;
    return false;
  }

  fs::path dir_;
};

TEST_F(InterfaceScenario, PlayPauseDieAndRestartThroughTheLoadingScreen) {
  const json actions = json::array({
      {{"frame", 3}, {"click", "Canvas/Main/Buttons/PlayButton"}},
      {{"frame", 4}, {"click", "Canvas/Missions/Cards/Card0/Unlocked/PlayButton"}},
      {{"frame", 5}, {"click", "Canvas/Levels/Grid/Level1"}},
      {{"frame", 6}, {"click", "WeaponShop/Selection/Cards/Card1/Unlocked/PlayButton"}},
      {{"frame", 70}, {"click", "Canvas/StartPanel/StartButton"}},
      {{"frame", 90}, {"click", "Canvas/Hud/PauseButton"}},
      {{"frame", 92}, {"dump", "paused"}},
      {{"frame", 95}, {"click", "Canvas/PausePanel/ResumeButton"}},
      {{"frame", 97}, {"dump", "resumed"}},
      {{"frame", 100}, {"send", {{"tag", "Player"}, {"message", "make_damage"}, {"arg", 100}}}},
      {{"frame", 200}, {"dump", "lost"}},
      {{"frame", 205}, {"click", "Canvas/FailPanel/RestartButton"}},
  });
  const json dump = run(actions, 320);
  ASSERT_FALSE(dump.is_discarded());
  const json& dumps = dump["dumps"];

  EXPECT_EQ(dumps["paused"]["class_wide"]["InGameGUI.Mode"], 1);
  EXPECT_EQ(dumps["paused"]["time_scale"], 0.0);
  EXPECT_TRUE(active(dumps["paused"], "Canvas/PausePanel"));
  EXPECT_FALSE(active(dumps["paused"], "Canvas/Hud"));

  EXPECT_EQ(dumps["resumed"]["class_wide"]["InGameGUI.Mode"], 0);
  EXPECT_TRUE(active(dumps["resumed"], "Canvas/Hud"));

  EXPECT_EQ(dumps["lost"]["class_wide"]["InGameGUI.Mode"], 2);
  EXPECT_TRUE(active(dumps["lost"], "Canvas/FailPanel"));
  EXPECT_FALSE(active(dumps["lost"], "Canvas/Hud"));
  EXPECT_EQ(dumps["lost"]["class_wide"]["game_data.is_game_end"], true);

  // Restart brought a fresh copy of the level, waiting for its start button.
  EXPECT_EQ(dump["scene"], "assult_scene");
  EXPECT_EQ(dump["class_wide"]["InGameGUI.Mode"], -1);
  EXPECT_EQ(dump["class_wide"]["game_data.is_game_end"], false);
  EXPECT_TRUE(active(dump, "Canvas/StartPanel"));
  EXPECT_FALSE(active(dump, "Canvas/FailPanel"));
}

}  // namespace
}  // namespace brack::test
