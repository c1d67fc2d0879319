// Frame cost of patrol soldiers in firing mode: navmesh agents, the soldier
// graph's animators, the movement, attack and health behaviours and the
// physics of their hit colliders and bullets, headless, 10, 100 and 1,000
// soldiers working a field of firing positions (see `Layout` for the two
// ways the positions are laid out).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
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
//
// Two layouts. `kWholeField`: one firing pool and one wander pool tagged for
// the whole field, as a level has them; a soldier draws its next position
// anywhere on the field, and since the field grows with the soldier count a
// path grows with the square root of it, so 1,000 soldiers walk paths about
// three times as long as 100 do. `kLocalPools`: the field is cut into blocks
// of ten soldiers, each block with its own pools of thirty positions inside
// it (20 m square), so a path is as long at 1,000 soldiers as at 100 and the
// soldiers stand as densely; what still grows is what the count itself costs.
enum class Layout { kWholeField = 0, kLocalPools = 1 };

struct Field {
  static constexpr int kGroup = 10;       // soldiers sharing a block's pools
  static constexpr float kBlock = 20.0f;  // a block's side, metres
  ContentLibrary content{ContentLibrary::default_root()};
  World world{WorldOptions{true, &content}};
  TemplateRef tmpl;
  Layout layout;
  int columns = 0;       // whole field: markers a row; local: blocks a row
  float half = 0.0f;
  std::vector<position_distributor*> wanders;  // local: one a block
  std::vector<dest_positions*> firings;

  Field(int soldiers, Layout l) : layout(l) {
    world.add_service(std::make_unique<Physics>());
    auto* nav = world.add_service(std::make_unique<Navigation>());
    if (layout == Layout::kWholeField) {
      columns = static_cast<int>(std::ceil(std::sqrt(soldiers * 3.0)));
      half = static_cast<float>(columns) * 3.5f * 0.5f + 10.0f;
    } else {
      const int blocks = (soldiers + kGroup - 1) / kGroup;
      columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
      half = static_cast<float>(columns) * kBlock * 0.5f + 10.0f;
    }
    nav->add_geometry({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {-half, 0, -half}, {half, 0, half}, {half, 0, -half}});
    if (layout == Layout::kWholeField) {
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
    } else {
      // Untagged pools, handed to each soldier as it spawns.
      const int blocks = (soldiers + kGroup - 1) / kGroup;
      for (int b = 0; b < blocks; ++b) {
        const Vec3 corner = block_corner(b);
        GameObject& wand = world.create_object("Wander" + std::to_string(b));
        auto* wander = wand.add_component<position_distributor>();
        GameObject& dest = world.create_object("Firing" + std::to_string(b));
        auto* firing = dest.add_component<dest_positions>();
        for (int i = 0; i < kGroup * 3; ++i) {  // a 6 x 5 grid, 3 m apart
          const float x = corner.x + 2.0f + static_cast<float>(i % 6) * 3.0f;
          const float z = corner.z + 2.0f + static_cast<float>(i / 6) * 3.0f;
          GameObject& w = world.create_object("W" + std::to_string(b) + "_" + std::to_string(i), &wand);
          w.transform().set_position({x, 0, z});
          wander->wandering_pos.push_back(w.ref());
          GameObject& f = world.create_object("F" + std::to_string(b) + "_" + std::to_string(i), &dest);
          f.transform().set_position({x + 1.5f, 0, z + 1.5f});
          firing->dest_pos.push_back(f.ref());
        }
        wanders.push_back(wander);
        firings.push_back(firing);
      }
    }
    std::string error;
    tmpl.path = "templates/enemies/soldier_patrol";
    tmpl.tmpl = content.load_template(tmpl.path, error);
  }

  Vec3 block_corner(int b) const {
    return {static_cast<float>(b % columns) * kBlock - half + 10.0f, 0,
            static_cast<float>(b / columns) * kBlock - half + 10.0f};
  }

  std::vector<enemy_movement1*> spawn(int soldiers) {
    std::vector<enemy_movement1*> moves;
    for (int i = 0; i < soldiers; ++i) {
      Vec3 at;
      if (layout == Layout::kWholeField) {
        const int per_row = std::max(10, columns / 2);
        at = {static_cast<float>(i % per_row) * 4.0f - half + 12.0f, 0,
              static_cast<float>(i / per_row) * 4.0f - half + 12.0f};
      } else {  // five by two in the soldier's block, 4 m apart
        const int k = i % kGroup;
        at = block_corner(i / kGroup) + Vec3(2.0f + static_cast<float>(k % 5) * 4.0f, 0,
                                             4.0f + static_cast<float>(k / 5) * 8.0f);
      }
      GameObject* s = world.instantiate(tmpl, at, Quat(1, 0, 0, 0));
      auto* m = s->get_component<enemy_movement1>();
      if (layout == Layout::kLocalPools) {
        m->pos_dest = wanders[static_cast<std::size_t>(i / kGroup)];
        m->dest_positions_script = firings[static_cast<std::size_t>(i / kGroup)];
      }
      moves.push_back(m);
    }
    return moves;
  }
};

// CPU time of the calling thread, seconds: on a shared, loaded machine the
// wall time of a few frames says more about the other jobs than about ours.
double thread_cpu_s() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

const char* layout_name(Layout l) { return l == Layout::kWholeField ? "whole field" : "local pools"; }

void BM_SoldiersInFiringMode(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  const auto layout = static_cast<Layout>(state.range(1));
  Field field(soldiers, layout);
  World& world = field.world;
  std::vector<enemy_movement1*> moves = field.spawn(soldiers);
  world.frame(1.0f / 60.0f);
  for (auto* m : moves) m->start_firing();
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f);
  for (auto _ : state) world.frame(1.0f / 60.0f);
  state.SetLabel(std::to_string(soldiers) + " soldiers, " + layout_name(layout));
}
BENCHMARK(BM_SoldiersInFiringMode)
    ->ArgNames({"soldiers", "local"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Spawning soldiers into a field made for 1,000: 100 of them, then 1,000,
// timed in the same run (goal: linear, 1,000 no more than 11 times 100).
void BM_SpawnSoldiers1000Over100(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(0));
  double t100 = 0.0, t1000 = 0.0, c100 = 0.0, c1000 = 0.0;
  for (auto _ : state) {
    for (int n : {100, 1000}) {
      state.PauseTiming();
      auto field = std::make_unique<Field>(1000, layout);
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = thread_cpu_s();
      benchmark::DoNotOptimize(field->spawn(n));
      const double c = thread_cpu_s() - c0;
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      (n == 100 ? t100 : t1000) += s;
      (n == 100 ? c100 : c1000) += c;
      state.PauseTiming();
      field.reset();
      state.ResumeTiming();
    }
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["ms_100"] = t100 * 1e3 / it;
  state.counters["ms_1000"] = t1000 * 1e3 / it;
  state.counters["ratio"] = t1000 / t100;
  state.counters["cpu_ms_100"] = c100 * 1e3 / it;
  state.counters["cpu_ms_1000"] = c1000 * 1e3 / it;
  state.counters["cpu_ratio"] = c1000 / c100;
}
BENCHMARK(BM_SpawnSoldiers1000Over100)
    ->ArgName("local")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Firing mode at 100 and at 1,000 soldiers in the same run (goals: 0.5 ms
// and 5 ms a frame, the ratio 11 or less).
void BM_FiringMode1000Over100(benchmark::State& state) {
  constexpr int kFrames = 120;
  const auto layout = static_cast<Layout>(state.range(0));
  double per_frame[2] = {0.0, 0.0};
  double cpu_frame[2] = {0.0, 0.0};
  for (auto _ : state) {
    int k = 0;
    for (int n : {100, 1000}) {
      state.PauseTiming();
      auto field = std::make_unique<Field>(n, layout);
      std::vector<enemy_movement1*> moves = field->spawn(n);
      field->world.frame(1.0f / 60.0f);
      for (auto* m : moves) m->start_firing();
      for (int i = 0; i < 120; ++i) field->world.frame(1.0f / 60.0f);
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = thread_cpu_s();
      for (int i = 0; i < kFrames; ++i) field->world.frame(1.0f / 60.0f);
      cpu_frame[k] += (thread_cpu_s() - c0) / kFrames;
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
  state.counters["cpu_ms_100"] = cpu_frame[0] * 1e3 / it;
  state.counters["cpu_ms_1000"] = cpu_frame[1] * 1e3 / it;
  state.counters["cpu_ratio"] = cpu_frame[1] / cpu_frame[0];
}
BENCHMARK(BM_FiringMode1000Over100)
    ->ArgName("local")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace brack
