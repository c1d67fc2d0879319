// Frame cost of a fight with enemy vehicles, headless: helicopters lifting
// off and hovering on the flight model with their gunners and door guns
// firing, and humvees driving the navmesh to their lanes' ends and opening
// fire, beside the player they shoot at. 0 vehicles is the bare world (the
// ground, the navmesh and the player); 1 and 4 are that many of each kind.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/interface_mode.h"
#include "enemies/point_list.h"
#include "platform/assets/content_library.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"

namespace brack {

// The player as the enemy bullets find it: it takes their damage and
// nothing more, so the cost measured is the vehicles'.
class bench_player_target : public Behaviour {
  BRACK_BEHAVIOUR(bench_player_target)
 public:
  static void reflect(TypeBuilder<bench_player_target>& t) {
    t.field("damage_taken", &bench_player_target::damage_taken)
        .message<&bench_player_target::make_damage>("make_damage");
  }
  void make_damage(float amount) { damage_taken += amount; }
  float damage_taken = 0.0f;
};
BRACK_REGISTER(bench_player_target)

namespace {

TemplateRef load(ContentLibrary& content, const char* path) {
  TemplateRef t;
  std::string error;
  t.path = path;
  t.tmpl = content.load_template(path, error);
  return t;
}

// Spawn and end points: `count` lanes across the field.
void lanes(World& world, const char* tag, int count, float z) {
  GameObject& holder = world.create_object(tag);
  holder.set_tag(tag);
  auto* list = holder.add_component<point_list>();
  for (int i = 0; i < count; ++i) {
    GameObject& p = world.create_object(std::string(tag) + std::to_string(i), &holder);
    p.transform().set_position({-30.0f + 20.0f * static_cast<float>(i), 0, z});
    list->trasn.push_back(p.ref());
  }
}

void BM_VehiclesInPlay(benchmark::State& state) {
  const int each = static_cast<int>(state.range(0));
  ContentLibrary content(ContentLibrary::default_root());
  World world(WorldOptions{true, &content});
  world.add_service(std::make_unique<Physics>());
  auto* nav = world.add_service(std::make_unique<Navigation>());
  constexpr float kHalf = 60.0f;
  nav->add_geometry({{-kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, {kHalf, 0, kHalf},
                     {-kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}});
  GameObject& ground = world.create_object("Ground");
  ground.transform().set_position({0, -0.5f, 0});
  ground.add_component<BoxCollider>()->size = Vec3(2 * kHalf, 1, 2 * kHalf);
  GameObject& player = world.create_object("Player");
  player.set_tag("Player");
  player.transform().set_position({0, 4, -40});
  auto* body = player.add_component<BoxCollider>();
  body->size = Vec3(1.4f, 2.6f, 1.4f);
  body->is_trigger = true;
  player.add_component<bench_player_target>();
  lanes(world, "humvee_spawn_pos", 4, 50.0f);
  lanes(world, "humvee_end_pos", 4, -15.0f);
  interface_mode::Mode = interface_mode::playing;

  const TemplateRef heli = load(content, "templates/vehicles/enemy_heli");
  const TemplateRef humvee = load(content, "templates/vehicles/humvee");
  for (int i = 0; i < each; ++i) {
    const float x = -30.0f + 20.0f * static_cast<float>(i);
    world.instantiate(heli, {x, 0, 55}, Quat(1, 0, 0, 0));
    if (GameObject* h = world.instantiate(humvee, {x, 0, 50}, Quat(1, 0, 0, 0)))
      world.send(*h, "set_spawn_id", i);
  }
  // Lift-off, the drive in and the first shots.
  for (int i = 0; i < 300; ++i) world.frame(1.0f / 60.0f);
  for (auto _ : state) world.frame(1.0f / 60.0f);
  state.SetLabel(std::to_string(each) + " helicopters, " + std::to_string(each) + " humvees");
  interface_mode::Mode = interface_mode::waiting_for_start;
}
BENCHMARK(BM_VehiclesInPlay)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack
