/*
 * Builds the worlds that gun tests fire in, with physics, a main camera, probes that journal
 * messages and a gun wired to that camera. make_world() has to come first, because the other
 * helpers create objects in the world and make_gun() reads the camera it sets. A test then aims
 * the camera, runs time with step() and reads the outcome from bullets() or heard_count().
 */
#include "player/gun_fixture.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "player/Gun.h"
#include "player/player_bullet_mover.h"

namespace brack::test {

// The two damage messages go to methods of their own so that number() can shorten the float.
// Events carrying a Vec3 or an ObjectRef use listen_quietly.
void gun_test_probe::reflect(TypeBuilder<gun_test_probe>& t) {
  t.message<&gun_test_probe::damage_is>("damage_is").message<&gun_test_probe::make_damage>("make_damage");
  listen<"change_music", int>(t);
  listen<"set_bullet_active", int>(t);
  listen<"update_rocket_value", int>(t);
  listen<"start_shooting">(t);
  listen<"play_head_shot">(t);
  listen<"golden_shot_stop_navmesh_agent">(t);
  listen<"explode_barrel">(t);
  listen<"explode_barrel_rocket">(t);
  listen_quietly<"rocket_hit", Vec3>(t);
  listen<"rocket_finished">(t);
  listen<"rocket_used">(t);
  listen_quietly<"set_final_target", Vec3>(t);
  listen_quietly<"set_final_gb", ObjectRef>(t);
}
BRACK_REGISTER(gun_test_probe)

static std::string number(float v) {
  // The cast drops the fraction, so 49.9 is journalled as "49"; expected lines must be written
  // that way, not rounded.
  return std::to_string(static_cast<int>(v));
}

void gun_test_probe::damage_is(float v) { note("damage_is " + number(v)); }
void gun_test_probe::make_damage(float v) { note("make_damage " + number(v)); }

GunTest::GunTest() : GameWorldTest(std::string(BRACK_SOURCE_DIR) + "/content") {}

World& GunTest::make_world() {
  GameWorldTest::make_world();
  world->add_service(std::make_unique<Physics>());
  camera = &world->create_object("Camera");
  camera->set_tag("MainCamera");
  camera->set_layer(Gun::kPlayerLayer);
  camera->add_component<Camera>();
  return *world;
}

GameObject& GunTest::probe(const std::string& name, const std::string& tag, GameObject* parent) {
  GameObject& o = world->create_object(name, parent);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<gun_test_probe>();
  return o;
}

GameObject& GunTest::target(const std::string& name, const std::string& tag, const Vec3& position,
                            GameObject* parent) {
  GameObject& o = probe(name, tag, parent);
  o.transform().set_position(position);
  o.add_component<BoxCollider>();
  return o;
}

// The gun is returned inactive, with its object switched off before the components are added.
Gun& GunTest::make_gun(bool semi_auto, bool infinite) {
  GameObject& o = world->create_object("Gun");
  o.set_tag("gun");
  o.set_layer(Gun::kPlayerLayer);
  o.set_active(false);
  for (const char* part : {"body", "bolt", "bolt_handle", "magazine"}) world->create_object(part, &o);
  auto* a = o.add_component<Animation>();
  // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(a->set_clips("animators/rifle.clips"));
  a->play_automatically = false;
  Gun* gun = o.add_component<Gun>();
  gun->gun_with_animator = false;
  gun->SemiAuto = semi_auto;
  gun->InfinityAmmo = infinite;
  gun->player_bullet = load("templates/player/player_bullet");
  gun->NormalCamera = Ref<Camera>(camera->get_component<Camera>());
  return *gun;
}

void GunTest::step(float seconds, float dt) {
  // Runs whole frames, rounding up: 0.05 s at a dt of 0.02 takes three. The small slack stops
  // float error in t from adding an extra frame. dt must be positive, or the loop would not end.
  for (float t = 0.0f; t < seconds - 1e-6f; t += dt) world->frame(dt);
}

void GunTest::aim_at(const Vec3& point) {
  // Uses the camera's present position, so place the camera first and aim again after moving it.
  camera->transform().set_rotation(look_rotation(point - camera->transform().position()));
}

std::vector<player_bullet_mover*> GunTest::bullets() const {
  return world->find_objects_of_type<player_bullet_mover>();
}

std::size_t GunTest::heard_count(const std::string& line) const {
  // Matches whole lines, so "damage_is 4" does not count "damage_is 40".
  return static_cast<std::size_t>(std::count(heard().begin(), heard().end(), line));
}

}  // namespace brack::test
