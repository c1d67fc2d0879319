// The vehicle gunner's weapon: range check, bullet and rocket turns, and the
// heavy-fire cue on a rocket gun's first bullet.
#include <gtest/gtest.h>

#include "core/interface_mode.h"
#include "enemies/enemy_bullet_mover.h"
#include "enemies/enemy_weapon_controller.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/test_world.h"

namespace brack::test {

// Stands in for the camera's jingle sounds.
class GunTestCameraSounds : public Behaviour {
  BRACK_BEHAVIOUR(GunTestCameraSounds)
 public:
  static void reflect(TypeBuilder<GunTestCameraSounds>& t) {
    t.message<&GunTestCameraSounds::play_under_heavy_fire>("play_under_heavy_fire");
  }
  void play_under_heavy_fire() { ++heavy_fire; }
  // Counts the cues, so a test can tell one from several.
  int heavy_fire = 0;
};
BRACK_REGISTER(GunTestCameraSounds)

namespace {

class VehicleGunTest : public WorldTest {
 protected:
  VehicleGunTest() : content(ContentLibrary::default_root()), world({true, &content}) {}
  void SetUp() override {
    WorldTest::SetUp();
    // The mode is a global that one test changes, so it is set afresh for each.
    interface_mode::Mode = interface_mode::playing;
    player = &world.create_object("player");
    player->set_tag("Player");
    // The guns are made at the origin, which puts the player 40 units away: inside the default
    // range of 100 that gun() gives, outside the 30 used by the range test.
    player->transform().set_position(Vec3(0, 0, 40));
    GameObject& cam = world.create_object("camera");
    cam.set_tag("MainCamera");
    sounds = cam.add_component<GunTestCameraSounds>();
  }
  TemplateRef load(const std::string& path) {
    std::string error;
    TemplateRef t{path, content.load_template(path, error)};
    EXPECT_TRUE(t.tmpl) << error;
    return t;
  }
  // Builds heli, gun and muzzle as a chain of parents. The templates, muzzle and range are all set
  // before the weapon's first frame.
  enemy_weapon_controller& gun(bool rockets, float min_distance = 100.0f) {
    GameObject& heli = world.create_object("heli");
    GameObject& g = world.create_object("gun", &heli);
    GameObject& muzzle = world.create_object("muzzle", &g);
    auto* w = g.add_component<enemy_weapon_controller>();
    w->bullet_template = load("templates/enemies/enemy_bullet");
    w->rocket_template = load("templates/enemies/enemy_rocket");
    w->bullet_pos = {muzzle.ref()};
    w->has_rocket = rockets;
    w->min_distance = min_distance;
    return *w;
  }
  // Rockets and bullets share one component, so is_rocket alone tells them apart.
  int count(bool rockets) {
    int n = 0;
    for (auto* b : world.find_objects_of_type<enemy_bullet_mover>())
      if (b->is_rocket == rockets) ++n;
    return n;
  }

  ContentLibrary content;
  World world;
  GameObject* player = nullptr;
  GunTestCameraSounds* sounds = nullptr;
};

TEST_F(VehicleGunTest, OpensFireOnlyOnceThePlayerIsInRange) {
  // The range of 30 is short of the player at 40, so half a second passes without fire until the
  // player moves to 20.
  enemy_weapon_controller& w = gun(false, 30.0f);
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  EXPECT_FALSE(w.can_fire);
  player->transform().set_position(Vec3(0, 0, 20));
  for (int i = 0; i < 5; ++i) world.frame(1.0f / 60.0f);
  EXPECT_TRUE(w.can_fire);
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  EXPECT_GT(count(false), 0);
  EXPECT_EQ(sounds->heavy_fire, 0) << "a gun without rockets never plays the cue";
}

TEST_F(VehicleGunTest, RocketGunStartsInEitherModeAndFlipsAfterEachRocket) {
  LogCapture quiet;
  int rocket_starts = 0;
  const int guns = 200;
  for (int i = 0; i < guns; ++i) {
    enemy_weapon_controller& w = gun(true);
    world.frame(1.0f / 60.0f);
    // The first frame has already picked the mode at random, and the fire rate must match it: 3 s
    // between rockets, 0.04 s between bullets.
    if (w.fire_rocket_on) {
      ++rocket_starts;
      EXPECT_FLOAT_EQ(w.fire_rate, 3.0f);
    } else {
      EXPECT_FLOAT_EQ(w.fire_rate, 0.04f);
    }
    // Destroying the root takes the heli and muzzle along with the gun.
    world.destroy(*w.game_object().root());
  }
  // An even choice gives about 100 of 200. The limits work out at 66 and 133, so a fair pick
  // hardly ever fails.
  EXPECT_GT(rocket_starts, guns / 3);
  EXPECT_LT(rocket_starts, guns * 2 / 3);

  enemy_weapon_controller& w = gun(true);
  world.frame(1.0f / 60.0f);
  // Forced only after the first frame, which would otherwise pick a mode over it. The rate is
  // changed with it to keep the two in step.
  w.fire_rocket_on = true;
  w.fire_rate = w.rocket_fire_rate;
  w.start_firing();
  // A time well in the past, so the firing interval cannot hold back the direct call to shoot().
  w.next_fire_time = -10.0f;
  w.shoot();
  EXPECT_EQ(count(true), 1);
  EXPECT_EQ(w.number_of_fire, 0) << "one rocket ends the turn at once";
}

TEST_F(VehicleGunTest, HeavyFireCueOnceOnTheFirstBulletOfARocketGun) {
  enemy_weapon_controller& w = gun(true);
  world.frame(1.0f / 60.0f);
  w.fire_rocket_on = false;
  w.fire_rate = w.simple_fire_rate;
  w.start_firing();
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f);
  // More than one bullet must have left, or a single cue would prove nothing.
  EXPECT_GT(w.bullet_counter, 1);
  EXPECT_EQ(sounds->heavy_fire, 1);
}

TEST_F(VehicleGunTest, HoldsFireOutsidePlay) {
  enemy_weapon_controller& w = gun(false);
  w.start_firing();
  // Paused after start_firing, so the mode is the only thing left to hold the gun.
  interface_mode::Mode = interface_mode::paused;
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60.0f);
  EXPECT_EQ(count(false), 0);
  interface_mode::Mode = interface_mode::playing;
}

}  // namespace
}  // namespace brack::test
