// Whole levels, headless, with the bot playing them the way a test run does:
// how many simulated seconds a wall-clock second buys (goal: 400 or more, a
// frame 40 us or less), and the cost of loading a level with its navmesh.
// The bot is the same one --bot runs; the seed is fixed, so every iteration
// plays the same game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/engine_setup.h"
#include "app/options.h"
#include "core/game_manager.h"
#include "platform/assets/content_library.h"
#include "platform/core/class_wide.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// CPU seconds of every thread of this process (the world's, the navmesh
// builders', the sound decoder's): on a shared machine wall time also holds
// the time other programs had the cores, CPU time only our own work.
double process_cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
constexpr long long kFrameLimit = 60LL * 60 * 15;  // a bot that never finishes

struct LevelRun {
  ContentLibrary content{ContentLibrary::default_root()};
  std::unique_ptr<World> world;

  void open(int level) {
    // Every run starts from the program's first state, as a fresh process would.
    ClassWide::instance().reset_all();
    random().seed(1);
    WorldOptions wo;
    wo.headless = true;
    wo.content = &content;
    world = std::make_unique<World>(wo);
    world->add_service(std::make_unique<Bot>());
    AppOptions o;
    o.headless = true;
    add_engine_services(*world, o);
    GameManager::level_no = level;
    world->load_scene_now(kLevelScene);
  }
};

void BM_HeadlessLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double sim_seconds = 0.0, play_seconds = 0.0, wall_seconds = 0.0, cpu_seconds = 0.0;
  long long frames = 0;
  for (auto _ : state) {
    LevelRun run;
    run.open(level);
    // The first frame builds the level's environment and starts its navmesh:
    // that is loading, which BM_LevelLoad measures; play is every frame after.
    run.world->frame(kFrame);
    const double sim0 = run.world->time().time;
    const double play0 = run.world->time().unscaled_time;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = process_cpu_seconds();
    long long f = 1;
    for (; f < kFrameLimit && !run.world->quit_requested(); ++f) run.world->frame(kFrame);
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu_seconds += process_cpu_seconds() - c0;
    sim_seconds += run.world->time().time - sim0;
    play_seconds += run.world->time().unscaled_time - play0;
    frames += f - 1;
  }
  // Two clocks: the game's, which the kill-cam's slow motion slows, and the
  // frames' own, the seconds a player sits through; a level played at 400
  // of the second is a frame in 42 µs.
  state.counters["sim_s_per_wall_s"] = sim_seconds / wall_seconds;
  state.counters["play_s_per_wall_s"] = play_seconds / wall_seconds;
  state.counters["us_per_frame"] = wall_seconds * 1e6 / static_cast<double>(frames);
  state.counters["sim_s_per_cpu_s"] = sim_seconds / cpu_seconds;
  state.counters["cpu_us_per_frame"] = cpu_seconds * 1e6 / static_cast<double>(frames);
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_HeadlessLevel)->Arg(1)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the level scene: every object, the soldiers' templates and the
// navmesh tiles of the map (goal: 60 ms or less for every map).
void BM_LevelLoad(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double cpu_seconds = 0.0;
  for (auto _ : state) {
    const double c0 = process_cpu_seconds();
    LevelRun run;
    run.open(level);
    run.world->frame(kFrame);  // the first frame's starts and creation passes
    cpu_seconds += process_cpu_seconds() - c0;
    state.PauseTiming();
    run.world.reset();
    state.ResumeTiming();
  }
  // The wall time (Time) is the goal's; CPU is the loading thread's alone.
  state.counters["process_cpu_ms"] = cpu_seconds * 1e3 / static_cast<double>(state.iterations());
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brack
