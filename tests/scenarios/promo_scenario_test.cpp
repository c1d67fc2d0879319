// The outside services through the binary, against the local HTTPS promotion
// server: level 1 won by the bot, the network interstitial on the success
// panel, then a rewarded video watched to the end that doubles the level's
// coins. The dump and the analytics file tell what happened.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/net/promo_server.h"
#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack {
namespace {

using nlohmann::json;
using test::DumpView;
namespace script = test::script;

// Late enough for the bot to have won level 1 (it takes about 20 s of play).
constexpr int kAfterTheWin = 3000;
// At the fixed step of 0.0166 s, 60 frames come to 0.996 s, just short of the one-second
// countdown. A click that must find the video finished therefore needs frames on top of this
// number, and the scripts below add at least 10.
constexpr int kCountdownFrames = 60;  // the services file's 1 s advert
// Appended to every run's flags by flags(). The frame numbers in the scripts hold only while the
// seed and the step stay fixed: frame 3000 is 49.8 s of game time at this step, and another step
// would move the win to another frame.
const std::vector<std::string> kExact = {"--seed", "7", "--fixed-dt", "0.0166"};

// Each test gets its own runner, and so its own files, while the promotion server is shared
// between tests and is not released here.
class PromoScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    server_ = test::PromoServer::shared(&why);
    // A skip in SetUp keeps the test body from running, so the bodies and services_file() can use
    // server_ without a null check.
    if (!server_) GTEST_SKIP() << why;
  }

  // The server's own services file with every placement ready.
  std::string services_file() {
    // Only the ad_network entry is replaced. The rest of the server's file, with whatever it says
    // about the other services, goes through unchanged.
    std::ifstream in(server_->services_file());
    json s = json::parse(in);
    // The one-second countdown here and kCountdownFrames belong together: change one and the other
    // must follow, or the closing clicks land on the wrong side of the countdown.
    s["ad_network"] = {{"countdown_seconds", 1}, {"placements", json::object()}};
    for (const char* p : {"video", "ins_start", "ins_success", "ins_fail", "rewardedVideo"})
      s["ad_network"]["placements"][p] = {{"ready", true}};
    return runner_.write("services.json", s.dump()).string();
  }
  // The list is taken by value, so the caller's flags stay as they were and the shared ones go at
  // the end.
  std::vector<std::string> flags(std::vector<std::string> more) const {
    more.insert(more.end(), kExact.begin(), kExact.end());
    return more;
  }
  // The file holds one JSON object per line, in the order the events were written. With no file
  // the loop ends at once and the list is empty; a malformed line makes json::parse throw, which
  // fails the test.
  std::vector<json> analytics() const {
    std::vector<json> events;
    std::ifstream lines(runner_.data_dir() / "analytics.jsonl");
    for (std::string line; std::getline(lines, line);) events.push_back(json::parse(line));
    return events;
  }

  test::PromoServer* server_ = nullptr;
  test::GameRunner runner_;
};

TEST_F(PromoScenario, WonLevelShowsTheInterstitialAndAWatchedVideoDoublesTheCoins) {
  // The script is a timeline relative to the win: dump at 3000, close the interstitial at 3010,
  // ask for the video at 3030, dump it at 3040, close it at 3110 and take the last dump at 3120.
  // The close comes 80 frames after the click that asked for the video, about 1.33 s, so the
  // countdown has run out.
  const int video_shown = kAfterTheWin + 40;
  const json actions = json::array({
      script::dump(kAfterTheWin, "success_interstitial"),
      script::click(kAfterTheWin + 10, "AdOverlay/Close"),
      script::click(kAfterTheWin + 30, "Canvas/SuccessPanel/DoubleCoinsButton"),
      script::dump(video_shown, "rewarded_video"),
      script::click(video_shown + kCountdownFrames + 10, "AdOverlay/Close"),
      script::dump(video_shown + kCountdownFrames + 20, "paid"),
  });
  test::GameRun run = runner_.run({flags({"--level", "1", "--bot", "--services", services_file()}),
                                   script::of(actions)});
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);
  // An assertion, not an expectation: without the win there is no success panel, and the checks
  // below would fail for a reason that has nothing to do with adverts.
  ASSERT_TRUE(dump.logged("bot: level 1 won"));

  const DumpView at_win = dump.snapshot("success_interstitial");
  const json* overlay = at_win.component("AdOverlay", "AdOverlay");
  ASSERT_NE(overlay, nullptr) << "no advert over the success panel";
  EXPECT_EQ((*overlay)["placement"], "video");
  const json* gui = at_win.find_component("InGameGUI");
  ASSERT_NE(gui, nullptr);
  // The amount is read from the run instead of written down, so a change in the level's rewards
  // does not break the test. It must be above zero, or doubling it would prove nothing.
  const int earned = (*gui)["total_coins"].get<int>();
  EXPECT_GT(earned, 0);
  EXPECT_EQ(at_win.pref("total_coins"), earned);

  const json* video = dump.snapshot("rewarded_video").component("AdOverlay", "AdOverlay");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["placement"], "rewardedVideo");

  const DumpView paid = dump.snapshot("paid");
  EXPECT_EQ(paid.find_component("AdOverlay"), nullptr);
  EXPECT_EQ((*paid.find_component("InGameGUI"))["total_coins"], 2 * earned);
  EXPECT_EQ(paid.pref("total_coins"), 2 * earned);
  // The button goes away once it has paid, so the same level cannot be doubled twice.
  EXPECT_FALSE(paid.active("Canvas/SuccessPanel/DoubleCoinsButton"));
  // The run without a services file, at the end of this fixture, stores Pakistan instead, so this
  // value shows that the configured services were used.
  EXPECT_EQ(paid.pref("which_country"), "Netherlands");
  EXPECT_TRUE(dump.logged("ads: \"video\" ended finished"));
  EXPECT_TRUE(dump.logged("ads: \"rewardedVideo\" ended finished"));

  const std::vector<json> events = analytics();
  // The exact count catches an event sent twice as well as one that is lost. The trailing space in
  // the second name is part of the string compared.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "Level_Start");
  EXPECT_EQ(events[0]["data"]["level_number"], 1);
  EXPECT_EQ(events[1]["event"], "ScreenResolution ");
  EXPECT_EQ(events[2]["event"], "Level_Complete");
}

TEST_F(PromoScenario, FromStartUpThroughTheMenuToALevelWonAndAWatchedVideo) {
  // Frame 4200, which leaves the bot as long a margin after the menus as the direct start has. The
  // steps after the win keep the same spacing as in the test above.
  const int win = kAfterTheWin + 1200;  // the menus and the weapon screen come first
  const json actions = json::array({
      // A player who has been through the first level's lessons: the bot
      // plays the level, not the tutorial.
      script::pref_int(2, "tut", 6),
      script::click(10, "Canvas/Consent/Box/AgreeButton"),
      script::dump(170, "menu"),
      script::click(200, "Canvas/Main/Buttons/PlayButton"),
      script::click(210, "Canvas/Missions/Cards/Card0/Unlocked/PlayButton"),
      script::click(220, "Canvas/Levels/Grid/Level1"),
      // The weapon screen stands between the level buttons and the level.
      script::click(226, "WeaponShop/Selection/Cards/Card1/Unlocked/PlayButton"),
      script::dump(win, "success_interstitial"),
      script::click(win + 10, "AdOverlay/Close"),
      script::click(win + 30, "Canvas/SuccessPanel/DoubleCoinsButton"),
      script::dump(win + 40, "rewarded_video"),
      script::click(win + 40 + kCountdownFrames + 10, "AdOverlay/Close"),
      script::dump(win + 40 + kCountdownFrames + 20, "paid"),
  });
  // The last three values ask for a state dump, leave the data folder to the runner and start from
  // a fresh store. The store has to be fresh, because the consent question clicked at frame 10 is
  // asked only on a first start.
  test::GameRun run = runner_.run({flags({"--bot", "--services", services_file()}), script::of(actions), true,
                                   std::nullopt, true});
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);
  EXPECT_TRUE(dump.logged("ads: metadata gdpr.consent = true"));
  EXPECT_TRUE(dump.logged("ads: started with game id \"brackmoor-local\""));
  const DumpView menu = dump.snapshot("menu");
  EXPECT_EQ(menu.at("scene"), "main_menu");
  EXPECT_EQ(menu.tagged("ads_obj").size(), 1u);
  ASSERT_TRUE(dump.logged("bot: level 1 won")) << run.describe();
  const DumpView at_win = dump.snapshot("success_interstitial");
  const json* overlay = at_win.component("AdOverlay", "AdOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ((*overlay)["placement"], "video");
  // Read after the win, so it already contains the level's coins on top of the starting stock.
  // With a stock of 10 and 50 earned, it is 60; the video adds another 50, so the store ends at
  // 110 while the level's own figure goes from 50 to 100.
  const int before = at_win.pref("total_coins").get<int>();
  const int earned = (*at_win.find_component("InGameGUI"))["total_coins"].get<int>();
  // The gun the weapon screen handed over was loaded: a new install has
  // bought no upgrade, so it goes in at the first level of each.
  EXPECT_GE(at_win.find_component("game_data")->at("ist_clip_size").get<int>(), 1);
  EXPECT_GT(at_win.class_wide("Gun.shots_fired").get<int>(), 0);
  const json* video = dump.snapshot("rewarded_video").component("AdOverlay", "AdOverlay");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["placement"], "rewardedVideo");
  const DumpView paid = dump.snapshot("paid");
  EXPECT_EQ(paid.find_component("AdOverlay"), nullptr);
  EXPECT_FALSE(paid.active("Canvas/SuccessPanel/DoubleCoinsButton"));
  EXPECT_EQ(paid.pref("total_coins"), before + earned);
  EXPECT_EQ((*paid.find_component("InGameGUI"))["total_coins"], 2 * earned);
  EXPECT_TRUE(dump.logged("ads: \"rewardedVideo\" ended finished"));
  // Only the presence of the event is checked here, not the number or order of events as in the
  // direct start.
  bool completed = false;
  for (const json& e : analytics()) completed = completed || e["event"] == "Level_Complete";
  EXPECT_TRUE(completed);
}

// The second close comes ten frames after the click that asks for the video, far short of the 60
// the countdown needs, so the advert ends as skipped.
TEST_F(PromoScenario, AVideoClosedEarlyPaysNothing) {
  const json actions = json::array({
      script::click(kAfterTheWin, "AdOverlay/Close"),
      script::click(kAfterTheWin + 20, "Canvas/SuccessPanel/DoubleCoinsButton"),
      script::click(kAfterTheWin + 30, "AdOverlay/Close"),  // a third of a second in
      script::dump(kAfterTheWin + 40, "closed"),
  });
  test::GameRun run = runner_.run({flags({"--level", "1", "--bot", "--services", services_file()}),
                                   script::of(actions)});
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView closed = DumpView(run.dump).snapshot("closed");
  const int earned = (*closed.find_component("InGameGUI"))["total_coins"].get<int>();
  EXPECT_GT(earned, 0);
  EXPECT_EQ(closed.pref("total_coins"), earned);
  // An unpaid offer stays open: the button is still there, unlike after a finished video.
  EXPECT_TRUE(closed.active("Canvas/SuccessPanel/DoubleCoinsButton"));
  EXPECT_TRUE(DumpView(run.dump).logged("ads: \"rewardedVideo\" ended skipped"));
}

// Neither run has the bot and both stop after 30 frames, so an advert seen here belongs to the
// level's opening and not to a win. Both use the same services file, which leaves the level number
// as the only difference.
TEST_F(PromoScenario, OnlyLevelsAfterTheFirstOpenWithAnInterstitial) {
  const std::string services = services_file();
  const std::vector<test::GameRun> runs = runner_.run_all(
      {{flags({"--level", "1", "--services", services, "--frames", "30"})},
       {flags({"--level", "2", "--services", services, "--frames", "30"})}});
  for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_TRUE(runs[i].succeeded()) << runs[i].describe();
  EXPECT_EQ(DumpView(runs[0].dump).find_component("AdOverlay"), nullptr);
  const json* overlay = DumpView(runs[1].dump).component("AdOverlay", "AdOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ((*overlay)["placement"], "video");
}

// No --services flag is given, so the game runs on its own settings. The limit of 20000 frames is
// 332 s of game time, room enough for the bot to win level 2.
TEST_F(PromoScenario, TheShippedSettingsTalkToNobodyAndTheLevelStillPlays) {
  test::GameRun run = runner_.run({flags({"--level", "2", "--bot", "--frames", "20000"})});
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);
  EXPECT_TRUE(dump.logged("bot: level 2 won"));
  EXPECT_EQ(dump.pref("which_country"), "Pakistan");
  EXPECT_TRUE(dump.logged("no address is configured"));
  EXPECT_EQ(dump.find_component("AdOverlay"), nullptr);
  EXPECT_FALSE(dump.active("AdsObject/HouseAds/HouseInterstitial/Picture"));
  EXPECT_EQ(dump.class_wide("Get_Data_From_Server.inst_counter"), 0);
}

}  // namespace
}  // namespace brack
