/*
 * Sets up the health tests: a world is made first, then probes are placed in it, and their records
 * are read back through one class-wide list.
 */
#include "enemies/health_test_support.h"

namespace brack::test {

void health_probe::reflect(TypeBuilder<health_probe>& t) {
  listen<"play_enemy_hit_sound">(t);
  listen<"enemy_dead_sound">(t);
  listen<"update_soldier_killed">(t);
  listen<"health_changes", int>(t);
  listen<"player_dead">(t);
  listen<"player_hit">(t);
  listen<"play_player_death">(t);
  listen<"play_golden_shot">(t);
  // Goes through the probe's own method, which cuts the float to whole points: 150.9 is noted as
  // 150.
  t.message<&health_probe::damage_is>("damage_is");
  listen<"golden_shot_stop_navmesh_agent">(t);
  listen_quietly<"explode", Vec3>(t);
  listen<"Active">(t);
  listen<"start_killing_player">(t);
  listen<"hide_gun">(t);
}
BRACK_REGISTER(health_probe)
BRACK_REGISTER(health_test_carrier)

HealthTest::HealthTest() : GameWorldTest(BRACK_SOURCE_DIR "/tests/enemies/content") {}

World& HealthTest::make_world(bool with_physics) {
  GameWorldTest::make_world();
  // Must follow the base call, which makes the world this service joins.
  if (with_physics) world->add_service(std::make_unique<Physics>());
  return *world;
}

GameObject& HealthTest::probe(const std::string& name, const std::string& tag) {
  GameObject& o = world->create_object(name);
  // An empty name leaves the new object's tag untouched.
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<health_probe>();
  return o;
}

}  // namespace brack::test
