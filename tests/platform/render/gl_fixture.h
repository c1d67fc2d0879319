// Rendering tests draw into an offscreen GL context: no X server needed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/assets/model_instance.h"
#include "platform/core/class_wide.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace brack::test {

// SDL picks its video driver when video starts, so this must run before a window opens. The last
// argument, 1, replaces a value already set in the environment.
inline void use_offscreen_video() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

// Gives each test its own window, world and renderer, built in that order because the renderer's
// init needs the GL context that the window brings. The world owns the renderer and renderer_
// merely points at it. If opening or init fails, the ASSERT ends SetUp and gtest skips the test
// body.
class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    use_offscreen_video();
    // Class-wide fields and the random generator outlive a single test, so both go back to a known
    // state before anything is built.
    ClassWide::instance().reset_all();
    Random::instance().seed(1);
    std::string error;
    ASSERT_TRUE(window_.open({.size = {kWidth, kHeight}, .hidden = true}, error)) << error;
    // The world's screen size equals the window's, so points projected by a camera can be used as
    // pixel positions.
    world_ = std::make_unique<World>(WorldOptions{.headless = false, .screen_size = {kWidth, kHeight}});
    renderer_ = world_->add_service(std::make_unique<Renderer>());
    ASSERT_TRUE(renderer_->init(error)) << error;
  }
  void TearDown() override {
    world_.reset();  // the renderer frees its GL objects while the context lives
    window_.close();
  }

  World& world() { return *world_; }
  // Each call advances the world by one 1/60 s step before reading the picture back, so two draws
  // in a row show two different frames.
  PixelImage draw() {
    world_->frame(1.0f / 60.0f);
    return window_.read_pixels();
  }

  Camera& camera(const std::string& name, Vec3 position, Vec3 euler, int depth = 0) {
    GameObject& o = world_->create_object(name);
    o.transform().set_position(position);
    o.transform().set_euler_angles(euler);
    Camera* c = o.add_component<Camera>();
    c->depth = depth;
    c->clear_flags = CameraClear::solid_color;
    c->background_color = Color(0, 0, 0, 1);
    return *c;
  }
  MeshPart& part(const std::string& name, PartShape shape, Vec3 size, Color color, Vec3 position,
                 int layer = 0) {
    GameObject& o = world_->create_object(name);
    o.set_layer(layer);
    o.transform().set_position(position);
    MeshPart* m = o.add_component<MeshPart>();
    m->shape = shape;
    m->size = size;
    m->color = color;
    return *m;
  }
  Light& sun(Vec3 euler) {
    GameObject& o = world_->create_object("sun");
    o.transform().set_euler_angles(euler);
    Light* l = o.add_component<Light>();
    l->color = Color(1);
    l->intensity = 1.0f;
    return *l;
  }
  RenderSettings& settings() {
    GameObject& o = world_->create_object("settings");
    RenderSettings* s = o.add_component<RenderSettings>();
    s->ambient_light = Color(0.3f, 0.3f, 0.3f, 1);
    return *s;
  }

  Window window_;
  std::unique_ptr<World> world_;
  Renderer* renderer_ = nullptr;
};

// Mean colour of a block of pixels (top-left origin).
inline Color mean(const PixelImage& img, int x0, int y0, int w, int h) {
  Color sum(0.0f);
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) sum += img.pixel(x, y);
  // Colours are summed as floats and divided by the pixel count, 36 for a 6x6 block. The block is
  // not clipped to the image here, and w and h must be above zero.
  return sum / static_cast<float>(w * h);
}

}  // namespace brack::test
