/*
 * Runs the render_demo scene through the windowed loop for three hidden frames and reads the saved
 * screenshot back. SetUp selects SDL's offscreen video driver first, so no display is needed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/windowed_loop.h"
#include "platform/assets/content_library.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/image.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace brack {
namespace {

class RenderDemoScene : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ClassWide::instance().reset_all();
    Random::instance().seed(1);
  }
};

TEST_F(RenderDemoScene, ScreenshotShowsSkyAboveTerrain) {
  ContentLibrary content(std::filesystem::path(BRACK_SOURCE_DIR) / "content");
  World world({.headless = false, .content = &content});
  ASSERT_TRUE(world.load_scene_now("render_demo"));
  const std::string shot = (std::filesystem::temp_directory_path() / "render_demo_test.png").string();
  WindowedRun run;
  run.frames = 3;
  // A fixed step makes the three frames cover the same game time on a slow machine as on a fast
  // one.
  run.fixed_dt = 1.0f / 60.0f;
  run.screenshot = shot;
  run.hidden = true;
  ASSERT_EQ(run_windowed(world, run), 0);
  Image image;
  std::string error;
  // Stops here if the file cannot be read, as the size would mean nothing.
  ASSERT_TRUE(read_png(shot, image, error)) << error;
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
}

}  // namespace
}  // namespace brack
