// The binary given bad input: command lines, scripts and content files. Each
// fault ends in one line on the console and the usage exit code, and the
// player's store is exactly as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

// Starts the real binary with one bad input at a time and checks its message, its exit code and
// the player's store. The suite writes its broken files once into a folder owned by a shared
// GameRunner, and resolve turns "@name" in a case into a path there. Each case puts a known value
// in a store of its own, runs the binary, and opens the store again to see that the value
// survived. Faults in flags and scripts exit with 2, the broken scene with 1. A separate test at
// the end runs a good game twice to check the random seed.
struct BadRun {
  // Names both the test and its data folder, so it must be unique and hold only letters, digits
  // and underscores, as GoogleTest requires.
  const char* what;
  std::vector<std::string> flags;
  const char* says;  // words the one line holds
  int exit_code;
};

// Splits the output at line breaks and drops empty lines, so "a\n\nb" gives two lines. A last line
// without a break still counts.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

class BadInput : public ::testing::TestWithParam<BadRun> {
 protected:
  // Runs once for the whole suite. GoogleTest makes a new fixture object for each case, so the
  // runner is held in a static pointer and deleted in TearDownTestSuite.
  static void SetUpTestSuite() {
    runner_ = new GameRunner();
    // Files the cases name, in the runner's folder.
    runner_->write("huge.json", R"({"actions": [{"frame": 1e309, "dump": "x"}]})");
    // 3000000000 is a valid JSON number but is above 2147483647, the largest 32-bit int, so the
    // refusal has to come from the range check and not from the parser.
    runner_->write("wide_arg.json",
                   R"({"actions": [{"frame": 1, "send": {"tag": "Player", "message": "make_damage", "arg": 3000000000}}]})");
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    runner_->write("wide_float.json",
                   R"({"actions": [{"frame": 1, "send": {"tag": "Player", "message": "make_damage", "arg": 1e300}}]})");
    runner_->write("wide_finger.json",
                   R"({"actions": [{"frame": 1, "touch": {"finger": 9999999999, "phase": "began", "x": 1, "y": 1}}]})");
    // The brackets are balanced and the JSON is valid, so the depth is the only thing to refuse.
    runner_->write("deep.json", std::string(20000, '[') + std::string(20000, ']'));
    std::filesystem::create_directories(runner_->dir() / "content" / "scenes");
    // The content folder needs the service settings every run reads.
    std::filesystem::create_directories(runner_->dir() / "content" / "config");
    std::filesystem::copy_file(std::filesystem::path(BRACK_SOURCE_DIR) / "content" / "config" / "services.json",
                               runner_->dir() / "content" / "config" / "services.json");
    // 1e309 is beyond the largest double, about 1.8e308. Here it sits in a scene, so the fault is
    // met while content loads and not while flags are read.
    runner_->write("content/scenes/huge.json", R"({"objects": [{"transform": {"position": [0, 1e309, 0]}}]})");
  }
  static void TearDownTestSuite() {
    delete runner_;
    runner_ = nullptr;
  }
  static std::string in_dir(const std::string& name) { return (runner_->dir() / name).string(); }
  static GameRunner* runner_;
};
GameRunner* BadInput::runner_ = nullptr;

// Names of files in the cases are relative to the runner's folder: "@name".
std::vector<std::string> resolve(const std::vector<std::string>& flags, const std::string& dir) {
  std::vector<std::string> out;
  // Only a leading "@" is replaced. "@." becomes the runner's folder itself, which is how a case
  // passes a folder where a file is expected.
  for (const std::string& f : flags) out.push_back(f.rfind("@", 0) == 0 ? dir + "/" + f.substr(1) : f);
  return out;
}

TEST_P(BadInput, OneLineAnExitCodeAndTheStoreAsItWas) {
  const BadRun& c = GetParam();
  const std::filesystem::path data = runner_->dir() / (std::string("data_") + c.what);
  {
    // The inner scope closes the store before the binary opens the same file.
    std::string error;
    auto store = PrefStore::open(data / PrefStore::kFileName, error);
    ASSERT_TRUE(store);
    store->set_int("total_coins", 1234);
  }
  GameArgs a;
  a.flags = resolve(c.flags, runner_->dir().string());
  auto given = [&](const char* flag) {
    return std::find(a.flags.begin(), a.flags.end(), flag) != a.flags.end();
  };
  // The defaults are added only when the case does not give the flag itself, because a flag given
  // twice is a fault of its own and would hide the one under test.
  if (!given("--scene")) a.flags.insert(a.flags.end(), {"--scene", "demo"});
  if (!given("--frames")) a.flags.insert(a.flags.end(), {"--frames", "3"});
  a.dump_state = false;
  a.data_dir = data;
  GameRun r = runner_->run(a);
  EXPECT_EQ(r.exit_code, c.exit_code) << r.describe();
  const std::vector<std::string> lines = lines_of(r.output);
  ASSERT_FALSE(lines.empty()) << r.describe();
  // A usage fault is one line; a content fault is the loader's line naming
  // the file and the line saying the scene did not load.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(c.says) != std::string::npos; }))
      << r.output;
  // A usage fault may print one line and no more, while a content fault may print two.
  EXPECT_LE(lines.size(), c.exit_code == 2 ? 1u : 2u) << r.output;
  std::string error;
  auto store = PrefStore::open(data / PrefStore::kFileName, error);
  ASSERT_TRUE(store);
  // An empty error shows that the file still opens cleanly, and the coins show that the run did
  // not replace it with a new one.
  EXPECT_EQ(error, "");
  EXPECT_EQ(store->get_int("total_coins"), 1234);
}

// Several rows sit just past a limit: 18446744073709551616 is 2^64, one more than an unsigned
// 64-bit seed can hold, and 2147483648 and -2147483649 are one step outside an int. Others, such
// as "0x10", " 5" and "+3", are forms a lenient number parser would accept.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    ::testing::Values(
        BadRun{"negative_frames", {"--frames", "-1"}, "--frames: expected a count", 2},
        BadRun{"frames_beyond_range", {"--frames", "99999999999999999999"}, "--frames", 2},
        BadRun{"hex_frames", {"--frames", "0x10"}, "\"0x10\"", 2},
        BadRun{"spaced_frames", {"--frames", " 5"}, "\" 5\"", 2},
        BadRun{"empty_scene", {"--scene", ""}, "--scene: expected a value, got an empty one", 2},
        BadRun{"empty_dump_file", {"--dump-state", ""}, "--dump-state: expected a value", 2},
        BadRun{"flag_with_a_value", {"--bot=yes"}, "--bot: a flag takes no value", 2},
        BadRun{"negative_seed", {"--seed", "-1"}, "--seed: expected a whole number", 2},
        BadRun{"seed_beyond_range", {"--seed", "18446744073709551616"}, "--seed", 2},
        BadRun{"level_beyond_an_int", {"--level", "2147483648"}, "--level", 2},
        BadRun{"signed_level", {"--level", "+3"}, "--level", 2},
        BadRun{"weapon_beyond_an_int", {"--weapon", "-2147483649"}, "--weapon", 2},
        BadRun{"not_a_step", {"--fixed-dt", "nan"}, "--fixed-dt", 2},
        BadRun{"tiny_size", {"--size", "10x10"}, "--size", 2},
        BadRun{"unknown_quality", {"--quality", "ultra"}, "--quality: expected low, medium or high, got \"ultra\"", 2},
        BadRun{"quality_in_capitals", {"--quality", "High"}, "--quality: expected low, medium or high", 2},
        BadRun{"unknown_flag", {"--frams", "3"}, "--frams", 2},
        BadRun{"flag_given_twice", {"--frames", "3", "--frames", "4"}, "--frames: given more than once", 2},
        BadRun{"script_is_a_folder", {"--script", "@."}, "is a folder, not a file", 2},
        BadRun{"script_missing", {"--script", "@nothing.json"}, "no such file", 2},
        BadRun{"script_number_beyond_a_double", {"--script", "@huge.json"},
               "/actions/0/frame: number out of range (1e309)", 2},
        BadRun{"script_argument_beyond_an_int", {"--script", "@wide_arg.json"},
               "action 0: send: \"arg\": whole number out of range", 2},
        BadRun{"script_argument_beyond_a_float", {"--script", "@wide_float.json"},
               "action 0: send: \"arg\": number out of a float's range", 2},
        BadRun{"script_finger_beyond_an_int", {"--script", "@wide_finger.json"}, "\"finger\"", 2},
        BadRun{"script_nested_20000_deep", {"--script", "@deep.json"}, "nested deeper than 256", 2},
        BadRun{"scene_number_beyond_a_double", {"--content-dir", "@content", "--scene", "huge"},
               "number out of range (1e309)", 1}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.what); });

// Without --seed a player's game draws afresh each run and logs the seed;
// with the logged seed the run is the same again.
TEST(FreshSeed, EachRunDrawsItsOwnAndLogsIt) {
  // Both runs share one data folder, so the second must draw a new seed even though the first has
  // already used the same store.
  ScratchDir dir;
  std::set<std::string> seeds;
  // The \1 requires the seed in the advice to be the same number as the one logged before it.
  const std::regex seed_line(R"(seed (\d+) \(play this run again with --seed \1\))");
  for (int run = 0; run < 2; ++run) {
    Command c;
    c.program = BRACK_BINARY;
    c.args = {"--headless", "--scene", "demo", "--frames", "2", "--verbose", "--data-dir",
              (dir / "data").string()};
    // The null and dummy audio drivers let the game run on a machine without a sound device.
    c.env = {{"ALSOFT_DRIVERS", "null"}, {"SDL_AUDIODRIVER", "dummy"}};
    c.time_limit = std::chrono::seconds(60);
    Finished f = run_command(c, dir.path());
    ASSERT_EQ(f.exit_code, 0) << f.describe();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(f.output, m, seed_line)) << f.output;
    // The match points into this run's output, which is gone after the loop turn, so the set keeps
    // its own copy of the text.
    seeds.insert(m[1]);
  }
  // A set drops duplicates, so two entries mean the two runs drew different seeds.
  EXPECT_EQ(seeds.size(), 2u);
}

}  // namespace
}  // namespace brack::test
