// Animation content files: every problem in a graph or clip file is one line
// naming the file, the JSON path and the problem, and a scene that refers to
// a broken graph does not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/anim/anim_test_util.h"
#include "platform/anim/anim_content.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

// Checks that animation content is either loaded whole or refused with a message of the form file,
// JSON path, problem. The first half parses faulty texts straight from memory: each row pairs a
// text, picked by index from texts(), with the path and wording expected in the error. The second
// half writes files into a temporary content folder and loads them through a ContentLibrary, alone
// or as part of a scene. A final test runs the same loaders over the animator files that ship with
// the game.
struct BadGraph {
  const char* what;
  const char* text;
  const char* where;    // JSON path expected in the message
  const char* problem;  // and a piece of the problem
};

// A fragment, not a whole document: one valid clip named c without the outer braces, so that the
// unknown clip case has a real clip list to search.
const char* kClip = R"("clips": {"c": {"length": 1, "parts": {"arm": {"rotation": [[0, [0, 0, 0]]]}}}})";

// Closes the fragment into an object: brace, clips, comma, the given members, brace. The rest must
// therefore hold at least one member and no braces of its own around them.
std::string with_clip(const std::string& rest) { return std::string("{") + kClip + ", " + rest + "}"; }

class BadGraphTest : public ::testing::TestWithParam<BadGraph> {};

TEST_P(BadGraphTest, FailsWithFileAndJsonPath) {
  const BadGraph& c = GetParam();
  std::string error;
  // The path given here serves to name the file in messages; the text comes from memory and no
  // such file has to exist.
  auto g = parse_animator_graph_text(c.text, "animators/broken.json", error);
  EXPECT_FALSE(g);
  // A result of 0 from rfind with start 0 means that the message begins with the file name.
  EXPECT_EQ(error.rfind("animators/broken.json: ", 0), 0u) << error;
  // The colons on both sides pin the whole path: an error at /states/0/clip does not pass for one
  // at /states/0.
  EXPECT_NE(error.find(std::string(": ") + c.where + ": "), std::string::npos) << error;
  EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  // One problem has to stay on one line, so no line break may slip in from the parser.
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Two valid states for the cases whose fault lies elsewhere; a name such as c or z is then sure to
// be unknown.
const std::string kStates = R"("states": [{"name": "a"}, {"name": "b"}])";
// One bool and one float parameter, so that a condition can use the wrong kind of test for each.
const std::string kParams = R"("parameters": {"on": false, "level": 0.5})";

// Kept alive for the test's parameters.
const std::vector<std::string>& texts() {
  // The table below refers to these by position, so a new text belongs at the end; one put in the
  // middle would shift every later row onto the wrong text. The list is constant and lives until
  // the program ends, which keeps the c_str() pointers held by the rows valid.
  static const std::vector<std::string> t = {
      "[1, 2]",
      R"({"parameters": {}})",
      R"({"states": []})",
      with_clip(R"("states": [{"name": "a", "clip": "nope"}])"),
      R"({"states": [{"name": "a"}, {"name": "a"}]})",
      R"({"states": [{"name": "any"}]})",
      R"({"states": [{"name": "a", "lenght": 2}]})",
      R"({"states": [{"name": "a", "length": 0}]})",
      R"({"states": [{"name": "a", "speed": -1}]})",
      R"({"states": [{"name": "a", "loop": "yes"}]})",
      R"({"parameters": {"x": "on"}, "states": [{"name": "a"}]})",
      "{" + kStates + R"(, "default_state": "c"})",
      "{" + kStates + R"(, "transitions": [{"from": "a", "to": "c", "has_exit_time": true}]})",
      "{" + kStates + R"(, "transitions": [{"from": "z", "to": "b", "has_exit_time": true}]})",
      "{" + kStates + R"(, "transitions": [{"from": "a", "to": "b"}]})",
      "{" + kParams + "," + kStates +
          R"(, "transitions": [{"from": "a", "to": "b", "conditions": [{"param": "off", "equals": true}]}]})",
      "{" + kParams + "," + kStates +
          R"(, "transitions": [{"from": "a", "to": "b", "conditions": [{"param": "level", "equals": true}]}]})",
      "{" + kParams + "," + kStates +
          R"(, "transitions": [{"from": "a", "to": "b", "conditions": [{"param": "on", "above": 1}]}]})",
      "{" + kParams + "," + kStates +
          R"(, "transitions": [{"from": "a", "to": "b", "conditions": [{"param": "level", "above": 1, "below": 2}]}]})",
      "{" + kStates + R"(, "transitions": [{"from": "a", "to": "b", "has_exit_time": true, "duration": -1}]})",
      R"({"clips": {"c": {"loop": true}}, "states": [{"name": "a"}]})",
      R"({"clips": {"c": {"length": 1, "parts": {"arm": {"rotation": [[0, [0, 0, 0]], [2, [1, 0, 0]]]}}}}, "states": [{"name": "a"}]})",
      R"({"clips": {"c": {"length": 1, "parts": {"arm": {"rotation": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}}}}, "states": [{"name": "a"}]})",
      R"({"clips": {"c": {"length": 1, "parts": {"arm": {"position": [[0, [0, 0]]]}}}}, "states": [{"name": "a"}]})",
      R"({"clips": {"c": {"length": 1, "parts": {"arm": {"scale": []}}}}, "states": [{"name": "a"}]})",
      R"({"states": [{"name": "a"}], "spead": 2})",
      R"({"states": [{"name": "a"}], "speed": -0.5})",
  };
  return t;
}

// The paths count from 0. In the clip cases rotation/1/0 is the time of the second key: 2 lies
// past the length of 1, and 0.2 comes after 0.5. In position/0/1 it is the value of the first key,
// which has two numbers instead of three.
INSTANTIATE_TEST_SUITE_P(
    Graphs, BadGraphTest,
    ::testing::Values(
        BadGraph{"not an object", texts()[0].c_str(), "/", "expected an object"},
        BadGraph{"no states", texts()[1].c_str(), "/", "needs \"states\""},
        BadGraph{"empty states", texts()[2].c_str(), "/states", "at least one state"},
        BadGraph{"unknown clip", texts()[3].c_str(), "/states/0/clip", "unknown clip \"nope\""},
        BadGraph{"duplicate state", texts()[4].c_str(), "/states/1/name", "defined twice"},
        BadGraph{"reserved name", texts()[5].c_str(), "/states/0/name", "cannot name a state"},
        BadGraph{"misspelt field", texts()[6].c_str(), "/states/0/lenght", "unknown field"},
        BadGraph{"zero length", texts()[7].c_str(), "/states/0/length", "must be > 0"},
        BadGraph{"negative speed", texts()[8].c_str(), "/states/0/speed", "must not be negative"},
        BadGraph{"loop not a bool", texts()[9].c_str(), "/states/0/loop", "expected a bool"},
        BadGraph{"parameter default", texts()[10].c_str(), "/parameters/x", "bool or a number"},
        BadGraph{"default state", texts()[11].c_str(), "/default_state", "unknown state \"c\""},
        BadGraph{"transition target", texts()[12].c_str(), "/transitions/0/to", "unknown state"},
        BadGraph{"transition source", texts()[13].c_str(), "/transitions/0/from", "unknown state"},
        BadGraph{"nothing to wait for", texts()[14].c_str(), "/transitions/0",
                 "conditions or an exit time"},
        BadGraph{"unknown parameter", texts()[15].c_str(), "/transitions/0/conditions/0/param",
                 "unknown parameter \"off\""},
        BadGraph{"equals on a float", texts()[16].c_str(), "/transitions/0/conditions/0/equals",
                 "float parameter"},
        BadGraph{"above on a bool", texts()[17].c_str(), "/transitions/0/conditions/0/above",
                 "bool parameter"},
        BadGraph{"two tests", texts()[18].c_str(), "/transitions/0/conditions/0", "exactly one"},
        BadGraph{"negative blend", texts()[19].c_str(), "/transitions/0/duration",
                 "must not be negative"},
        BadGraph{"clip without length", texts()[20].c_str(), "/clips/c", "needs a \"length\""},
        BadGraph{"key past the end", texts()[21].c_str(), "/clips/c/parts/arm/rotation/1/0",
                 "outside the clip's length"},
        BadGraph{"keys out of order", texts()[22].c_str(), "/clips/c/parts/arm/rotation/1/0",
                 "must not decrease"},
        BadGraph{"short vector", texts()[23].c_str(), "/clips/c/parts/arm/position/0/1",
                 "expected [x, y, z]"},
        BadGraph{"unknown channel", texts()[24].c_str(), "/clips/c/parts/arm/scale",
                 "unknown field"},
        BadGraph{"misspelt top field", texts()[25].c_str(), "/spead", "unknown field"},
        BadGraph{"negative overall speed", texts()[26].c_str(), "/speed", "must not be negative"}),
    [](const ::testing::TestParamInfo<BadGraph>& info) {
      // Test names may hold only letters, digits and underscores, so "not an object" becomes
      // not_an_object. Two descriptions that differ only in punctuation would collide and must be
      // avoided.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      // The cast above matters because isalnum is undefined for negative char values.
      return n;
    });

// The text stops right after the opening bracket, so the path names element 0, the one the parser
// was about to read. The byte number itself is left open.
TEST(AnimContentSyntax, ASyntaxErrorNamesTheFileAndTheByte) {
  std::string error;
  EXPECT_FALSE(parse_animator_graph_text("{\"states\": [", "animators/cut.json", error));
  EXPECT_EQ(error.rfind("animators/cut.json: /states/0: not valid JSON at byte ", 0), 0u) << error;
}

// A content folder of its own, written fresh for each test.
class AnimContentFiles : public AnimTest {
 protected:
  // Prepares an empty folder with the two subfolders that the tests write into; the base class is
  // set up first.
  void SetUp() override {
    AnimTest::SetUp();
    // Process id and test name together keep test runs that go on side by side out of each other's
    // files.
    root = std::filesystem::temp_directory_path() /
           ("brack_anim_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id and test may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "animators");
    std::filesystem::create_directories(root / "scenes");
    // Several tests use the same kind of relative paths in different folders, so content
    // remembered from an earlier load must not answer for a new file.
    clear_animation_content_cache();
  }
  void TearDown() override {
    // Emptied again at the end, so that nothing loaded from this folder outlives it in the cache.
    clear_animation_content_cache();
    std::filesystem::remove_all(root);
  }
  // Writes below the test's folder. The stream is a temporary that closes at the end of the
  // statement, so the file is complete before the next line loads it. Missing folders are not
  // created, and a failed write is not reported here.
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(root / relative) << text;
  }
  std::filesystem::path root;
};

// The arm turns from 0 to 60 degrees in the first half second and back in the second, so the loop
// joins without a jump.
const char* kGoodClips = R"({"clips": {"swing": {"length": 1, "loop": true,
   "parts": {"arm": {"rotation": [[0, [0, 0, 0]], [0.5, [60, 0, 0]], [1, [0, 0, 0]]]}}}}})";

TEST_F(AnimContentFiles, ASceneLoadsAnAnimatorWithSharedClipsAndStartingValues) {
  write("animators/guard.clips.json", kGoodClips);
  // The clips member is a path here, not an object. With a duration of 0 and one condition, the
  // change to walk needs no blend and no exit time, just alert.
  write("animators/guard.json", R"({"clips": "animators/guard.clips",
      "parameters": {"alert": false, "pace": 0.0},
      "states": [{"name": "idle", "tag": "calm"}, {"name": "walk", "tag": "moving", "clip": "swing"}],
      "transitions": [{"from": "idle", "to": "walk", "duration": 0,
                       "conditions": [{"param": "alert", "equals": true}]}]})");
  // The scene sets pace to 0.25 over the graph's 0.0 and says nothing about alert, so that one
  // must keep its default. The flag uses the same clip file without any graph.
  write("scenes/guarded.json", R"({"objects": [
      {"name": "guard", "children": [{"name": "arm"}],
       "components": [{"type": "Animator", "controller": "animators/guard",
                       "parameters": {"pace": 0.25}, "speed": 2}]},
      {"name": "flag", "children": [{"name": "arm"}],
       "components": [{"type": "Animation", "clips": "animators/guard.clips", "clip": "swing"}]}]})");
  // Declared before the world, which is given its address; it is therefore destroyed after the
  // world.
  ContentLibrary content(root);
  World w({true, &content});
  std::string error;
  // An assertion that stops the test, because the lines below use the loaded objects directly.
  ASSERT_TRUE(w.load_scene_now("guarded"));
  auto* a = w.find_by_path("guard")->get_component<Animator>();
  ASSERT_TRUE(a && a->graph());
  // The value from the scene wins over the graph's default.
  EXPECT_FLOAT_EQ(a->get_float("pace"), 0.25f);
  EXPECT_FALSE(a->get_bool("alert"));
  EXPECT_FLOAT_EQ(a->speed, 2.0f);
  // Only the parameter changes here; the state follows when the world is run.
  a->set_bool("alert", true);
  run(w, 0.125f);
  EXPECT_EQ(a->state_name(), "walk");
  // The flag plays its clip by itself and the guard's clip is the same file.
  auto* flag = w.find_by_path("flag")->get_component<Animation>();
  ASSERT_TRUE(flag);
  EXPECT_TRUE(flag->is_playing("swing"));
  // Compares pointers, not contents: both components must hold one and the same clip set, not two
  // copies.
  EXPECT_EQ(flag->clip_set(), a->graph()->clips.get());
  // The flag's clip has run for 0.125 seconds. On a straight line to 60 at 0.5 that makes about 15
  // degrees, so 10 leaves room but still proves movement.
  EXPECT_GT(pitch_of(*w.find_by_path("flag/arm")), 10.0f);

  // A clone goes on in the state its original was in.
  GameObject* copy = w.instantiate(*w.find_by_path("guard"), {1, 0, 0}, Quat{1, 0, 0, 0});
  ASSERT_TRUE(copy);
  auto* b = copy->get_component<Animator>();
  EXPECT_EQ(b->state_name(), "walk");
  EXPECT_TRUE(b->get_bool("alert"));
  // No time passes between cloning and this check, so the two positions in the state must agree
  // almost exactly.
  EXPECT_NEAR(b->state_normalized_time(), a->state_normalized_time(), 1e-4f);
}

TEST_F(AnimContentFiles, ASceneWithABrokenGraphStopsWithBothFilesAndPaths) {
  // The graph has no clips at all, so the name used by its state cannot be found.
  write("animators/bad.json", R"({"states": [{"name": "idle", "clip": "missing"}]})");
  write("scenes/broken.json", R"({"objects": [
      {"name": "guard", "components": [{"type": "Animator", "controller": "animators/bad"}]}]})");
  ContentLibrary content(root);
  std::string error;
  // The scene is asked for directly, without a world, because the error text is what counts here.
  EXPECT_FALSE(content.scene("broken", error));
  EXPECT_NE(error.find("broken.json: /objects/0/components/0/controller: "), std::string::npos)
      << error;
  // The graph's own message is carried inside the scene's, so the reader sees both the component
  // that refers to the graph and the place of the fault.
  EXPECT_NE(error.find("bad.json: /states/0/clip: unknown clip \"missing\""), std::string::npos)
      << error;
}

TEST_F(AnimContentFiles, MissingAndSelfReferringClipFilesAreErrorsNotCrashes) {
  // Each of the two files names the other as its source of clips. Following the names would go
  // round without end, so the load has to fail at /clips.
  write("animators/loop_a.json", R"({"clips": "animators/loop_b", "states": [{"name": "a"}]})");
  write("animators/loop_b.json", R"({"clips": "animators/loop_a", "states": [{"name": "a"}]})");
  std::string error;
  ContentLibrary content(root);
  EXPECT_FALSE(load_animator_graph(&content, "animators/loop_a", error));
  EXPECT_NE(error.find("/clips"), std::string::npos) << error;
  EXPECT_FALSE(load_animator_graph(&content, "animators/nothing", error));
  EXPECT_NE(error.find("not found"), std::string::npos) << error;
  // A path that climbs out of the content folder must fail as well; only the failure is checked,
  // not its wording.
  EXPECT_FALSE(load_animator_graph(&content, "../outside", error));
}

}  // namespace
}  // namespace brack::test

namespace brack::test {
namespace {

// Every graph and clip file the game ships loads cleanly.
TEST(AnimShippedContent, EveryAnimatorFileLoads) {
  // Uses the game's own content folder instead of a temporary one, so a faulty shipped file fails
  // here before a scene needs it.
  ContentLibrary content(ContentLibrary::default_root());
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(ContentLibrary::default_root() / "animators")) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    // Takes off the five characters of .json, as the loaders expect paths without it:
    // guard.clips.json becomes animators/guard.clips.
    std::string path = "animators/" + name.substr(0, name.size() - 5);
    std::string error;
    // Files with .clips. in the name hold clips without states and would be refused as graphs, so
    // the name decides which loader is used.
    bool clips_only = name.find(".clips.") != std::string::npos;
    bool ok = clips_only ? load_clip_set(&content, path, error) != nullptr
                         : load_animator_graph(&content, path, error) != nullptr;
    // A failed check does not end the loop, so one run lists every broken file with its own
    // message.
    EXPECT_TRUE(ok) << error;
    ++files;
  }
  // Without a lower limit, an empty folder would pass with nothing checked.
  EXPECT_GE(files, 4);
}

}  // namespace
}  // namespace brack::test
