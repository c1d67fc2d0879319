/*
 * Covers the environment settings from the scene file to the screen. The fixture makes a temporary
 * content folder; parse() feeds scene text to a ContentLibrary rooted there and hands back its
 * error, while the panorama test writes pictures into it and draws them through a real renderer.
 * The material test needs neither files nor a window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/render/gl_fixture.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/render/pixel_image.h"

namespace brack::test {
namespace {

namespace fs = std::filesystem;

class RenderSettingsContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    root_ = fs::temp_directory_path() / ("render_settings_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "pictures");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Wraps a bare list of key and value pairs in a scene with one object and one component, which
  // is why error paths start with /objects/0/components/0. The text is passed in directly;
  // scenes/t.json is the name used in messages. The result is empty on success.
  std::string parse(const std::string& settings_json) {
    ContentLibrary content(root_);
    std::string error;
    const std::string text =
        R"({"objects": [{"name": "Env", "components": [{"type": "RenderSettings", )" + settings_json + "}]}]}";
    content.parse_scene_text(text, "t", "scenes/t.json", error);
    return error;
  }
  fs::path root_;
};

TEST_F(RenderSettingsContent, SkyAndFogReadFromSceneFilesAndBadValuesNameTheirPath) {
  EXPECT_EQ(parse(R"("fog": true, "fog_density": 0.003, "skybox": {"name": "dusk", "top_color": [0.1, 0.1, 0.3],
                     "floats": {"_Rotation": 12.5, "_Exposure": 0.8}})"),
            "");
  struct Case {
    const char* json;
    const char* path;
  };
  for (const Case& c : {Case{R"("skybox": {"floats": {"_Rotation": "fast"}})", "/skybox/floats/_Rotation"},
                        Case{R"("skybox": {"floats": [1, 2]})", "/skybox/floats"},
                        Case{R"("skybox": {"colour": [1, 0, 0]})", "/skybox"},
                        Case{R"("skybox": {"texture": "pictures/none"})", "/skybox/texture"},
                        Case{R"("fog_color": "grey")", "/fog_color"}}) {
    const std::string error = parse(c.json);
    EXPECT_NE(error.find("scenes/t.json"), std::string::npos) << error;
    // This is a substring search, so a longer path passes too: the unknown key "colour" may be
    // reported at /skybox or below it.
    EXPECT_NE(error.find(std::string("/objects/0/components/0") + c.path), std::string::npos)
        << c.json << " -> " << error;
  }
}

TEST(RenderSkyMaterial, FloatPropertiesKeepTheirNames) {
  SkyMaterial m;
  EXPECT_TRUE(m.has_float("_Rotation"));
  m.set_float("_Rotation", 90.0f);
  m.set_float("_Tint", 0.5f);
  EXPECT_FLOAT_EQ(m.get_float("_Rotation"), 90.0f);
  EXPECT_FLOAT_EQ(m.get_float("_Tint"), 0.5f);
  // A name that was never set gives back the caller's default.
  EXPECT_FLOAT_EQ(m.get_float("_Missing", 7.0f), 7.0f);
}

// A panorama: left half red, right half blue. Turning it by 180 degrees swaps
// what the camera sees straight ahead.
TEST_F(RenderSettingsContent, PanoramaSkyIsDrawnAndTurnsWithRotation) {
  PixelImage pano;
  pano.width = 64;
  pano.height = 32;
  pano.rgba.resize(64 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      // Four bytes a pixel, rows from the top: x = 32, y = 0 starts at byte 128 and is the first
      // blue pixel. Green stays at the 0 that resize filled in.
      std::uint8_t* p = &pano.rgba[(y * 64 + x) * 4];
      p[0] = x < 32 ? 255 : 0;
      p[2] = x < 32 ? 0 : 255;
      p[3] = 255;
    }
  std::string error;
  ASSERT_TRUE(write_png((root_ / "pictures" / "pano.png").string(), pano, error)) << error;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // renderer looks for it.
  std::ofstream(root_ / "pictures" / "broken.png") << "not a png";

  use_offscreen_video();
  Window window;
  ASSERT_TRUE(window.open({.size = {64, 64}, .hidden = true}, error)) << error;
  ContentLibrary content(root_);
  // The world keeps a pointer to content, which is declared earlier and therefore outlives it.
  World world({.headless = false, .content = &content, .screen_size = {64, 64}});
  Renderer* renderer = world.add_service(std::make_unique<Renderer>());
  ASSERT_TRUE(renderer->init(error)) << error;
  GameObject& env = world.create_object("env");
  RenderSettings* s = env.add_component<RenderSettings>();
  s->skybox.texture.path = "pictures/pano";
  world.create_object("cam").add_component<Camera>()->field_of_view = 30.0f;

  // Draws a new frame on each call, so a changed setting shows in the next value it returns.
  auto centre = [&] {
    world.frame(0.02f);
    return window.read_pixels().pixel(32, 32);
  };
  // Looking along +z samples the middle column: the seam between the halves.
  // Facing +x is a quarter turn into one half; the rotation turns it round.
  world.find_by_path("cam")->transform().set_euler_angles({0, 90, 0});
  const Color before = centre();
  s->skybox.set_float("_Rotation", 180.0f);
  const Color after = centre();
  // Comparing the size of the change leaves open which half is seen first; red to blue moves both
  // channels by nearly 1.
  EXPECT_GT(std::abs(before.x - after.x), 0.9f) << "red and blue swap";
  EXPECT_GT(std::abs(before.z - after.z), 0.9f);

  // The capture has to be running before the next frame, when the bad picture is first tried.
  LogCapture log;
  s->skybox.texture.path = "pictures/broken";
  s->skybox.horizon_color = Color(0, 1, 0, 1);
  // Without clouds, the centre pixel at the horizon is the plain green set above.
  s->skybox.set_float("_Clouds", 0.0f);
  const Color fallback = centre();
  EXPECT_GT(fallback.y, 0.8f) << "a picture that cannot be read leaves the gradient";
  EXPECT_TRUE(log.contains("broken.png: not a PNG file"));
  // One more frame with the same bad path must not report it again.
  centre();
  EXPECT_EQ(log.count("not a PNG file"), 1u) << "said once, not every frame";
  renderer->shutdown();
}

}  // namespace
}  // namespace brack::test
