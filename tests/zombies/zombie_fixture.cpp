/*
 * Builds the world the zombie tests run in and steps it by fixed frames. SetUp loads the content,
 * makes the world and its services, then adds the player and the sound listener. Tests add
 * zombies, markers or a floor and drive time with frames() or until(). The recorded messages and
 * the level flags are static, so they outlive a world and are reset by hand.
 */
#include "zombies/zombie_fixture.h"

#include "platform/nav/nav_geometry.h"
#include "platform/anim/animation_system.h"
#include "platform/core/world.h"
#include "core/level_state.h"

namespace brack::test {

// Messages arrive by name, so make_damage has to be registered here for a hit to reach the
// player's list.
void zombie_test_player::reflect(TypeBuilder<zombie_test_player>& t) {
  t.message<&zombie_test_player::make_damage>("make_damage");
}
BRACK_REGISTER(zombie_test_player)

BRACK_REGISTER(zombie_test_listener)

ZombieTest::ZombieTest() = default;

void ZombieTest::SetUp() {
  WorldTest::SetUp();
  content = std::make_unique<ContentLibrary>(ContentLibrary::default_root());
  // The world keeps a pointer to the content library, so the library is made first.
  world = std::make_unique<World>(WorldOptions{true, content.get()});
  nav = world->add_service(std::make_unique<Navigation>());
  AnimationSystem::of(*world);
  player = &world->create_object("Player");
  player->set_tag("Player");
  player_hits = player->add_component<zombie_test_player>();
  // The record is shared between tests; without this, counts would include an earlier test's
  // messages.
  MessageRecorder::heard().clear();
  listener("interactive_sound");
}

void ZombieTest::TearDown() {
  world.reset();
  level_state::is_freez = false;
}

GameObject& ZombieTest::spawn(const std::string& path, const Vec3& at) {
  TemplateRef t;
  std::string error;
  t.path = path;
  t.tmpl = content->load_template(path, error);
  EXPECT_TRUE(t.tmpl) << error;
  // Quat takes w first, so this is the identity rotation.
  GameObject* o = world->instantiate(t, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(o);
  return *o;
}

GameObject& ZombieTest::marker(const std::string& name, const Vec3& at, const std::string& tag) {
  GameObject& o = world->create_object(name);
  if (!tag.empty()) o.set_tag(tag);
  o.transform().set_position(at);
  return o;
}

GameObject& ZombieTest::listener(const std::string& tag) {
  // The name is the key heard() looks up, as in "enemy_soldier_listener:die_with_air_strike".
  GameObject& o = world->create_object(tag + "_listener");
  o.set_tag(tag);
  o.add_component<zombie_test_listener>();
  return o;
}

void ZombieTest::add_floor() { nav->add_geometry(floor_tris(-40, -40, 40, 40)); }

void ZombieTest::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(kDt);
}

// Tests the condition before each frame, so one that already holds costs no time; 4 s allows about
// 240 frames.
bool ZombieTest::until(const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
    if (done()) return true;
    world->frame(kDt);
  }
  // One last look, for a condition met by the final frame.
  return done();
}

}  // namespace brack::test
