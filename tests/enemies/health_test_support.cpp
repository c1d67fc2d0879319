#include "enemies/health_test_support.h"

namespace brack::test {

void health_probe::reflect(TypeBuilder<health_probe>& t) {
  t.message<&health_probe::play_enemy_hit_sound>("play_enemy_hit_sound")
      .message<&health_probe::enemy_dead_sound>("enemy_dead_sound")
      .message<&health_probe::update_soldier_killed>("update_soldier_killed")
      .message<&health_probe::health_changes>("health_changes")
      .message<&health_probe::player_dead>("player_dead")
      .message<&health_probe::player_hit>("player_hit")
      .message<&health_probe::play_player_death>("play_player_death")
      .message<&health_probe::play_golden_shot>("play_golden_shot")
      .message<&health_probe::damage_is>("damage_is")
      .message<&health_probe::golden_shot_stop_navmesh_agent>("golden_shot_stop_navmesh_agent")
      .message<&health_probe::explode>("explode")
      .message<&health_probe::Active>("Active")
      .message<&health_probe::start_killing_player>("start_killing_player")
      .message<&health_probe::hide_gun>("hide_gun");
}
BRACK_REGISTER(health_probe)
BRACK_REGISTER(health_test_carrier)

std::vector<std::string>& health_probe::heard() {
  static std::vector<std::string> lines;
  return lines;
}

void HealthTest::SetUp() {
  WorldTest::SetUp();
  health_probe::heard().clear();
  prefs = PrefStore::open_in_memory();
  content = std::make_unique<ContentLibrary>(BRACK_SOURCE_DIR "/tests/enemies/content");
}

World& HealthTest::make_world(bool with_physics) {
  world = std::make_unique<World>(WorldOptions{true, content.get(), prefs.get()});
  if (with_physics) world->add_service(std::make_unique<Physics>());
  return *world;
}

GameObject& HealthTest::probe(const std::string& name, const std::string& tag) {
  GameObject& o = world->create_object(name);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<health_probe>();
  return o;
}

TemplateRef HealthTest::load(const std::string& path) {
  std::string error;
  TemplateRef ref;
  ref.path = path;
  ref.tmpl = content->load_template(path, error);
  EXPECT_TRUE(ref.tmpl) << error;
  return ref;
}

}  // namespace brack::test
