// Frame cost of patrol soldiers in firing mode: navmesh agents, the soldier
// graph's animators and the movement behaviour, headless, 10 and 100 soldiers
// working a field of firing positions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "enemies/dest_positions.h"
#include "enemies/enemy_movement1.h"
#include "enemies/position_distributor.h"
#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/world.h"
#include "platform/nav/navigation.h"

namespace brack {
namespace {

void BM_SoldiersInFiringMode(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  ContentLibrary content(ContentLibrary::default_root());
  World world(WorldOptions{true, &content});
  auto* nav = world.add_service(std::make_unique<Navigation>());
  nav->add_geometry({{-60, 0, -60}, {-60, 0, 60}, {60, 0, 60}, {-60, 0, -60}, {60, 0, 60}, {60, 0, -60}});
  GameObject& wand = world.create_object("Wander");
  wand.set_tag("dest_wand");
  auto* wander = wand.add_component<position_distributor>();
  GameObject& dest = world.create_object("Firing");
  dest.set_tag("dest_pos");
  auto* firing = dest.add_component<dest_positions>();
  // Three positions per soldier, so each always finds a free one.
  for (int i = 0; i < soldiers * 3; ++i) {
    const float x = static_cast<float>(i % 30) * 3.5f - 50.0f;
    const float z = static_cast<float>(i / 30) * 3.5f - 50.0f;
    GameObject& w = world.create_object("W" + std::to_string(i), &wand);
    w.transform().set_position({x, 0, z});
    wander->wandering_pos.push_back(w.ref());
    GameObject& f = world.create_object("F" + std::to_string(i), &dest);
    f.transform().set_position({x + 1.5f, 0, z + 1.5f});
    firing->dest_pos.push_back(f.ref());
  }
  TemplateRef tmpl;
  std::string error;
  tmpl.path = "templates/enemies/soldier_patrol";
  tmpl.tmpl = content.load_template(tmpl.path, error);
  std::vector<enemy_movement1*> moves;
  for (int i = 0; i < soldiers; ++i) {
    const Vec3 at{static_cast<float>(i % 10) * 4.0f - 20.0f, 0, static_cast<float>(i / 10) * 4.0f};
    GameObject* s = world.instantiate(tmpl, at, Quat(1, 0, 0, 0));
    moves.push_back(s->get_component<enemy_movement1>());
  }
  world.frame(1.0f / 60.0f);
  for (auto* m : moves) m->start_firing();
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f);
  for (auto _ : state) world.frame(1.0f / 60.0f);
  state.SetLabel(std::to_string(soldiers) + " soldiers");
}
BENCHMARK(BM_SoldiersInFiringMode)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack
