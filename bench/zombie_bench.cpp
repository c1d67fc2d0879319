// Frame cost of chasing zombies, beside the soldier benchmark: navmesh agents
// re-targeted every frame, the zombie graph's animators, the melee attacker
// and the soldier health it shares, headless, 100 and 500 regular zombies
// after a player who keeps moving round a wide circle, so they chase for
// good and the ones that catch up claw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/assets/content_library.h"
#include "platform/core/world.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "player/player_damage_controller.h"
#include "zombies/zombie_attacking.h"

namespace brack {
namespace {

constexpr float kHalf = 80.0f;
constexpr float kCircle = 30.0f;

void BM_ZombiesChasing(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  ContentLibrary content(ContentLibrary::default_root());
  World world(WorldOptions{true, &content});
  world.add_service(std::make_unique<Physics>());
  auto* nav = world.add_service(std::make_unique<Navigation>());
  AnimationSystem::of(world);
  nav->add_geometry({{-kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, {kHalf, 0, kHalf},
                     {-kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}});
  GameObject& player = world.create_object("Player");
  player.set_tag("Player");
  player.add_component<player_damage_controller>();

  TemplateRef tmpl;
  std::string error;
  tmpl.path = "templates/zombies/zombie_regular";
  tmpl.tmpl = content.load_template(tmpl.path, error);
  if (!tmpl.tmpl) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A square crowd around the circle's centre, two metres apart.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(zombies))));
  for (int i = 0; i < zombies; ++i) {
    const Vec3 at{static_cast<float>(i % side) * 2.0f - side, 0.0f, static_cast<float>(i / side) * 2.0f - side};
    world.instantiate(tmpl, at, Quat(1, 0, 0, 0));
  }
  double t = 0.0;
  auto step = [&] {
    t += 1.0 / 60.0;
    player.transform().set_position(
        Vec3(kCircle * std::cos(0.2 * t), 0.0f, kCircle * std::sin(0.2 * t)));
    world.frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 180; ++i) step();
  for (auto _ : state) step();
  int chasing = 0;
  for (auto* z : world.find_objects_of_type<zombie_attacking>()) chasing += z->is_running ? 1 : 0;
  state.counters["chasing"] = chasing;
  state.SetLabel(std::to_string(zombies) + " zombies");
}
BENCHMARK(BM_ZombiesChasing)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack
