// Frame time and draw calls of the render demo at 1280x720. Run it under
// xvfb-run for a real X window; without a display it draws offscreen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace brack {
namespace {

// Measures how long the renderer takes per frame, for a loaded demo scene and for a grid of 500
// cubes. Each benchmark opens a BenchWindow, fills a World and passes both to run_frames, which
// adds the renderer, warms up, times the loop and reports the counters. The window comes first
// because the renderer needs its GL context. A window, scene or renderer that fails to start skips
// the benchmark with a message.
struct BenchWindow {
  Window window;
  bool ok = false;
  std::string error;
  BenchWindow() {
    const char* display = std::getenv("DISPLAY");
    // SDL picks its video driver when video starts, so this must be set before the window opens.
    // An empty DISPLAY counts as none.
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // With vsync on, present would wait for the screen, and at 60 Hz no frame could measure much
    // under 16.7 ms.
    ok = window.open({.size = {1280, 720}, .vsync = false}, error);
  }
};

void run_frames(benchmark::State& state, Window& window, World& world) {
  Renderer* renderer = world.add_service(std::make_unique<Renderer>());
  std::string error;
  if (!renderer->init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  world.set_screen_size(window.drawable_size());
  for (int i = 0; i < 5; ++i) world.frame(1.0f / 60.0f);  // meshes built, caches warm
  for (auto _ : state) {
    window.pump_events();
    world.frame(1.0f / 60.0f);
    window.present();
    glFinish();  // count the GPU's work, not just the queueing of it
  }
  const RenderStats& st = renderer->stats();
  state.counters["draw_calls"] = st.draw_calls;
  state.counters["shadow_draws"] = st.shadow_draw_calls;
  state.counters["parts"] = st.parts_drawn;
  state.counters["triangles"] = static_cast<double>(st.triangles);
  // A rate counter is divided by the elapsed time, so 300 frames in 2 s show as 150.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Shut down while the caller's window is still open, since freeing GL objects needs a live
  // context; the counters are copied out before this.
  renderer->shutdown();
}

void BM_RenderDemoFrame(benchmark::State& state) {
  Log::instance().set_echo_level(LogLevel::error);
  BenchWindow bw;
  if (!bw.ok) {
    state.SkipWithError(bw.error.c_str());
    return;
  }
  ContentLibrary content(std::filesystem::path(BRACK_SOURCE_DIR) / "content");
  World world({.headless = false, .content = &content});
  if (!world.load_scene_now("render_demo")) {
    state.SkipWithError("render_demo did not load");
    return;
  }
  // Variants show where the time goes: 1 without shadows, 2 without clouds,
  // 3 without either.
  const int variant = static_cast<int>(state.range(0));
  // The variant is read as two bits, so 3 passes both this test and the next.
  if (variant & 1)
    for (Light* l : world.find_objects_of_type<Light>()) l->shadows = false;
  if (variant & 2)
    if (RenderSettings* s = RenderSettings::active(world)) s->skybox.set_float("_Clouds", 0.0f);
  run_frames(state, bw.window, world);
}
BENCHMARK(BM_RenderDemoFrame)->DenseRange(0, 3)->ArgName("variant")->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's reference load: 500 lit cubes, one draw each.
void BM_Render500LitCubes(benchmark::State& state) {
  Log::instance().set_echo_level(LogLevel::error);
  BenchWindow bw;
  if (!bw.ok) {
    state.SkipWithError(bw.error.c_str());
    return;
  }
  World world({.headless = false});
  GameObject& cam = world.create_object("cam");
  cam.transform().set_position({0, 12, -30});
  cam.transform().set_euler_angles({20, 0, 0});
  cam.add_component<Camera>()->clear_flags = CameraClear::solid_color;
  GameObject& sun = world.create_object("sun");
  sun.transform().set_euler_angles({50, 30, 0});
  sun.add_component<Light>()->shadows = state.range(0) != 0;
  for (int i = 0; i < 500; ++i) {
    GameObject& o = world.create_object("cube");
    // Rows of 25, spaced 1.6 apart: cube 137 is column 12 of row 5, at x 0.2 and z 8.
    o.transform().set_position({static_cast<float>(i % 25) * 1.6f - 19.0f, 0.0f, static_cast<float>(i / 25) * 1.6f});
    o.add_component<MeshPart>()->color = Color(0.8f, 0.5f, 0.3f, 1.0f);
  }
  run_frames(state, bw.window, world);
}
BENCHMARK(BM_Render500LitCubes)->Arg(0)->Arg(1)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brack

