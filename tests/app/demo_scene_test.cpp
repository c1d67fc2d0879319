/*
 * Plays three frames of the render demo through the windowed loop in a hidden window, then judges
 * the result from two sides. The loop saves a PNG screenshot, which is read back and checked for
 * size, sky, ground and variety of colour. The world outlives the run, so the renderer's counters
 * and the sky's rotation are read from it afterwards. Every check depends on the run having
 * finished with code 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/windowed_loop.h"
#include "platform/assets/content_library.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/pixel_image.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace brack {
namespace {

class RenderDemoScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this when its video starts, so it has to be set before the loop opens a window;
    // the 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Both are process-wide singletons that outlive a test's world, so they are put in a known
    // state before each one.
    ClassWide::instance().reset_all();
    Random::instance().seed(1);
  }
};

TEST_F(RenderDemoScene, ScreenshotShowsSkyAboveTerrain) {
  LogCapture log;
  ContentLibrary content(std::filesystem::path(BRACK_SOURCE_DIR) / "content");
  World world({.headless = false, .content = &content});
  ASSERT_TRUE(world.load_scene_now("render_demo"));
  const std::string shot = (std::filesystem::temp_directory_path() / "render_demo_test.png").string();
  WindowedRun run;
  run.frames = 3;
  run.fixed_dt = 1.0f / 60.0f;
  run.screenshot = shot;
  run.hidden = true;
  ASSERT_EQ(run_windowed(world, run), 0);
  EXPECT_FALSE(log.contains("GL error"));
  EXPECT_FALSE(log.contains("ModelInstance")) << "every model of the demo loads";
  PixelImage image;
  std::string error;
  ASSERT_TRUE(read_png(shot, image, error)) << error;
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);

  // Mean colour of rows y0 up to but not including y1, taking every second column: 40 rows of 1280
  // pixels give 40 * 1280 / 2 = 25600 samples. Row 0 is the top of the picture.
  auto band = [&](int y0, int y1) {
    Color sum(0.0f);
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < image.width; x += 2) sum += image.pixel(x, y);
    return sum / static_cast<float>((y1 - y0) * image.width / 2);
  };
  const Color top = band(0, 40);
  EXPECT_GT(top.z, 0.5f) << "sky at the top";
  // Brightness alone would let a white or grey sky pass; blue must also lead red clearly.
  EXPECT_GT(top.z, top.x + 0.15f);
  const Color bottom = band(680, 720);
  EXPECT_GT(bottom.y, bottom.z + 0.1f) << "terrain at the bottom";
  EXPECT_GT(bottom.y, bottom.x);

  // Not a blank or flat picture: many distinct colours.
  std::set<int> colours;
  for (int y = 0; y < image.height; y += 3)
    for (int x = 0; x < image.width; x += 3) {
      const Color c = image.pixel(x, y);
      // Packs each channel into five bits, so near-equal shades count as one: (1, 0.5, 0) becomes
      // 31, 15, 0, stored as 31744 + 480 = 32224.
      colours.insert(static_cast<int>(c.x * 31) << 10 | static_cast<int>(c.y * 31) << 5 |
                     static_cast<int>(c.z * 31));
    }
  EXPECT_GT(colours.size(), 150u);

  const Renderer* renderer = world.service<Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_GT(renderer->stats().parts_drawn, 40);
  EXPECT_GT(renderer->stats().shadow_draw_calls, 0);

  // The demo turns the sky by its speed per second of scene time.
  const RenderSettings* settings = RenderSettings::active(world);
  ASSERT_NE(settings, nullptr);
  EXPECT_NEAR(settings->skybox.get_float("_Rotation"), world.time().time * 3.0, 1e-3);
  // Without this, a clock stuck at zero would satisfy the comparison above with 0 equal to 0.
  EXPECT_GT(settings->skybox.get_float("_Rotation"), 0.0f);
}

}  // namespace
}  // namespace brack
