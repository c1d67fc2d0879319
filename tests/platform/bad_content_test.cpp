// Content that cannot be read: every file kind, each fault one line naming
// file, JSON path and problem, and nothing thrown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/anim/anim_content.h"
#include "platform/anim/animator.h"
#include "platform/assets/model_instance.h"
#include "platform/physics/physics.h"
#include "platform/physics/ragdoll.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/assets/content_library.h"
#include "platform/assets/model.h"
#include "platform/core/json_text.h"
#include "platform/test_world.h"
#include "platform/ui/text_shaper.h"

namespace brack::test {
namespace {

// A registered component that gives the JSON below two kinds of template reference to get wrong.
// The prefab is followed while its holder loads, which is how the circle cases arise; the other
// only has its file looked for.
class BadInputHolder : public Behaviour {
  BRACK_BEHAVIOUR(BadInputHolder)
 public:
  // The names given here are the keys in the JSON and the last step of the path an error names, as
  // in /objects/0/components/0/later. Renaming one means changing the table's content and its
  // expected paths too.
  static void reflect(TypeBuilder<BadInputHolder>& t) {
    t.field("prefab", &BadInputHolder::prefab).field("later", &BadInputHolder::later);
  }
  TemplateRef prefab;
  DeferredTemplateRef later;  // read when used: only its file is checked
};
BRACK_REGISTER(BadInputHolder)

std::string nested(int depth) {
  // Builds a chain of single children. The first loop leaves every object open, the second closes
  // each with its array, and the last brace closes the top. For depth 2 this gives top, holding n,
  // holding n: depth + 1 objects in all.
  std::string s = R"({"name": "top")";
  for (int i = 0; i < depth; ++i) s += R"(, "children": [{"name": "n")";
  for (int i = 0; i < depth; ++i) s += "}]";
  return s + "}";
}

// Picks the loader in load(). Templates and levels go through the same one and differ only in
// their folder.
enum class Kind { scene, templ, level, model, animator };

// One row of the table. The three expectations are searched for as substrings, so `where` may be
// just the start of a longer path. `what` becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct BadFile {
  const char* what;
  Kind kind;
  std::string relative;  // file written under the content folder
  std::string text;
  const char* where;    // JSON path the line names
  const char* problem;  // words it holds
};

// Serves the table through TEST_P and the single cases further down through TEST_F. Those have no
// parameter, so nothing in the fixture itself may call GetParam().
class BadContentFiles : public WorldTest, public ::testing::WithParamInterface<BadFile> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Process id, seed and test name keep test processes that run side by side out of each other's
    // folders. A table test's name contains a slash, as in
    // OneLineNamingFilePathAndProblem/not_json, so the root is then a folder within a folder and
    // needs create_directories to make both.
    root = std::filesystem::temp_directory_path() /
           ("brack_bad_" + std::to_string(::getpid()) + "_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    // write() makes no folders, and an ofstream cannot open a file in a folder that does not
    // exist, so the ones the table uses are made up front. A test that needs another, such as
    // sounds, makes it itself.
    for (const char* d : {"scenes", "templates", "levels", "models", "animators"})
      std::filesystem::create_directories(root / d);
    // The animation cache lives outside the fixture. It is emptied before and after each test so
    // that no graph read from one temporary folder can turn up in another test.
    clear_animation_content_cache();
  }
  void TearDown() override {
    clear_animation_content_cache();
    std::filesystem::remove_all(root);
  }
  std::string root_name() { return root.string(); }
  void write(const std::string& relative, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read straight away.
    std::ofstream(root / relative) << text;
  }
  // Loads the file the way the game does; the error line, or "" when it loaded.
  std::string load(Kind kind, const std::string& relative) {
    // Each load gets a new library, so nothing an earlier load kept in it can hide a fault. What
    // is loaded is only tested for being there, then dropped.
    ContentLibrary content(root);
    std::string error;
    // Loaders take names without the extension: templates/t.json becomes templates/t.
    std::string stem = std::filesystem::path(relative).replace_extension().string();
    switch (kind) {
      case Kind::scene:
        // Scenes are asked for by bare name, so scenes/s is cut down to s. The other loaders take
        // the path under the content folder.
        if (content.scene(std::filesystem::path(stem).filename().string(), error)) return "";
        break;
      case Kind::templ:
      case Kind::level:
        if (content.load_template(stem, error)) return "";
        break;
      case Kind::model:
        if (load_model(content, stem, error)) return "";
        break;
      case Kind::animator:
        if (load_animator_graph(&content, stem, error)) return "";
        break;
    }
    // A refusal that gives no reason must not look like the "" of a successful load, so it gets a
    // text of its own, which then fails the checks for file and path.
    return error.empty() ? "(no error line)" : error;
  }
  std::filesystem::path root;
};

TEST_P(BadContentFiles, OneLineNamingFilePathAndProblem) {
  const BadFile& c = GetParam();
  write(c.relative, c.text);
  const std::string error = load(c.kind, c.relative);
  // The colon and space belong to the check: the file has to head the message, not merely be
  // mentioned somewhere in it.
  EXPECT_NE(error.find(c.relative + ": "), std::string::npos) << error;
  EXPECT_NE(error.find(c.where), std::string::npos) << error;
  EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // The bound keeps a message from quoting the content back. The rows nested 20000 deep are over
  // half a megabyte of text.
  EXPECT_LT(error.size(), 600u) << error;
}

// The numbers overflow different things. 1e309 is beyond a double (about 1.8e308), while 1e300 and
// 1e39 fit a double but not a float (about 3.4e38). 18446744073709551611 fits 64 unsigned bits but
// not an int, and cut to 32 bits it would read as -5. Layer 4294967297 is 2^32 + 1, which cut to
// 32 bits is 1, so a range check made after the conversion would let it through.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContentFiles,
    ::testing::Values(
        BadFile{"scene_number_too_big", Kind::scene, "scenes/s.json",
                R"({"objects": [{"transform": {"position": [0, 1e309, 0]}}]})",
                "/objects/0/transform/position/1", "number out of range (1e309)"},
        BadFile{"template_number_too_big", Kind::templ, "templates/t.json",
                R"({"name": "t", "components": [{"type": "Recorder", "speed": -1e309}]})",
                "/components/0/speed", "number out of range"},
        BadFile{"level_number_too_big", Kind::level, "levels/l.json",
                R"({"name": "l", "layer": 1e309})", "/layer", "number out of range"},
        BadFile{"model_number_too_big", Kind::model, "models/m.json",
                R"({"parts": [{"name": "a", "size": [1, 1, 1e400]}]})", "/parts/0/size/2",
                "number out of range"},
        BadFile{"model_root_part_that_rides", Kind::model, "models/r.json",
                R"({"parts": [{"name": "ball", "shape": "sphere", "rides": true}]})", "/parts/0",
                "part \"ball\" rides but has no parent part"},
        BadFile{"animator_number_too_big", Kind::animator, "animators/a.json",
                R"({"states": [{"name": "idle", "speed": 1e309}]})", "/states/0/speed",
                "number out of range"},
        BadFile{"float_field_beyond_a_float", Kind::templ, "templates/f.json",
                R"({"name": "f", "components": [{"type": "Recorder", "speed": 1e300}]})",
                "/components/0/speed", "out of a float's range"},
        BadFile{"vector_beyond_a_float", Kind::scene, "scenes/v.json",
                R"({"objects": [{"components": [{"type": "Recorder", "offset": [0, 0, 1e39]}]}]})",
                "/objects/0/components/0/offset/2", "out of a float's range"},
        BadFile{"int_field_beyond_an_int", Kind::templ, "templates/i.json",
                R"({"name": "i", "components": [{"type": "Recorder", "counter": 18446744073709551611}]})",
                "/components/0/counter", "out of range"},
        BadFile{"deferred_template_with_no_file", Kind::scene, "scenes/d.json",
                R"({"objects": [{"components": [{"type": "BadInputHolder", "later": "templates/none"}]}]})",
                "/objects/0/components/0/later", "no template file for \"templates/none\""},
        BadFile{"deferred_template_not_a_path", Kind::scene, "scenes/e.json",
                R"({"objects": [{"components": [{"type": "BadInputHolder", "later": 5}]}]})",
                "/objects/0/components/0/later", "expected a template path"},
        BadFile{"layer_that_wraps_to_a_small_one", Kind::scene, "scenes/w.json",
                R"({"objects": [{"layer": 4294967297}]})", "/objects/0/layer", "0..31"},
        BadFile{"template_nested_20000_deep", Kind::templ, "templates/deep.json", nested(20000),
                "/children/0/children/0", "nested deeper than 256 levels"},
        BadFile{"scene_nested_20000_deep", Kind::scene, "scenes/deep.json",
                R"({"objects": [)" + nested(20000) + "]}", "/objects/0/children/0",
                "nested deeper than 256 levels"},
        BadFile{"template_that_names_itself", Kind::templ, "templates/self.json",
                R"({"name": "self", "components": [{"type": "BadInputHolder", "prefab": "templates/self"}]})",
                "/components/0/prefab", "refers back to itself (templates/self -> templates/self)"},
        BadFile{"not_json", Kind::model, "models/cut.json", R"({"parts": [)", "/parts/0",
                "not valid JSON at byte"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.what); });

// Two templates that name each other are a circle too, whichever loads first.
TEST_F(BadContentFiles, TemplatesNamingEachOtherAreRefused) {
  write("templates/a.json",
        R"({"name": "a", "components": [{"type": "BadInputHolder", "prefab": "templates/b"}]})");
  write("templates/b.json",
        R"({"name": "b", "components": [{"type": "BadInputHolder", "prefab": "templates/a"}]})");
  // Loading a needs b, and b needs a again while a is still being loaded. The chain in the message
  // starts at the template that was asked for.
  const std::string error = load(Kind::templ, "templates/a.json");
  EXPECT_NE(error.find("templates/a -> templates/b -> templates/a"), std::string::npos) << error;
  // A template used twice by one file is no circle.
  write("templates/leaf.json", R"({"name": "leaf"})");
  // Both children name the same leaf, one after the other. A check that remembered every template
  // it had met, instead of those still being loaded, would refuse this file.
  write("templates/two.json", R"({"name": "two", "children": [
      {"name": "x", "components": [{"type": "BadInputHolder", "prefab": "templates/leaf"}]},
      {"name": "y", "components": [{"type": "BadInputHolder", "prefab": "templates/leaf"}]}]})");
  EXPECT_EQ(load(Kind::templ, "templates/two.json"), "");
}

// Depth right at the bound still loads: the limit refuses only what is absurd.
TEST_F(BadContentFiles, DeepButBoundedContentLoads) {
  // This is 101 objects deep, or 201 levels if the arrays between them count as well, so it stays
  // under 256 either way.
  write("templates/ok.json", nested(100));
  EXPECT_EQ(load(Kind::templ, "templates/ok.json"), "");
}

// A sound cut short plays what can be decoded (libsndfile finds nothing in
// a Vorbis stream cut mid-way) and says, in one line, that it is truncated.
TEST_F(BadContentFiles, ATruncatedSoundSaysSo) {
  const auto shipped = ContentLibrary::default_root() / "sounds" / "explosion.ogg";
  std::ifstream in(shipped, std::ios::binary);
  // The braces matter: with parentheses this line would declare a function instead of reading the
  // file.
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A shipped sound that could not be opened reads as no bytes at all, so the test stops here
  // instead of cutting an empty string in half.
  ASSERT_GT(bytes.size(), 4000u);
  std::filesystem::create_directories(root / "sounds");
  write("sounds/cut.ogg", bytes.substr(0, bytes.size() / 2));
  LogCapture log;
  std::string error;
  auto clip = decode_audio_file(root / "sounds" / "cut.ogg", error);
  // Where the word must appear depends on the outcome: in the log if a clip came back, in the
  // error if none did.
  EXPECT_TRUE(clip ? log.contains("truncated") : error.find("truncated") != std::string::npos) << error;
  EXPECT_LE(log.count("cut.ogg"), 1u);
}

// However many objects show a broken model, it is reported once.
TEST_F(BadContentFiles, ABrokenModelIsReportedOnce) {
  write("models/broken.json", R"({"parts": [{"name": "a", "shape": "blob"}]})");
  // The library is declared before the world that is given its address, so it is destroyed after
  // it.
  ContentLibrary content(root);
  World w({true, &content});
  LogCapture log;
  for (int i = 0; i < 5; ++i) {
    GameObject& o = w.create_object("shown" + std::to_string(i));
    o.set_active(false);  // awake, which builds the model, waits for activation
    o.add_component<ModelInstance>()->model.path = "models/broken";
    o.set_active(true);
  }
  EXPECT_EQ(log.count("models/broken.json"), 1u);
}

// Soldiers of a broken model, animated and thrown into their ragdolls: the
// whole run says one line, the model's file and reason, and nothing about the
// parts the animator and the ragdoll cannot find because of it.
TEST_F(BadContentFiles, ABrokenModelIsTheOnlyLineItsFiguresSay) {
  // 1e999 is too big for a double, so the model is refused as a whole and there is no pelvis for
  // the animator or the ragdoll to find.
  write("models/broken_figure.json", R"({"parts": [{"name": "pelvis", "shape": "box", "size": [1e999, 1, 1]}]})");
  // The animator's own files are copied intact, which leaves the model as the one broken thing and
  // lets set_controller succeed below.
  for (const char* f : {"animators/soldier.json", "animators/soldier.clips.json"})
    std::filesystem::copy_file(ContentLibrary::default_root() / f, root / f);
  ContentLibrary content(root);
  World w({true, &content});
  w.add_service(std::make_unique<Physics>());
  LogCapture log;
  std::vector<Ragdoll*> ragdolls;
  for (int i = 0; i < 5; ++i) {
    GameObject& o = w.create_object("soldier" + std::to_string(i));
    o.set_active(false);
    o.add_component<ModelInstance>()->model.path = "models/broken_figure";
    ASSERT_TRUE(o.add_component<Animator>()->set_controller("animators/soldier"));
    ragdolls.push_back(o.add_component<Ragdoll>());
    o.set_active(true);
  }
  // A second of frames runs the animators on their own; the ten after start() run the ragdolls.
  // Complaints repeated per frame or per figure would show up as extra lines.
  for (int i = 0; i < 60; ++i) w.frame(1.0f / 60.0f);
  for (Ragdoll* r : ragdolls) r->start({}, Vec3(0, 0, 1));
  for (int i = 0; i < 10; ++i) w.frame(1.0f / 60.0f);
  std::string said;
  for (const std::string& line : log.lines()) said += line + "\n";
  // This has to be an ASSERT, as the next line reads the first entry. The joined text shows every
  // line that was said if the count is off.
  ASSERT_EQ(log.lines().size(), 1u) << said;
  EXPECT_NE(log.lines()[0].find("models/broken_figure.json: /parts/0/size"), std::string::npos) << log.lines()[0];
}

// Text that is not well-formed UTF-8 (a sequence cut short at the end, a
// lone continuation byte, an overlong form) shapes without reading past it.
TEST(BadText, MalformedUtf8ShapesSafely) {
  TextShaper shaper("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // A decoder that believes the lead byte would step over the terminating zero: E2 announces three
  // bytes and only two are there, F0 four with two there, D8 two with one there. C0 AF is a slash
  // spelled in two bytes instead of one.
  for (const char* text : {"abc\xE2\x82", "\xF0\x9F", "\x80\x80x", "\xC0\xAF", "ok \xD8"}) {
    const ShapedText shaped = shaper.shape_uncached(text);
    // Two of the strings hold no valid character at all, so bad bytes have to produce a glyph and
    // not just be dropped.
    EXPECT_FALSE(shaped.glyphs.empty()) << text;
  }
}

TEST(JsonNumbers, WholeNumbersAndRealsAreCheckedAgainstWhatTheyGoInto) {
  struct Case {
    const char* text;
    bool int_ok;
    bool float_ok;
  };
  // The integers sit on the edges: the lowest int, one past the highest, and 2^64 - 1. A real
  // counts as whole when it has no fraction, so 3.0 goes into an int and 3.5 does not. A quoted
  // number is text and goes into neither.
  const Case cases[] = {
      {"5", true, true},          {"-2147483648", true, true}, {"2147483648", false, true},
      {"18446744073709551615", false, true}, {"3.0", true, true}, {"3.5", false, true},
      {"1e300", false, false},    {"-1e39", false, false},     {"\"5\"", false, false},
  };
  for (const Case& c : cases) {
    nlohmann::json j;
    std::string error, problem;
    // Every text is valid JSON, and even 1e300 fits a double, so parsing must succeed and any
    // refusal comes from the two conversions.
    ASSERT_TRUE(parse_json_text(c.text, "t.json", j, error)) << error;
    int i = 0;
    float f = 0.0f;
    EXPECT_EQ(json_to_int(j, i, problem), c.int_ok) << c.text;
    EXPECT_EQ(json_to_float(j, f, problem), c.float_ok) << c.text;
  }
}

}  // namespace
}  // namespace brack::test
