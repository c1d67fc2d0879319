// The outside services through the binary, against the local HTTPS promotion
// server: level 1 won by the bot, the network interstitial on the success
// panel, then a rewarded video watched to the end that doubles the level's
// coins. The dump and the analytics file tell what happened.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/net/promo_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Late enough for the bot to have won level 1 (it takes about 20 s of play).
constexpr int kAfterTheWin = 3000;
constexpr int kCountdownFrames = 60;  // the services file's 1 s advert

class PromoScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    server_ = brack::test::PromoServer::shared(&why);
    if (!server_) GTEST_SKIP() << why;
    dir_ = fs::temp_directory_path() / ("brack-promo-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The server's own services file with every placement ready.
  fs::path services_file() {
    std::ifstream in(server_->services_file());
    json s = json::parse(in);
    s["ad_network"] = {{"countdown_seconds", 1}, {"placements", json::object()}};
    for (const char* p : {"video", "ins_start", "ins_success", "ins_fail", "rewardedVideo"})
      s["ad_network"]["placements"][p] = {{"ready", true}};
    const fs::path f = dir_ / "services.json";
    std::ofstream(f) << s.dump();
    return f;
  }

  // Runs the binary with an argument vector (no shell); true on exit 0.
  bool run(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {BRACK_BINARY, "--headless", "--seed", "7", "--fixed-dt", "0.0166",
                                     "--data-dir", (dir_ / "data").string(), "--dump-state",
                                     (dir_ / "dump.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, BRACK_BINARY, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  static const json* component(const json& dump, const std::string& type, const std::string& path = "") {
    for (const auto& o : dump["objects"])
      if ((path.empty() || o["path"] == path) && o["components"].contains(type)) return &o["components"][type];
    return nullptr;
  }
  static bool logged(const json& dump, const std::string& text) {
    for (const auto& line : dump["log"])
      if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }

  brack::test::PromoServer* server_ = nullptr;
  fs::path dir_;
};

TEST_F(PromoScenario, WonLevelShowsTheInterstitialAndAWatchedVideoDoublesTheCoins) {
  const json script = {{"actions", json::array({
      {{"frame", kAfterTheWin}, {"dump", "success_interstitial"}},
      {{"frame", kAfterTheWin + 10}, {"click", "AdOverlay/Close"}},
      {{"frame", kAfterTheWin + 30}, {"click", "Canvas/SuccessPanel/DoubleCoinsButton"}},
      {{"frame", kAfterTheWin + 40}, {"dump", "rewarded_video"}},
      {{"frame", kAfterTheWin + 40 + kCountdownFrames + 10}, {"click", "AdOverlay/Close"}},
      {{"frame", kAfterTheWin + 40 + kCountdownFrames + 20}, {"dump", "paid"}},
  })}};
  std::ofstream(dir_ / "script.json") << script.dump();
  ASSERT_TRUE(run({"--level", "1", "--bot", "--services", services_file().string(), "--script",
                   (dir_ / "script.json").string()}));
  std::ifstream in(dir_ / "dump.json");
  const json dump = json::parse(in, nullptr, false);
  ASSERT_TRUE(dump.is_object());
  ASSERT_TRUE(logged(dump, "bot: level 1 won"));

  const json& at_win = dump["dumps"]["success_interstitial"];
  const json* overlay = component(at_win, "AdOverlay", "AdOverlay");
  ASSERT_NE(overlay, nullptr) << "no advert over the success panel";
  EXPECT_EQ((*overlay)["placement"], "video");
  const json* gui = component(at_win, "InGameGUI");
  ASSERT_NE(gui, nullptr);
  const int earned = (*gui)["total_coins"].get<int>();
  EXPECT_GT(earned, 0);
  EXPECT_EQ(at_win["prefs"]["total_coins"], earned);

  const json* video = component(dump["dumps"]["rewarded_video"], "AdOverlay", "AdOverlay");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["placement"], "rewardedVideo");

  const json& paid = dump["dumps"]["paid"];
  EXPECT_EQ(component(paid, "AdOverlay"), nullptr);
  EXPECT_EQ((*component(paid, "InGameGUI"))["total_coins"], 2 * earned);
  EXPECT_EQ(paid["prefs"]["total_coins"], 2 * earned);
  EXPECT_EQ(paid["prefs"]["which_country"], "Netherlands");
  EXPECT_TRUE(logged(dump, "ads: \"video\" ended finished"));
  EXPECT_TRUE(logged(dump, "ads: \"rewardedVideo\" ended finished"));

  std::vector<json> events;
  std::ifstream lines(dir_ / "data" / "analytics.jsonl");
  for (std::string line; std::getline(lines, line);) events.push_back(json::parse(line));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "Level_Start");
  EXPECT_EQ(events[0]["data"]["level_number"], 1);
  EXPECT_EQ(events[1]["event"], "ScreenResolution ");
  EXPECT_EQ(events[2]["event"], "Level_Complete");
}

TEST_F(PromoScenario, TheShippedSettingsTalkToNobodyAndTheLevelStillPlays) {
  ASSERT_TRUE(run({"--level", "2", "--bot", "--frames", "20000"}));
  std::ifstream in(dir_ / "dump.json");
  const json dump = json::parse(in, nullptr, false);
  ASSERT_TRUE(dump.is_object());
  EXPECT_TRUE(logged(dump, "bot: level 2 won"));
  EXPECT_EQ(dump["prefs"]["which_country"], "Pakistan");
  EXPECT_TRUE(logged(dump, "no address is configured"));
  EXPECT_EQ(component(dump, "AdOverlay"), nullptr);
  const json* inst = component(dump, "Custom_Interstitial");
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(dump["class_wide"]["Get_Data_From_Server.inst_counter"], 0);
}

}  // namespace
