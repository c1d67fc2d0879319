// Frame time and draw calls of the render demo and of whole levels at
// 1280x720. Run it under xvfb-run for a real X window; without a display it
// draws offscreen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/engine_setup.h"
#include "app/options.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "platform/core/class_wide.h"
#include "platform/core/random.h"
#include "platform/render/render_quality.h"

#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include <fcntl.h>

namespace brack {
namespace {

struct BenchWindow {
  Window window;
  bool ok = false;
  std::string error;
  BenchWindow() {
    Log::instance().set_echo_level(LogLevel::error);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ok = window.open({.size = {1280, 720}, .vsync = false}, error);
  }
  // False, with the benchmark skipped, when no window could be opened.
  bool usable(benchmark::State& state) const {
    if (!ok) state.SkipWithError(error.c_str());
    return ok;
  }
};

// The reference load draws each cube on its own, every frame, shadows
// included: merging and the kept shadow depth would make it a different load.
RendererOptions one_draw_each() {
  RendererOptions o;
  o.batch_static = false;
  o.cache_shadows = false;
  return o;
}

void run_frames(benchmark::State& state, Window& window, World& world, RendererOptions options = {}) {
  Renderer* renderer = world.service<Renderer>();
  if (!renderer) renderer = world.add_service(std::make_unique<Renderer>(options));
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
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  renderer->shutdown();
}

void BM_RenderDemoFrame(benchmark::State& state) {
  BenchWindow bw;
  if (!bw.usable(state)) return;
  ContentLibrary content(std::filesystem::path(BRACK_SOURCE_DIR) / "content");
  World world({.headless = false, .content = &content});
  if (!world.load_scene_now("render_demo")) {
    state.SkipWithError("render_demo did not load");
    return;
  }
  // Variants show where the time goes: 1 without shadows, 2 without clouds,
  // 3 without either.
  const int variant = static_cast<int>(state.range(0));
  if (variant & 1)
    for (Light* l : world.find_objects_of_type<Light>()) l->shadows = false;
  if (variant & 2)
    if (RenderSettings* s = RenderSettings::active(world)) s->skybox.set_float("_Clouds", 0.0f);
  run_frames(state, bw.window, world);
}
BENCHMARK(BM_RenderDemoFrame)->DenseRange(0, 3)->ArgName("variant")->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's reference load: 500 lit cubes, one draw each.
void BM_Render500LitCubes(benchmark::State& state) {
  BenchWindow bw;
  if (!bw.usable(state)) return;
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
    o.transform().set_position({static_cast<float>(i % 25) * 1.6f - 19.0f, 0.0f, static_cast<float>(i / 25) * 1.6f});
    o.add_component<MeshPart>()->color = Color(0.8f, 0.5f, 0.3f, 1.0f);
  }
  run_frames(state, bw.window, world, one_draw_each());
}
BENCHMARK(BM_Render500LitCubes)->Arg(0)->Arg(1)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime();

// --- Whole levels in a window ------------------------------------------------

constexpr float kFrame = 1.0f / 60.0f;

void build_cube_scene(World& world) {
  GameObject& cam = world.create_object("cam");
  cam.transform().set_position({0, 12, -30});
  cam.transform().set_euler_angles({20, 0, 0});
  cam.add_component<Camera>()->clear_flags = CameraClear::solid_color;
  GameObject& sun = world.create_object("sun");
  sun.transform().set_euler_angles({50, 30, 0});
  sun.add_component<Light>();
  for (int i = 0; i < 500; ++i) {
    GameObject& o = world.create_object("cube");
    o.transform().set_position({static_cast<float>(i % 25) * 1.6f - 19.0f, 0.0f, static_cast<float>(i / 25) * 1.6f});
    o.add_component<MeshPart>()->color = Color(0.8f, 0.5f, 0.3f, 1.0f);
  }
}

// Frames per wall second of `frames` frames of a world in the window, each
// frame finished on the GPU; `each` runs after every frame.
template <class Each>
double frames_per_second(Window& window, World& world, Renderer& renderer, int frames, Each each) {
  world.set_screen_size(window.drawable_size());
  const auto t0 = std::chrono::steady_clock::now();
  int done = 0;
  for (; done < frames && !world.quit_requested(); ++done) {
    window.pump_events();
    world.frame(kFrame);
    window.present();
    glFinish();
    each(renderer);
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return done / s;
}

struct WindowedLevel {
  ContentLibrary content{ContentLibrary::default_root()};
  std::unique_ptr<World> world;
  Renderer* renderer = nullptr;

  bool open(int level, int quality, std::string& error, int weapon = 0) {
    ClassWide::instance().reset_all();
    random().seed(7);
    WorldOptions wo;
    wo.headless = false;
    wo.content = &content;
    world = std::make_unique<World>(wo);
    world->add_service(std::make_unique<Bot>());
    AppOptions o;
    add_engine_services(*world, o);
    renderer = world->service<Renderer>();
    if (!renderer->init(error)) return false;
    renderer->set_quality(render_quality_preset(quality));
    if (weapon > 0) world->prefs().set_int(keys::weapon_sel_1, weapon);
    GameManager::level_no = level;
    return world->load_scene_now(kLevelScene);
  }
  ~WindowedLevel() {
    if (renderer) renderer->shutdown();
    if (auto* ui = world ? world->service<UiSystem>() : nullptr) ui->release_gl();
  }
};

// A level with the bot playing it, against the reference load of 500 lit
// cubes with shadows, both measured in this run and interleaved in short
// turns so a change in the machine's load falls on both: the level's frame
// rate over the cubes' (goal 0.7 or more). Arguments: level, quality preset,
// passes: 1 the renderer as it ships, 0 every part drawn alone, the shadow
// map drawn afresh each frame and the whole view drawn under the interface
// (how it drew before merging, the kept shadow depth and the trim to what
// shows), 2 as shipped but for the trim, 3 as shipped but every part drawn by
// a call of its own (no instancing), for the comparisons; and the weapon
// taken in (0 the level's own, 1 the sniper rifle, whose scope covers all but
// a square of the screen).
void BM_WindowedLevelOverCubes(benchmark::State& state) {
  BenchWindow bw;
  if (!bw.usable(state)) return;
  const int level = static_cast<int>(state.range(0));
  const int quality = static_cast<int>(state.range(1));
  const int passes = static_cast<int>(state.range(2));
  const int weapon = static_cast<int>(state.range(3));
  constexpr int kWarm = 120, kTurns = 6, kLevelTurn = 100, kCubeTurn = 40;
  double cubes_fps = 0.0, level_fps = 0.0;
  RenderStats level_stats;
  int max_draws = 0, max_shadow_draws = 0, shadow_renders = 0, shadow_updates = 0, level_frames = 0;
  double shown = 0.0;  // the screen's share the cameras drew in, summed over the frames
  for (auto _ : state) {
    World cubes({.headless = false});
    build_cube_scene(cubes);
    Renderer* cube_renderer = cubes.add_service(std::make_unique<Renderer>(one_draw_each()));
    std::string error;
    if (!cube_renderer->init(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    frames_per_second(bw.window, cubes, *cube_renderer, 10, [](Renderer&) {});
    WindowedLevel run;
    if (!run.open(level, quality, error, weapon)) {
      state.SkipWithError(error.empty() ? "the level did not load" : error.c_str());
      return;
    }
    if (passes == 0) {
      run.renderer->options().batch_static = false;
      run.renderer->options().cache_shadows = false;
    }
    if (passes == 0 || passes == 2) run.renderer->options().trim_to_interface = false;
    if (passes == 0 || passes == 3) run.renderer->options().instancing = false;
    frames_per_second(bw.window, *run.world, *run.renderer, kWarm, [](Renderer&) {});
    double level_s = 0.0, cube_s = 0.0;
    int cube_frames = 0;
    for (int turn = 0; turn < kTurns && !run.world->quit_requested(); ++turn) {
      int n = 0;
      const double fps = frames_per_second(bw.window, *run.world, *run.renderer, kLevelTurn, [&](Renderer& r) {
        ++n;
        max_draws = std::max(max_draws, r.stats().draw_calls);
        max_shadow_draws = std::max(max_shadow_draws, r.stats().shadow_draw_calls);
        shadow_renders += r.stats().shadow_map_renders;
        shadow_updates += r.stats().shadow_updates;
        shown += static_cast<double>(r.stats().shown_pixels) / (1280.0 * 720.0);
      });
      if (n > 0) level_s += n / fps;
      level_frames += n;
      level_stats = run.renderer->stats();
      cube_s += kCubeTurn / frames_per_second(bw.window, cubes, *cube_renderer, kCubeTurn, [](Renderer&) {});
      cube_frames += kCubeTurn;
    }
    level_fps = level_frames / level_s;
    cubes_fps = cube_frames / cube_s;
    cube_renderer->shutdown();
  }
  state.counters["level_fps"] = level_fps;
  state.counters["cubes_fps"] = cubes_fps;
  state.counters["ratio"] = level_fps / cubes_fps;
  state.counters["draw_calls"] = level_stats.draw_calls;  // the last frame's
  state.counters["max_draw_calls"] = max_draws;
  state.counters["max_shadow_draws"] = max_shadow_draws;
  // Of the measured frames: the standing depth drawn afresh, the map changed at all.
  state.counters["shadow_renders"] = shadow_renders;
  state.counters["shadow_updates"] = shadow_updates;
  state.counters["frames"] = level_frames;
  // Under the scope's surround or a whole-screen panel the view is not drawn.
  state.counters["shown_share"] = level_frames > 0 ? shown / level_frames : 0.0;
  state.counters["batches"] = level_stats.batches;
  state.counters["batched_parts"] = level_stats.batched_parts;
  state.counters["instanced_parts"] = level_stats.instanced_parts;  // the last frame's
  state.SetLabel("level " + std::to_string(level) + ", quality " + std::to_string(quality) +
                 (passes == 0   ? ", each part alone"
                  : passes == 2 ? ", not trimmed"
                  : passes == 3 ? ", not instanced"
                                : "") +
                 (weapon ? ", weapon " + std::to_string(weapon) : ""));
}
BENCHMARK(BM_WindowedLevelOverCubes)
    ->ArgsProduct({{1, 6, 8, 10}, {2}, {0, 1, 3}, {0}})
    ->Args({10, 0, 1, 0})
    ->Args({10, 1, 1, 0})
    ->Args({6, 2, 1, 1})
    ->Args({6, 2, 2, 1})
    ->ArgNames({"level", "quality", "passes", "weapon"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Bytes of every live 2D texture of the context (level 0, a third more for
// mipmapped ones), read back from GL: the shadow maps, the sky, the
// interface's atlases and pictures.
std::size_t live_texture_bytes() {
  std::size_t total = 0;
  for (GLuint id = 1; id < 4096; ++id) {
    if (!glIsTexture(id)) continue;
    glBindTexture(GL_TEXTURE_2D, id);
    GLint w = 0, h = 0, format = 0, min_filter = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
    const std::size_t texel = format == GL_R8 || format == GL_RED                  ? 1
                              : format == GL_RG8 || format == GL_DEPTH_COMPONENT16 ? 2
                                                                                    : 4;
    std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * texel;
    if (min_filter != GL_LINEAR && min_filter != GL_NEAREST) bytes += bytes / 3;
    total += bytes;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  return total;
}

// Our own heap in use (the allocator's count) at its highest while a level
// plays in a window, plus the textures the renderer and the interface hold.
void BM_WindowedLevelHeap(benchmark::State& state) {
  BenchWindow bw;
  if (!bw.usable(state)) return;
  const int level = static_cast<int>(state.range(0));
  double heap_mb = 0.0, texture_mb = 0.0;
  for (auto _ : state) {
    std::size_t peak = 0;
    WindowedLevel run;
    std::string error;
    if (!run.open(level, 2, error)) {
      state.SkipWithError(error.empty() ? "the level did not load" : error.c_str());
      return;
    }
    int frame = 0;
    frames_per_second(bw.window, *run.world, *run.renderer, 1200, [&](Renderer&) {
      if (++frame % 30 != 0) return;
      const struct mallinfo2 m = mallinfo2();
      peak = std::max(peak, m.uordblks + m.hblkhd);
    });
    heap_mb = static_cast<double>(peak) / (1024.0 * 1024.0);
    const std::size_t tex = live_texture_bytes();
    texture_mb = static_cast<double>(tex) / (1024.0 * 1024.0);
  }
  state.counters["heap_mb"] = heap_mb;
  state.counters["texture_mb"] = texture_mb;
  state.counters["heap_and_textures_mb"] = heap_mb + texture_mb;
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_WindowedLevelHeap)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The peak resident memory of the game itself playing a level in a window
// (a fresh process: the binary beside this one), software GL driver included
// (goal 150 MB or less).
void BM_WindowedLevelPeakMemory(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("needs an X display (run under xvfb-run)");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  const auto binary = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brackmoor";
  const auto data = std::filesystem::temp_directory_path() / ("brack_mem_bench_" + std::to_string(getpid()));
  double peak_mb = 0.0;
  for (auto _ : state) {
    std::vector<std::string> args{binary.string(), "--data-dir", data.string(), "--size", "1280x720",
                                  "--level", std::to_string(level), "--bot", "--seed", "7",
                                  "--fixed-dt", "0.0166667", "--frames", "1800"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
    env_text.emplace_back("ALSOFT_DRIVERS=null");
    env_text.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      state.SkipWithError(("cannot start " + binary.string()).c_str());
      return;
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game run failed");
      return;
    }
    peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  state.counters["peak_rss_mb"] = peak_mb;
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_WindowedLevelPeakMemory)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace brack

