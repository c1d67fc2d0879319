// Frame cost of patrol soldiers in firing mode: navmesh agents, the soldier
// graph's animators, the movement, attack and health behaviours and the
// physics of their hit colliders and bullets, headless, 10, 100 and 1,000
// soldiers working a field of firing positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemies/dest_positions.h"
#include "enemies/enemy_movement1.h"
#include "enemies/position_distributor.h"
#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/world.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"

namespace brack {
namespace {

// A field for `soldiers` patrol soldiers: ground, three firing and three
// wandering positions a soldier, and the soldier template.
struct Field {
  ContentLibrary content{ContentLibrary::default_root()};
  World world{WorldOptions{true, &content}};
  TemplateRef tmpl;
  int columns = 0;
  float half = 0.0f;

  explicit Field(int soldiers) {
    world.add_service(std::make_unique<Physics>());
    auto* nav = world.add_service(std::make_unique<Navigation>());
    columns = static_cast<int>(std::ceil(std::sqrt(soldiers * 3.0)));
    half = static_cast<float>(columns) * 3.5f * 0.5f + 10.0f;
    nav->add_geometry({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {-half, 0, -half}, {half, 0, half}, {half, 0, -half}});
    GameObject& wand = world.create_object("Wander");
    wand.set_tag("dest_wand");
    auto* wander = wand.add_component<position_distributor>();
    GameObject& dest = world.create_object("Firing");
    dest.set_tag("dest_pos");
    auto* firing = dest.add_component<dest_positions>();
    // Three positions per soldier, so each always finds a free one.
    for (int i = 0; i < soldiers * 3; ++i) {
      const float x = static_cast<float>(i % columns) * 3.5f - half + 10.0f;
      const float z = static_cast<float>(i / columns) * 3.5f - half + 10.0f;
      GameObject& w = world.create_object("W" + std::to_string(i), &wand);
      w.transform().set_position({x, 0, z});
      wander->wandering_pos.push_back(w.ref());
      GameObject& f = world.create_object("F" + std::to_string(i), &dest);
      f.transform().set_position({x + 1.5f, 0, z + 1.5f});
      firing->dest_pos.push_back(f.ref());
    }
    std::string error;
    tmpl.path = "templates/enemies/soldier_patrol";
    tmpl.tmpl = content.load_template(tmpl.path, error);
  }

  std::vector<enemy_movement1*> spawn(int soldiers) {
    std::vector<enemy_movement1*> moves;
    for (int i = 0; i < soldiers; ++i) {
      const int per_row = std::max(10, columns / 2);
      const Vec3 at{static_cast<float>(i % per_row) * 4.0f - half + 12.0f, 0,
                    static_cast<float>(i / per_row) * 4.0f - half + 12.0f};
      GameObject* s = world.instantiate(tmpl, at, Quat(1, 0, 0, 0));
      moves.push_back(s->get_component<enemy_movement1>());
    }
    return moves;
  }
};

void BM_SoldiersInFiringMode(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  Field field(soldiers);
  World& world = field.world;
  std::vector<enemy_movement1*> moves = field.spawn(soldiers);
  world.frame(1.0f / 60.0f);
  for (auto* m : moves) m->start_firing();
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f);
  for (auto _ : state) world.frame(1.0f / 60.0f);
  state.SetLabel(std::to_string(soldiers) + " soldiers");
}
BENCHMARK(BM_SoldiersInFiringMode)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Spawning soldiers into a field made for 1,000: 100 of them, then 1,000,
// timed in the same run (goal: linear, 1,000 no more than 11 times 100).
void BM_SpawnSoldiers1000Over100(benchmark::State& state) {
  double t100 = 0.0, t1000 = 0.0;
  for (auto _ : state) {
    for (int n : {100, 1000}) {
      state.PauseTiming();
      auto field = std::make_unique<Field>(1000);
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(field->spawn(n));
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      (n == 100 ? t100 : t1000) += s;
      state.PauseTiming();
      field.reset();
      state.ResumeTiming();
    }
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["ms_100"] = t100 * 1e3 / it;
  state.counters["ms_1000"] = t1000 * 1e3 / it;
  state.counters["ratio"] = t1000 / t100;
}
BENCHMARK(BM_SpawnSoldiers1000Over100)->Unit(benchmark::kMillisecond)->Iterations(2);

// Firing mode at 100 and at 1,000 soldiers in the same run (goals: 0.5 ms
// and 5 ms a frame, the ratio 11 or less).
void BM_FiringMode1000Over100(benchmark::State& state) {
  constexpr int kFrames = 30;
  double per_frame[2] = {0.0, 0.0};
  for (auto _ : state) {
    int k = 0;
    for (int n : {100, 1000}) {
      state.PauseTiming();
      auto field = std::make_unique<Field>(n);
      std::vector<enemy_movement1*> moves = field->spawn(n);
      field->world.frame(1.0f / 60.0f);
      for (auto* m : moves) m->start_firing();
      for (int i = 0; i < 120; ++i) field->world.frame(1.0f / 60.0f);
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < kFrames; ++i) field->world.frame(1.0f / 60.0f);
      per_frame[k++] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames;
      state.PauseTiming();
      field.reset();
      state.ResumeTiming();
    }
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["ms_100"] = per_frame[0] * 1e3 / it;
  state.counters["ms_1000"] = per_frame[1] * 1e3 / it;
  state.counters["ratio"] = per_frame[1] / per_frame[0];
}
BENCHMARK(BM_FiringMode1000Over100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace brack
