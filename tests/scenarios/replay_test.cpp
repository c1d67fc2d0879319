// A level played headless is recorded in the data folder, and --replay plays
// the recording again to the very same end; the folder keeps the newest 20.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;
using script::touch;
namespace fs = std::filesystem;

// Lists the recordings directly inside a folder, oldest first. Subfolders are not entered, so a
// recording under "kept" does not count among the ordinary ones.
std::vector<fs::path> replays_in(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error code the iterator does not throw on a folder that is missing; the result is
  // then simply empty.
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") out.push_back(e.path());
  // Directory order is unspecified. The names begin with date and time, so sorting by name sorts
  // by age, which front() and back() rely on below.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Replay, ALevelReplayedHeadlessEndsInTheSameState) {
  GameRunner runner;
  const fs::path data = runner.dir() / "player";
  // A player past the tutorial (stored before the level: a script's stored
  // values are no input and are not in a recording).
  const GameRun stored = runner.run({.flags = {"--scene", "demo", "--frames", "1"},
                                     .script = script::of(json::array({script::pref_int(0, "tut", 6)})), .dump_state = false,
                                     .data_dir = data, .fresh_store = true});
  ASSERT_TRUE(stored.succeeded()) << stored.describe();
  // Found as the level's own dump places them.
  const GameRun layout = runner.run({.flags = {"--level", "1", "--frames", "2"}, .data_dir = runner.dir() / "layout"});
  // The layout run has a data folder of its own, since its recording would otherwise be a second
  // file in the player's folder and break the count of one below. Both rectangles are checked
  // before they are used.
  const auto start = DumpView(layout.dump).screen_rect(script::kStartButton);
  const auto fire = DumpView(layout.dump).screen_rect(script::kFireButton);
  ASSERT_TRUE(start && fire) << layout.describe();

  json actions = json::array({touch(5, 0, "began", start->centre_x(), start->centre_y()),
                              touch(6, 0, "ended", start->centre_x(), start->centre_y())});
  // A drag of 19 moves, each 7 across and -3 in y, from (400, 300) to (533, 243). The touch ends
  // where the last move left it.
  double x = 400, y = 300;
  actions.push_back(touch(20, 0, "began", x, y));
  for (int f = 21; f < 40; ++f) actions.push_back(touch(f, 0, "moved", x += 7, y -= 3));
  actions.push_back(touch(40, 0, "ended", x, y));
  // A second touch id holds the fire button for 70 frames; the key press after it puts keyboard
  // input into the recording as well.
  actions.push_back(touch(50, 1, "began", fire->centre_x(), fire->centre_y()));
  actions.push_back(touch(120, 1, "ended", fire->centre_x(), fire->centre_y()));
  actions.push_back({{"frame", 130}, {"key", "Space"}, {"down", true}});
  actions.push_back({{"frame", 160}, {"key", "Space"}, {"down", false}});
  // Same data folder as the first run and no fresh store, so the tutorial value stored there is in
  // force.
  const GameRun played = runner.run({.flags = {"--seed", "11", "--level", "1", "--weapon", "2", "--frames", "400"},
                                     .script = script::of(actions), .data_dir = data});
  ASSERT_TRUE(played.succeeded()) << played.describe();
  const auto files = replays_in(data / "replays");
  ASSERT_EQ(files.size(), 1u);

  // Seed, level, weapon and length are not given again, and the data folder is a new one, so all
  // that the comparison needs, the stored values included, has to come from the recording.
  const GameRun again = runner.run({.flags = {"--replay", files[0].string()}, .data_dir = runner.dir() / "elsewhere"});
  ASSERT_TRUE(again.succeeded()) << again.describe();
  const DumpView a(played.dump), b(again.dump);
  // Two runs in which nothing happened would also agree; a fired shot shows that the recorded
  // input reached the game.
  EXPECT_GT(a.class_wide("Gun.shots_fired").get<int>(), 0);
  for (const char* k : {"frame", "time", "scene", "objects", "class_wide", "prefs"})
    EXPECT_EQ(a.at(k), b.at(k)) << k << " differs";
  // The replay is not recorded again, and the player's store is not touched.
  EXPECT_EQ(replays_in(data / "replays").size(), 1u);
  EXPECT_FALSE(fs::exists(runner.dir() / "elsewhere" / "replays"));
}

TEST(Replay, TheFolderKeepsTheNewestTwentyAndABadReplayIsExitTwo) {
  GameRunner runner;
  const fs::path data = runner.dir() / "player";
  fs::create_directories(data / "replays");
  // Names run from -010 to -034, and starting at 10 keeps the digits equal so that they sort by
  // age. With the new recording there are 26 files; the six oldest, -010 to -015, must go, which
  // leaves -016 in front.
  for (int i = 0; i < 25; ++i) {
    std::ofstream(data / "replays" / ("20200101-000000-0" + std::to_string(10 + i) + "-level1.json")) << "{}";
  }
  ASSERT_TRUE(runner.run({.flags = {"--level", "1", "--frames", "3"}, .dump_state = false, .data_dir = data}).succeeded());
  const auto files = replays_in(data / "replays");
  ASSERT_EQ(files.size(), 20u);
  // The oldest went; the new one (named by today's date) stays.
  EXPECT_EQ(files.front().filename(), "20200101-000000-016-level1.json");
  EXPECT_NE(files.back().filename().string().rfind("2020", 0), 0u);

  // Valid JSON, but with nothing beyond a version and a seed. The other two cases are a file that
  // does not exist and a real recording combined with --bot, where only the combination can be the
  // reason for refusal.
  const fs::path bad = runner.write("bad.json", R"({"replay": 1, "seed": 3})");
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{"--replay", bad.string()}, {"--replay", (runner.dir() / "none.json").string()},
        {"--replay", files.back().string(), "--bot"}}) {
    const GameRun r = runner.run({.flags = flags, .dump_state = false, .data_dir = data});
    EXPECT_EQ(r.exit_code, 2) << r.describe();
    // The output must name the replay, so that exit code 2 for some unrelated reason does not
    // pass.
    EXPECT_NE(r.output.find("replay"), std::string::npos) << r.output;
  }
}

TEST(Replay, SaveReplayOnThePausePanelKeepsOne) {
  GameRunner runner;
  const fs::path data = runner.dir() / "player";
  const GameRun r = runner.run({.flags = {"--level", "1", "--frames", "40"},
                                .script = script::of({script::pref_int(0, "tut", 6), script::click(5, script::kStartButton),
                                                      script::click(10, "Canvas/Hud/PauseButton"),
                                                      script::click(20, "Canvas/PausePanel/SaveReplayButton")}),
                                .data_dir = data, .fresh_store = true});
  ASSERT_TRUE(r.succeeded()) << r.describe();
  // The kept copy lies in its own subfolder, apart from the files that the limit of 20 counts.
  EXPECT_EQ(replays_in(data / "replays" / "kept").size(), 1u);
  EXPECT_TRUE(DumpView(r.dump).logged("replay kept as"));
}

}  // namespace
}  // namespace brack
