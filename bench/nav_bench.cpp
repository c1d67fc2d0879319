// Navigation costs: building a level's navmesh, rebuilding the tiles under a
// new tower, the crowd's step with 50 and 500 agents, and the scan a creation
// pass pays to look for new static colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"

namespace brack {
namespace {

// A 100 x 100 level: a ground slab and 60 buildings, walls and crates.
std::vector<std::vector<Vec3>> level_100() {
  std::vector<std::vector<Vec3>> pieces;
  pieces.emplace_back();
  append_box_triangles({0, -0.5f, 0}, {100, 1, 100}, pieces.back());
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-45.0f, 45.0f), size(1.0f, 8.0f), tall(0.5f, 12.0f);
  for (int i = 0; i < 60; ++i) {
    pieces.emplace_back();
    const float h = tall(rng);
    append_box_triangles({pos(rng), h * 0.5f, pos(rng)}, {size(rng), h, size(rng)}, pieces.back());
  }
  return pieces;
}

void BM_NavMeshBuild100x100(benchmark::State& state) {
  const auto pieces = level_100();
  for (auto _ : state) {
    // A new mesh in each iteration makes every build start from nothing, with all pieces to
    // process.
    NavMesh mesh;
    for (std::size_t i = 0; i < pieces.size(); ++i) mesh.set_piece(i + 1, pieces[i]);
    benchmark::DoNotOptimize(mesh.rebuild_dirty());
  }
  // The timed meshes are gone by now, so one more is built outside the timing just to read its
  // counts.
  NavMesh mesh;
  for (std::size_t i = 0; i < pieces.size(); ++i) mesh.set_piece(i + 1, pieces[i]);
  mesh.rebuild_dirty();
  state.counters["tiles"] = mesh.tile_count();
  state.counters["polys"] = mesh.poly_count();
}
BENCHMARK(BM_NavMeshBuild100x100)->Unit(benchmark::kMillisecond);

void BM_TowerRebuild(benchmark::State& state) {
  const auto pieces = level_100();
  NavMesh mesh;
  for (std::size_t i = 0; i < pieces.size(); ++i) mesh.set_piece(i + 1, pieces[i]);
  mesh.rebuild_dirty();
  std::vector<Vec3> tower;
  append_box_triangles({10, 5, 10}, {4, 10, 4}, tower);
  int tiles = 0;
  for (auto _ : state) {
    mesh.set_piece(1000, tower);
    tiles = mesh.rebuild_dirty();
    mesh.remove_piece(1000);
    tiles += mesh.rebuild_dirty();
  }
  state.counters["tiles_per_change"] = tiles / 2.0;
  state.SetLabel("add then remove, one iteration each");
}
BENCHMARK(BM_TowerRebuild)->Unit(benchmark::kMillisecond);

void BM_CrowdStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  Navigation* nav = world.add_service(std::make_unique<Navigation>());
  for (const auto& p : level_100()) nav->add_geometry(p);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-45.0f, 45.0f);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) {
    GameObject& o = world.create_object("agent" + std::to_string(i));
    o.transform().set_position({pos(rng), 0, pos(rng)});
    auto* a = o.add_component<NavMeshAgent>();
    agents.push_back(a);
  }
  world.frame(1.0f / 60.0f);  // every agent on the mesh
  for (NavMeshAgent* a : agents) a->set_destination({pos(rng), 0, pos(rng)});
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 30; ++i) nav->on_navigation(world, dt);  // paths planned
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Called directly instead of through a whole world frame, so the other passes stay out of the
    // figure.
    nav->on_navigation(world, dt);
    if (++frames % 30 == 0) {
      // Keep the crowd walking: arrivals get a new order (a soldier's next
      // position), a share of the frame cost as in play.
      for (NavMeshAgent* a : agents)
        if (a->remaining_distance < 1.0f) a->set_destination({pos(rng), 0, pos(rng)});
    }
  }
  // A snapshot after the last step that shows whether the crowd was really moving; each comparison
  // adds 0 or 1.
  int walking = 0;
  for (NavMeshAgent* a : agents) walking += glm::length(a->velocity) > 0.1f;
  state.counters["agents"] = n;
  state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdStep)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// What a creation pass costs the navigation service when no static geometry
// came with it (a bullet), in a level of 2000 behaviours.
void BM_CreationPassScan(benchmark::State& state) {
  World world;
  Navigation* nav = world.add_service(std::make_unique<Navigation>());
  // Built detached so that the collider has its size and the object its place before attach brings
  // them into the world.
  GameObject& ground = world.make_detached("ground", nullptr);
  ground.add_component<BoxCollider>()->size = {100, 1, 100};
  world.attach({&ground});
  for (int i = 0; i < 200; ++i) {
    GameObject& o = world.make_detached("crate" + std::to_string(i), nullptr);
    o.transform().set_position({static_cast<float>(i % 20) * 4.0f - 40.0f, 0.5f,
                                static_cast<float>(i / 20) * 8.0f - 40.0f});
    o.add_component<BoxCollider>();
    world.attach({&o});
  }
  for (int i = 0; i < 1800; ++i)
    world.create_object("thing" + std::to_string(i))
        .add_component<NavMeshAgent>()
        ->set_enabled(false);
  // Nothing is created between calls, so from the second one on there are no new colliders to
  // find.
  for (auto _ : state) nav->on_creation_pass_complete(world);
  state.counters["behaviours"] = static_cast<double>(world.behaviour_count());
}
BENCHMARK(BM_CreationPassScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack
