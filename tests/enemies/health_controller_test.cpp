// The older clip-driven soldier: standing and descending, firing in place,
// its damage entry points and its death; and the close-call effect.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/enemy_bullet_mover.h"
#include "enemies/enemy_controller.h"
#include "enemies/enemy_effect_controller.h"
#include "enemies/health_test_support.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_system.h"
#include "platform/physics/rigidbody.h"
#include "player/mouse_look.h"

namespace brack::test {
namespace {

class ClipSoldierTest : public HealthTest {
 protected:
  void SetUp() override {
    HealthTest::SetUp();
    GameManager::level_no = 3;
    make_world();
    AnimationSystem::of(*world);
    GameObject& p = world->create_object("player");
    p.set_tag("Player");
    // The height of 10 makes the player's position distinct, so a shot aimed exactly at it can be
    // recognised.
    p.transform().set_position(Vec3(0, 10, 0));
    // Messages to this probe are recorded under its name, as in "gui:update_soldier_killed".
    probe("gui", "ingamegui");
  }
  enemy_controller& soldier(bool para = false, const std::string& name = "soldier") {
    GameObject& s = world->create_object(name);
    // Everything up to set_active(true) happens while the soldier sleeps, so it wakes with its
    // clips, body, parachute and templates in place.
    s.set_active(false);  // set up as a template would be, before it wakes
    s.set_tag("enemy_soldier");
    s.transform().set_position(Vec3(0, 0, 40));
    auto* a = s.add_component<Animation>();
    a->set_clips("animators/test_controller.clips");
    a->play_automatically = false;
    auto* body = s.add_component<Rigidbody>();
    // Starts kinematic so that a death which lets the body fall shows up as this flag being
    // cleared.
    body->is_kinematic = true;
    body->use_gravity = false;
    GameObject& chute = world->create_object("chute", &s);
    auto* c = s.add_component<enemy_controller>();
    c->is_paratrooper = para;
    c->parachute_obj = chute.ref();
    // Clips are given by position: the first four slots stay empty, then come death, shooting,
    // death by blast and standing.
    c->animations = {"", "", "", "", "death", "shoot", "blast_death", "stand"};
    c->bullet_template = load("templates/test_enemy_bullet");
    c->blood_template = load("templates/test_blood");
    c->air_strike_explosion = load("templates/test_blast");
    s.set_active(true);
    return *c;
  }
  // The real bullets, held still by their template so every shot stays to be counted.
  std::vector<enemy_bullet_mover*> bullets() const {
    return world->find_objects_of_type<enemy_bullet_mover>();
  }
  static constexpr float dt = 1.0f / 60.0f;
};

TEST_F(ClipSoldierTest, StandsThenFiresInPlaceOnTheAlarm) {
  enemy_controller& c = soldier();
  world->frame(dt);
  EXPECT_TRUE(c.is_running);
  EXPECT_EQ(c.current_animation, "stand");
  EXPECT_EQ(c.player_pos, Vec3(0, 10, 0));
  // A full second without the alarm shows that the soldier does not fire unprompted.
  run(1.0f, dt);
  EXPECT_TRUE(bullets().empty());

  world->send(c.game_object(), "start_shooting");
  EXPECT_FALSE(c.is_running);
  // 1.35 s holds five whole clips of 0.25 s with a little to spare, hence at least five shots
  // below.
  run(1.35f, dt);  // the shooting clip lasts 0.25 s: a shot each time it ends
  const auto shots = bullets();
  ASSERT_GE(shots.size(), 5u);
  EXPECT_EQ(c.bullet_count, static_cast<int>(shots.size()));
  // Every fifth shot goes straight at the player; the others scatter round the camera.
  int dead_on = 0;
  for (auto* b : shots) dead_on += b->target == Vec3(0, 10, 0) ? 1 : 0;
  // Integer division gives the number of completed groups of five, so five to nine shots mean one
  // aimed straight at the player.
  EXPECT_EQ(dead_on, c.bullet_count / 5);
  EXPECT_EQ(c.game_object().get_component<Animation>()->is_playing("shoot"), true);
}

TEST_F(ClipSoldierTest, AParatrooperDropsLandsAndOpensFire) {
  enemy_controller& c = soldier(true);
  // Placed at height 0 like the others, but waking as a paratrooper lifts it to 50 before any
  // frame has run.
  EXPECT_NEAR(c.transform().position().y, 50.0f, 1e-4f);
  world->frame(dt);
  // The landing point keeps x and z and lies slightly below the ground, at -0.3.
  EXPECT_EQ(c.target_point, Vec3(0, -0.3f, 40));
  world->send(c.game_object(), "start_shooting");  // in the air it keeps falling
  EXPECT_TRUE(c.is_running);
  run(8.0f, dt);
  EXPECT_NEAR(c.transform().position().y, -0.3f, 0.2f);
  // Landing switches the parachute off, ends the running state and brings in the shooting clip.
  EXPECT_FALSE(c.parachute_obj->active_self());
  EXPECT_FALSE(c.is_running);
  EXPECT_EQ(c.current_animation, "shoot");
  EXPECT_FALSE(bullets().empty());
}

TEST_F(ClipSoldierTest, DamageEntryPointsAndASingleDeath) {
  struct Case {
    const char* message;
    Value arg;
    // Damage is cut to whole points, so 30.9 takes 30 and leaves 70. The plain damage message
    // takes 200 and the air strike 1000. An explosion 10 units from the soldier takes 100, while
    // one 16 units away takes nothing.
    int health_after;  // from 100
    const char* clip;  // clip it dies by, or null when it lives
    bool body_falls;
  } cases[] = {
      {"damage_is", 30.9f, 70, nullptr, false},
      {"damage", None{}, -100, "death", false},
      {"explode", Vec3(0, 0, 50), 0, "blast_death", true},
      {"explode", Vec3(0, 0, 56), 100, nullptr, false},
      {"die_with_air_strike", None{}, -900, "death", false},
  };
  // Carried across the cases because the game's own kill count also runs on from soldier to
  // soldier.
  int kills = 0;
  for (const Case& k : cases) {
    enemy_controller& c = soldier(false, k.message);
    world->frame(dt);
    world->send(c.game_object(), k.message, k.arg);
    EXPECT_EQ(c.health_value, k.health_after) << k.message;
    EXPECT_EQ(c.is_dead, k.clip != nullptr) << k.message;
    if (k.clip) {
      ++kills;
      EXPECT_EQ(c.current_animation, k.clip) << k.message;
      EXPECT_EQ(c.game_object().tag(), "dead_soldier");
      // Later blows change nothing.
      world->send(c.game_object(), "damage");
      EXPECT_EQ(c.health_value, k.health_after) << k.message;
    }
    EXPECT_EQ(GameManager::soldier_killed, kills) << k.message;
    EXPECT_EQ(!c.gameobject_rigid->is_kinematic, k.body_falls) << k.message;
    // Removed with a frame to follow, so the next case starts with one soldier only.
    world->destroy(c.game_object());
    world->frame(dt);
  }
  // Three of the five cases kill, and the second blow to each dead soldier must not report again.
  EXPECT_EQ(heard_count("gui:update_soldier_killed"), static_cast<std::size_t>(kills));
}

TEST_F(ClipSoldierTest, TheCorpseGoesFourSecondsLater) {
  enemy_controller& c = soldier();
  world->frame(dt);
  ObjectRef ref = c.game_object().ref();
  world->send(c.game_object(), "die_with_air_strike");
  // The two runs bracket the limit: the body is there at 3.9 s and gone by 4.1 s.
  run(3.9f, dt);
  EXPECT_TRUE(ref);
  run(0.2f, dt);
  EXPECT_FALSE(ref);
}

TEST_F(ClipSoldierTest, BulletsThroughTheTrigger) {
  enemy_controller& c = soldier();
  GameObject& near = probe("near", "enemy_soldier");
  world->frame(dt);
  GameObject& heavy = probe("heavy");
  // A bullet that carries a Damage value takes that much: 100 - 90 leaves 10.
  heavy.add_component<health_test_carrier>()->Damage = 90.0f;
  Contact hit;
  hit.tag = "Bullet";
  hit.other = heavy.ref();
  c.on_trigger_enter(hit);
  EXPECT_EQ(c.health_value, 10);
  EXPECT_EQ(heard_count("near:explode"), 1u) << "a heavy round shakes the others";
  EXPECT_EQ(heard_count("soldier:explode"), 0u);

  // This one carries no Damage, so the hit takes 50 and 10 becomes -40, which kills.
  GameObject& plain = probe("plain");
  hit.other = plain.ref();
  c.on_trigger_enter(hit);
  EXPECT_EQ(c.health_value, -40);
  EXPECT_TRUE(c.is_dead);
  EXPECT_EQ(heard_count("plain:Active"), 1u);
  EXPECT_EQ(GameManager::soldier_killed, 1);
  // The same hit on a dead soldier adds no kill and sends the bullet no second Active message.
  c.on_trigger_enter(hit);
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_EQ(heard_count("plain:Active"), 1u);
  (void)near;
}

TEST_F(ClipSoldierTest, TheCloseCallSlowsTimeUntilTheFadeIsComplete) {
  GameObject& player = *world->find_with_tag("Player");
  player.add_component<health_probe>();
  auto* look = player.add_component<MouseLook>();
  GameObject& fade = world->create_object("fade");
  // Starts switched off, so the check below shows that the effect turned it on.
  fade.set_active(false);
  // Stands in for the fade's progress, which the test moves by hand through incrementStep.
  auto* progress = fade.add_component<health_test_carrier>();
  GameObject& enemy = probe("enemy");
  enemy.transform().set_position(Vec3(10, 10, 0));
  GameObject& rig = world->create_object("rig", &enemy);
  auto* fx = world->create_object("fx").add_component<enemy_effect_controller>();
  fx->fade_in_object = fade.ref();
  world->frame(dt);

  // The rig is a child of the enemy, yet start_killing_player must arrive at the enemy above it.
  world->send(fx->game_object(), "start_the_effect", rig.ref());
  EXPECT_TRUE(fade.active_self());
  EXPECT_FALSE(look->enabled());
  EXPECT_FLOAT_EQ(world->time().time_scale, 0.2f);
  // The enemy is 10 units along x at the player's own height, so the view must turn to point
  // straight down the x axis.
  EXPECT_NEAR(angle_degrees(player.transform().rotation() * kForward, Vec3(1, 0, 0)), 0.0f, 0.1f);
  // At 0.6 the fade is unfinished, so the enemy must not be told yet. Only 1.0 releases it, and
  // then once.
  progress->incrementStep = 0.6f;
  run(0.2f, dt);
  EXPECT_EQ(heard_count("enemy:start_killing_player"), 0u);
  progress->incrementStep = 1.0f;
  run(0.2f, dt);
  EXPECT_EQ(heard_count("enemy:start_killing_player"), 1u);
  EXPECT_EQ(heard_count("player:hide_gun"), 1u);
}

}  // namespace
}  // namespace brack::test
