// The brackmoor binary as CI and the benchmarks drive it: exit codes, scripts
// and the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

using nlohmann::json;

// Each test gets its own runner, and the runs within one test share it. The test of stored values
// depends on that sharing.
class Harness : public ::testing::Test {
 protected:
  // Runs the binary with `flags` only: no script or dump unless asked for.
  GameRun run(const std::vector<std::string>& flags, const json& script = json(), bool dump = false) {
    return runner_.run({.flags = flags, .script = script, .dump_state = dump});
  }

  GameRunner runner_;
};

TEST_F(Harness, UsageErrorsAndBadScriptsExitTwoWithOneLine) {
  struct Case {
    const char* what;
    std::vector<std::string> flags;  // "SCRIPT" stands for the written script's path
    std::string script;              // written to script.json when not empty
    const char* says;
  };
  // `says` is a word the single line of output must contain. Rows with an empty script either need
  // no file or, like the missing one, name a path that is not there.
  const Case cases[] = {
      {"unknown flag", {"--no-such-flag"}, "", "--no-such-flag"},
      {"bad size", {"--size", "12by7"}, "", "size"},
      {"bad platform", {"--platform", "toaster"}, "", "platform"},
      {"bad frames", {"--frames", "many"}, "", "frames"},
      {"missing script", {"--script", "/nonexistent/script.json"}, "", "script"},
      {"not json", {"--script", "SCRIPT"}, "{\"actions\": [", "script"},
      {"no actions", {"--script", "SCRIPT"}, "{\"steps\": []}", "actions"},
      {"unknown action", {"--script", "SCRIPT"}, R"({"actions": [{"frame": 1, "jump": true}]})", "action 0"},
      {"bad phase", {"--script", "SCRIPT"},
       R"({"actions": [{"frame": 1, "touch": {"finger": 0, "phase": "pressed", "x": 1, "y": 2}}]})", "phase"},
      {"pref without value", {"--script", "SCRIPT"}, R"({"actions": [{"frame": 1, "pref": {"key": "a"}}]})", "pref"},
      {"negative frame", {"--script", "SCRIPT"}, R"({"actions": [{"frame": -3, "dump": "x"}]})", "frame"},
      {"empty dump filter", {"--script", "SCRIPT"}, R"({"actions": [{"frame": 1, "dump": "x", "only": []}]})", "only"},
      {"bare tag filter", {"--script", "SCRIPT"}, R"({"actions": [{"frame": 1, "dump": "x", "only": ["tag:"]}]})", "only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is const, so the placeholder is swapped in a copy. Only an argument that equals
    // SCRIPT as a whole is replaced, by the path of the file just written.
    std::vector<std::string> flags = c.flags;
    if (!c.script.empty()) std::replace(flags.begin(), flags.end(), std::string("SCRIPT"),
                                        runner_.write("script.json", c.script).string());
    const GameRun r = run(flags);
    // Exit code 2 stands for a command line or script that was refused; a scene that cannot be
    // found gives 1, as checked further down.
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

TEST_F(Harness, DemoSceneRunsAndDumpsItsState) {
  const GameRun r = run({"--scene", "demo", "--seed", "7", "--frames", "600"}, json(), true);
  ASSERT_EQ(r.exit_code, 0) << r.describe();
  const DumpView d(r.dump);
  EXPECT_EQ(d.at("frame"), 600);
  // 600 frames at 60 a second make 10 seconds. The tolerance leaves room for rounding as the frame
  // times add up.
  EXPECT_NEAR(d.at("time").get<double>(), 10.0, 1e-3);
  EXPECT_EQ(d.at("time_scale"), 1.0);
  const json* spawner = d.object("Spawner");
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ((*spawner)["tag"], "spawner");
  EXPECT_EQ((*spawner)["active"], true);
  EXPECT_EQ((*spawner)["position"], json::array({0.0, 0.0, 0.0}));
  const auto& s = (*spawner)["components"]["demo_spawner"];
  EXPECT_EQ(s["enabled"], true);
  EXPECT_EQ(s["spawned"], 5);  // the repeating call stopped itself
  EXPECT_EQ(s["landed"], 5);   // every crate's message arrived
  EXPECT_EQ(s["crate"], "templates/demo_crate");
  const json* orbiter = d.object("Orbit/Orbiter");
  ASSERT_NE(orbiter, nullptr);
  EXPECT_EQ((*orbiter)["components"]["demo_orbiter"]["lamp"], "Orbit/Orbiter/Lamp");  // references as paths
  EXPECT_GE((*orbiter)["components"]["demo_orbiter"]["blinks"].get<int>(), 18);
  EXPECT_TRUE(d.at("class_wide").is_object());
  EXPECT_TRUE(d.at("dumps").is_object());
  EXPECT_TRUE(d.logged("spawner stopped after 5"));
}

TEST_F(Harness, ScriptActionsReachTheWorldAndLabelledDumpsAreKept) {
  // Messages find their target by tag or by path, and one sent to a tag nobody has must not fail
  // the run. Time stops at frame 20, so the dump at frame 40 falls well inside the standstill.
  const json script = json::parse(R"({"actions": [
    {"frame": 0, "pref": {"key": "total_coins", "int": 500}},
    {"frame": 0, "pref": {"key": "Music", "string": "yes"}},
    {"frame": 1, "send": {"tag": "orbiter", "message": "set_speed", "arg": 90}},
    {"frame": 2, "send": {"path": "Spawner", "message": "stop_spawning"}},
    {"frame": 3, "send": {"tag": "nobody_has_this_tag", "message": "x", "all": true}},
    {"frame": 10, "dump": "early"},
    {"frame": 12, "dump": "orbit_only", "only": ["Orbit", "tag:spawner"]},
    {"frame": 20, "time_scale": 0},
    {"frame": 40, "dump": "frozen"}
  ]})");
  // The run goes on for 20 frames after the frozen dump, which gives the clock a chance to show if
  // it still moved.
  const GameRun r = run({"--scene", "demo", "--frames", "60"}, script, true);
  ASSERT_EQ(r.exit_code, 0) << r.describe();
  const DumpView d(r.dump);
  EXPECT_EQ(d.pref("total_coins"), 500);
  EXPECT_EQ(d.pref("Music"), "yes");
  EXPECT_EQ(d.at("time_scale"), 0.0);
  // The int argument reached a float message.
  const json* orbiter = d.component("Orbit/Orbiter", "demo_orbiter");
  ASSERT_NE(orbiter, nullptr);
  EXPECT_EQ(orbiter->at("degrees_per_second"), 90.0);
  // Stopped before its first crate (interval 1 s).
  const json* spawner = d.component("Spawner", "demo_spawner");
  ASSERT_NE(spawner, nullptr);
  // The stop arrives at frame 2, about a thirtieth of a second in, long before the first second is
  // up.
  EXPECT_EQ(spawner->at("spawned"), 0);
  ASSERT_TRUE(d.at("dumps").contains("early"));
  ASSERT_TRUE(d.at("dumps").contains("frozen"));
  const DumpView early = d.snapshot("early"), frozen = d.snapshot("frozen");
  EXPECT_EQ(early.at("frame"), 10);
  EXPECT_EQ(frozen.at("time_scale"), 0.0);
  // Time stood still from frame 20: the frozen snapshot and the end agree.
  EXPECT_EQ(frozen.at("time"), d.at("time"));
  // Shows that the clock did run before it was stopped; without this, a clock stuck from the start
  // would pass the check above.
  EXPECT_LT(early.at("time").get<double>(), d.at("time").get<double>());
  // A filtered snapshot holds the objects under the path and of the tag, alone.
  std::set<std::string> paths;
  for (const json& o : d.at("dumps").at("orbit_only").at("objects")) paths.insert(o.at("path").get<std::string>());
  EXPECT_TRUE(paths.count("Orbit") && paths.count("Orbit/Orbiter") && paths.count("Orbit/Orbiter/Lamp")) << json(paths);
  EXPECT_TRUE(paths.count("Spawner")) << json(paths);
  // rfind with position 0 gives 0 only when the path starts with Orbit. The check looks for any
  // path that neither starts that way nor is the spawner, and expects none.
  EXPECT_FALSE(std::any_of(paths.begin(), paths.end(),
                           [](const std::string& p) { return p.rfind("Orbit", 0) != 0 && p != "Spawner"; }))
      << json(paths);
}

TEST_F(Harness, StoredValuesSurviveBetweenRuns) {
  const json script = json::parse(R"({"actions": [{"frame": 0, "pref": {"key": "levels_unlocked", "int": 7}}]})");
  // This run only stores the value. The next one has no script, so the 7 in its dump can only come
  // from what this run left behind.
  ASSERT_EQ(run({"--scene", "demo", "--frames", "2"}, script).exit_code, 0);
  const GameRun later = run({"--scene", "demo", "--frames", "1"}, json(), true);
  ASSERT_EQ(later.exit_code, 0) << later.describe();
  EXPECT_EQ(DumpView(later.dump).pref("levels_unlocked"), 7);
}

TEST_F(Harness, MissingSceneFailsClearly) {
  const GameRun r = run({"--scene", "no_such_scene", "--frames", "1"});
  // The scene's name is well formed but leads nowhere, so this is a failed run (1) and not a usage
  // error (2).
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("no_such_scene"), std::string::npos);
}

// Widgets under a canvas show where they sit on the screen, in the pixels
// touches are given in; objects of the 3D world show none.
TEST_F(Harness, WidgetsShowTheirScreenRectangles) {
  const GameRun r = run({"--level", "1", "--frames", "2", "--size", "1280x720"}, json(), true);
  ASSERT_EQ(r.exit_code, 0) << r.describe();
  const DumpView d(r.dump);
  const auto fire = d.screen_rect("Canvas/Hud/FireButton");
  // Has to stop the test when there is no rectangle, because the lines below read through the
  // optional.
  ASSERT_TRUE(fire.has_value());
  EXPECT_LT(fire->min_x, fire->max_x);
  EXPECT_LT(fire->min_y, fire->max_y);
  // Bottom right, on the screen.
  EXPECT_GT(fire->centre_x(), 640);
  EXPECT_LT(fire->max_x, 1280.0);
  // Heights count from the bottom edge, as they do for touches, so the lower half of a 720 pixel
  // screen is below 360.
  EXPECT_LT(fire->centre_y(), 360);
  EXPECT_GT(fire->min_y, 0.0);
  // The player's rig rides its carrier.
  ASSERT_NE(d.object("Carrier/Player"), nullptr);
  // The object was shown to exist just above; otherwise a missing player would pass as one without
  // a rectangle.
  EXPECT_FALSE(d.screen_rect("Carrier/Player").has_value());
}

}  // namespace
}  // namespace brack::test
