// Ray throughput against a level-sized scene: a terrain mesh and a few
// hundred boxes, with the pose check every ray makes first.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/assets/model_instance.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace brack {
namespace {

// The world owns the physics service; the pointer is only borrowed and is valid as long as the
// world is.
struct Level {
  World world;
  Physics* physics = nullptr;

  explicit Level(int boxes, int dynamic = 0) {
    physics = world.add_service(std::make_unique<Physics>());
    // 200 m of rolling terrain, 64 x 64 samples.
    GameObject& terrain = world.create_object("terrain");
    auto* part = terrain.add_component<MeshPart>();
    part->shape = PartShape::terrain;
    part->size = Vec3(200.0f, 4.0f, 200.0f);
    part->resolution = 64;
    // Fills the heights row by row, 64 x 64 = 4096 samples, which has to agree with the resolution
    // set above.
    for (int r = 0; r < 64; ++r)
      for (int c = 0; c < 64; ++c) part->heights.push_back(std::sin(r * 0.3f) * std::cos(c * 0.2f));
    // Added once the part has its shape and heights, so the collider never meets an empty terrain.
    terrain.add_component<MeshCollider>();
    Random rng;
    // The boxes have a generator of their own, so the rays a benchmark draws cannot change the
    // layout.
    rng.seed(7);
    for (int i = 0; i < boxes; ++i) {
      GameObject& b = world.create_object("box" + std::to_string(i));
      b.transform().set_position(Vec3(rng.range(-90.0f, 90.0f), rng.range(0.0f, 6.0f),
                                      rng.range(-90.0f, 90.0f)));
      b.transform().set_euler_angles(Vec3(0.0f, rng.range(0.0f, 360.0f), 0.0f));
      b.add_component<BoxCollider>()->size =
          Vec3(rng.range(0.5f, 4.0f), rng.range(0.5f, 4.0f), rng.range(0.5f, 4.0f));
      // The first boxes get the bodies: with 300 and 50, box0 to box49 are dynamic. The default of
      // 0 leaves them all without one.
      if (i < dynamic) b.add_component<Rigidbody>()->mass = 10.0f;
    }
    // Done here so that taking in the new colliders is not charged to the first timed ray.
    physics->sync();
  }
};

void BM_RaycastNearest(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  Random rng;
  rng.seed(3);
  RaycastHit hit;
  std::size_t hits = 0;
  for (auto _ : state) {
    // Drawing the ray is part of the timed work. It starts at y = 8 and slopes down, but near the
    // edge it can leave the 200 m terrain, so not every ray need hit.
    const Vec3 origin(rng.range(-80.0f, 80.0f), 8.0f, rng.range(-80.0f, 80.0f));
    const Vec3 dir(rng.range(-1.0f, 1.0f), -0.3f, rng.range(-1.0f, 1.0f));
    hits += level.physics->raycast(origin, dir, 150.0f, hit) ? 1 : 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastNearest)->Arg(300)->Arg(600);

void BM_RaycastAll(benchmark::State& state) {
  Level level(300);
  Random rng;
  rng.seed(3);
  for (auto _ : state) {
    // Level rays at y = 3 pass through the band of box centres, 0 to 6, so one ray can cross
    // several boxes.
    const Vec3 origin(rng.range(-80.0f, 80.0f), 3.0f, rng.range(-80.0f, 80.0f));
    const Vec3 dir(rng.range(-1.0f, 1.0f), 0.0f, rng.range(-1.0f, 1.0f));
    benchmark::DoNotOptimize(level.physics->raycast_all(origin, dir, 150.0f));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAll);

// A ray after something moved pays the pose check over every collider.
void BM_RaycastAfterAMove(benchmark::State& state) {
  Level level(300);
  GameObject* mover = level.world.find_by_path("box0");
  RaycastHit hit;
  float x = 0.0f;
  for (auto _ : state) {
    // The box gets a new position before each ray while the ray itself stays the same.
    x += 0.001f;
    mover->transform().set_position(Vec3(x, 2.0f, 0.0f));
    benchmark::DoNotOptimize(level.physics->raycast(Vec3(0, 8, -50), Vec3(0, -0.1f, 1), 150.0f, hit));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAfterAMove);

// One fixed step with 50 dynamic boxes settling among 300.
void BM_FixedStep(benchmark::State& state) {
  Level level(300, 50);
  // The boxes carry their state from one iteration to the next, so a longer run times more steps
  // of an already settling pile.
  for (auto _ : state) level.physics->on_fixed_step(level.world, 0.02f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStep);

}  // namespace
}  // namespace brack
