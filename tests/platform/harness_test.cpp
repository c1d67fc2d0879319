// The brackmoor binary as CI and the benchmarks drive it: exit codes, scripts
// and the state dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int exit_code = -1;
  std::string output;  // stdout and stderr together
};

class Harness : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brack-harness-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult run(const std::string& args) {
    const std::string cmd = std::string("'") + BRACK_BINARY + "' --headless --data-dir '" + dir_.string() +
                            "' " + args + " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int status = ::pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  fs::path write(const std::string& name, const std::string& text) {
    const fs::path f = dir_ / name;
    std::ofstream(f) << text;
    return f;
  }
  nlohmann::json read_json(const fs::path& f) {
    std::ifstream in(f);
    return nlohmann::json::parse(in);
  }
  const nlohmann::json* object_at(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  fs::path dir_;
};

TEST_F(Harness, UsageErrorsAndBadScriptsExitTwoWithOneLine) {
  struct Case {
    const char* what;
    std::string args;
    std::string script;  // written to script.json when not empty
    const char* says;
  };
  const Case cases[] = {
      {"unknown flag", "--no-such-flag", "", "--no-such-flag"},
      {"bad size", "--size 12by7", "", "size"},
      {"bad platform", "--platform toaster", "", "platform"},
      {"bad frames", "--frames many", "", "frames"},
      {"missing script", "--script /nonexistent/script.json", "", "script"},
      {"not json", "--script SCRIPT", "{\"actions\": [", "script"},
      {"no actions", "--script SCRIPT", "{\"steps\": []}", "actions"},
      {"unknown action", "--script SCRIPT", R"({"actions": [{"frame": 1, "jump": true}]})", "action 0"},
      {"bad phase", "--script SCRIPT",
       R"({"actions": [{"frame": 1, "touch": {"finger": 0, "phase": "pressed", "x": 1, "y": 2}}]})", "phase"},
      {"pref without value", "--script SCRIPT", R"({"actions": [{"frame": 1, "pref": {"key": "a"}}]})", "pref"},
      {"negative frame", "--script SCRIPT", R"({"actions": [{"frame": -3, "dump": "x"}]})", "frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string args = c.args;
    if (!c.script.empty()) args.replace(args.find("SCRIPT"), 6, write("script.json", c.script).string());
    RunResult r = run(args);
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

TEST_F(Harness, DemoSceneRunsAndDumpsItsState) {
  const fs::path out = dir_ / "out.json";
  RunResult r = run("--scene demo --seed 7 --frames 600 --dump-state '" + out.string() + "'");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  nlohmann::json d = read_json(out);
  EXPECT_EQ(d["frame"], 600);
  EXPECT_NEAR(d["time"].get<double>(), 10.0, 1e-3);
  EXPECT_EQ(d["time_scale"], 1.0);
  const nlohmann::json* spawner = object_at(d, "Spawner");
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ((*spawner)["tag"], "spawner");
  EXPECT_EQ((*spawner)["active"], true);
  EXPECT_EQ((*spawner)["position"], nlohmann::json::array({0.0, 0.0, 0.0}));
  const auto& s = (*spawner)["components"]["demo_spawner"];
  EXPECT_EQ(s["enabled"], true);
  EXPECT_EQ(s["spawned"], 5);  // the repeating call stopped itself
  EXPECT_EQ(s["landed"], 5);   // every crate's message arrived
  EXPECT_EQ(s["crate"], "templates/demo_crate");
  const nlohmann::json* orbiter = object_at(d, "Orbit/Orbiter");
  ASSERT_NE(orbiter, nullptr);
  EXPECT_EQ((*orbiter)["components"]["demo_orbiter"]["lamp"], "Orbit/Orbiter/Lamp");  // references as paths
  EXPECT_GE((*orbiter)["components"]["demo_orbiter"]["blinks"].get<int>(), 18);
  EXPECT_TRUE(d["class_wide"].is_object());
  EXPECT_TRUE(d["dumps"].is_object());
  bool stopped_logged = false;
  for (const auto& line : d["log"]) stopped_logged |= line.get<std::string>().find("spawner stopped after 5") != std::string::npos;
  EXPECT_TRUE(stopped_logged);
}

TEST_F(Harness, ScriptActionsReachTheWorldAndLabelledDumpsAreKept) {
  const fs::path out = dir_ / "out.json";
  const fs::path script = write("s.json", R"({"actions": [
    {"frame": 0, "pref": {"key": "total_coins", "int": 500}},
    {"frame": 0, "pref": {"key": "Music", "string": "yes"}},
    {"frame": 1, "send": {"tag": "orbiter", "message": "set_speed", "arg": 90}},
    {"frame": 2, "send": {"path": "Spawner", "message": "stop_spawning"}},
    {"frame": 3, "send": {"tag": "nobody_has_this_tag", "message": "x", "all": true}},
    {"frame": 10, "dump": "early"},
    {"frame": 20, "time_scale": 0},
    {"frame": 40, "dump": "frozen"}
  ]})");
  RunResult r = run("--scene demo --frames 60 --script '" + script.string() + "' --dump-state '" + out.string() + "'");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  nlohmann::json d = read_json(out);
  EXPECT_EQ(d["prefs"]["total_coins"], 500);
  EXPECT_EQ(d["prefs"]["Music"], "yes");
  EXPECT_EQ(d["time_scale"], 0.0);
  // The int argument reached a float message.
  EXPECT_EQ((*object_at(d, "Orbit/Orbiter"))["components"]["demo_orbiter"]["degrees_per_second"], 90.0);
  // Stopped before its first crate (interval 1 s).
  EXPECT_EQ((*object_at(d, "Spawner"))["components"]["demo_spawner"]["spawned"], 0);
  ASSERT_TRUE(d["dumps"].contains("early"));
  ASSERT_TRUE(d["dumps"].contains("frozen"));
  EXPECT_EQ(d["dumps"]["early"]["frame"], 10);
  EXPECT_EQ(d["dumps"]["frozen"]["time_scale"], 0.0);
  // Time stood still from frame 20: the frozen snapshot and the end agree.
  EXPECT_EQ(d["dumps"]["frozen"]["time"], d["time"]);
  EXPECT_LT(d["dumps"]["early"]["time"].get<double>(), d["time"].get<double>());
}

TEST_F(Harness, StoredValuesSurviveBetweenRuns) {
  const fs::path script = write("s.json", R"({"actions": [{"frame": 0, "pref": {"key": "levels_unlocked", "int": 7}}]})");
  ASSERT_EQ(run("--scene demo --frames 2 --script '" + script.string() + "'").exit_code, 0);
  const fs::path out = dir_ / "out.json";
  ASSERT_EQ(run("--scene demo --frames 1 --dump-state '" + out.string() + "'").exit_code, 0);
  EXPECT_EQ(read_json(out)["prefs"]["levels_unlocked"], 7);
}

TEST_F(Harness, MissingSceneFailsClearly) {
  RunResult r = run("--scene no_such_scene --frames 1");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("no_such_scene"), std::string::npos);
}

}  // namespace
