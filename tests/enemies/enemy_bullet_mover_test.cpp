// Enemy bullets: damage by level, flight and removal, and the player's
// trigger, which a fast bullet never skips.
#include "enemies/enemy_bullet_mover.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/test_world.h"

namespace brack::test {

// Stands in for the player's health: records every hit.
class BulletTestPlayerHealth : public Behaviour {
  BRACK_BEHAVIOUR(BulletTestPlayerHealth)
 public:
  static void reflect(TypeBuilder<BulletTestPlayerHealth>& t) {
    t.message<&BulletTestPlayerHealth::make_damage>("make_damage");
  }
  void make_damage(float d) { hits.push_back(d); }
  std::vector<float> hits;
};
BRACK_REGISTER(BulletTestPlayerHealth)

namespace {

class EnemyBulletTest : public WorldTest {
 protected:
  // The physics service goes in before any object exists, so the bullets and colliders made by the
  // tests run in a world that has one.
  EnemyBulletTest() : content(ContentLibrary::default_root()), world({true, &content}) {
    world.add_service(std::make_unique<Physics>());
  }
  void SetUp() override {
    WorldTest::SetUp();
    // level_no is static and outlives a test, and several tests here raise it, so each one starts
    // again from level 1.
    GameManager::level_no = 1;
  }

  TemplateRef load(const std::string& path) {
    std::string error;
    TemplateRef t{path, content.load_template(path, error)};
    EXPECT_TRUE(t.tmpl) << error;
    return t;
  }
  // Aims the bullet before its first frame. The returned reference is good only while the bullet
  // lives, so tests that outlast it take an ObjectRef first.
  enemy_bullet_mover& fire(const std::string& tmpl, const Vec3& from, const Vec3& to) {
    GameObject* b = world.instantiate(load(tmpl), from, Quat(1, 0, 0, 0));
    auto* m = b->get_component<enemy_bullet_mover>();
    m->aim_at(to);
    return *m;
  }
  // The player: a thin wall of a collider across the bullet's path.
  BulletTestPlayerHealth& player_at(float z, float thickness = 0.05f) {
    // With the default thickness the trigger spans z - 0.025 to z + 0.025, far less than a bullet
    // covers in one frame.
    GameObject& p = world.create_object("player");
    p.set_tag("Player");
    p.transform().set_position(Vec3(0.0f, 0.0f, z));
    auto* c = p.add_component<BoxCollider>();
    c->size = Vec3(2.0f, 2.0f, thickness);
    c->is_trigger = true;
    return *p.add_component<BulletTestPlayerHealth>();
  }
  // The added 0.5 rounds to the nearest whole frame, so float error cannot drop one: 4.9 s at 60
  // fps is 294 frames.
  void run(float seconds, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) world.frame(dt);
  }

  // Must stay declared before world, which is built with its address and is destroyed first.
  ContentLibrary content;
  World world;
};

TEST_F(EnemyBulletTest, DamageFollowsTheLevel) {
  // The levels sit on both sides of each step: 7 and 8, 9 and 10, 11 and 12. Level 40 shows that
  // damage stops rising at 6.
  const std::vector<std::pair<int, float>> table = {{1, 3},  {7, 3},  {8, 4},  {9, 4},
                                                    {10, 5}, {11, 5}, {12, 6}, {40, 6}};
  for (auto [level, damage] : table) {
    GameManager::level_no = level;
    enemy_bullet_mover& b = fire("templates/enemies/enemy_bullet", Vec3(0), Vec3(0, 0, 50));
    // The target is 50 units off and one frame covers 2.5, so the bullet is still alive when its
    // damage is read.
    world.frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(b.damage, damage) << "level " << level;
    world.destroy(b.game_object());
  }
  GameManager::level_no = 12;
  enemy_bullet_mover& rocket = fire("templates/enemies/enemy_rocket", Vec3(0), Vec3(0, 0, 50));
  // Read before the first frame, so the comparison below shows whether that frame changed it at
  // level 12.
  const float template_damage = rocket.damage;
  world.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(rocket.damage, template_damage) << "rockets keep the template's damage";
}

TEST_F(EnemyBulletTest, FliesToItsTargetAndIsRemovedThere) {
  // At 150 units a second, 15 units take 0.1 s, which is exactly the first two frames of 0.05 s.
  enemy_bullet_mover& b = fire("templates/enemies/enemy_bullet", Vec3(0), Vec3(0, 0, 15));
  ObjectRef ref = b.game_object().ref();
  world.frame(0.05f);
  EXPECT_NEAR(b.transform().position().z, 7.5f, 1e-3f);  // 150 units a second
  EXPECT_GT(glm::dot(b.transform().forward(), Vec3(0, 0, 1)), 0.99f);
  world.frame(0.05f);
  EXPECT_TRUE(ref);  // arrived this frame; removed on the next
  world.frame(0.05f);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyBulletTest, BulletWithoutTargetStaysAndGoesAfterFiveSeconds) {
  // Made without fire(), so aim_at is never called and the bullet has no target.
  GameObject* b =
      world.instantiate(load("templates/enemies/enemy_bullet"), Vec3(1, 2, 3), Quat(1, 0, 0, 0));
  ObjectRef ref = b->ref();
  run(4.9f);
  ASSERT_TRUE(ref);
  EXPECT_EQ(b->transform().position(), Vec3(1, 2, 3));
  run(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyBulletTest, FarTargetNeverReachedStillGoesAfterFiveSeconds) {
  // 5000 units would take over 33 s, so only the time limit can remove this bullet.
  enemy_bullet_mover& b = fire("templates/enemies/enemy_bullet", Vec3(0), Vec3(0, 0, 5000));
  ObjectRef ref = b.game_object().ref();
  run(4.9f);
  ASSERT_TRUE(ref);
  run(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyBulletTest, PassingThroughThePlayerHurtsOnceAndFliesOn) {
  struct Case {
    const char* name;
    float dt;  // a long frame carries the bullet clean across the thin player
    int level;
    const char* tmpl;
    float damage;
  };
  // At 15 fps a bullet moves 10 units a frame, 200 times the player's thickness. The boat bullet
  // does 3 at level 12, where the plain one does 6.
  const std::vector<Case> cases = {
      {"60 fps", 1.0f / 60.0f, 8, "templates/enemies/enemy_bullet", 4.0f},
      {"15 fps", 1.0f / 15.0f, 12, "templates/enemies/enemy_bullet", 6.0f},
      {"boat, level 12", 1.0f / 30.0f, 12, "templates/enemies/enemy_bullet_boat", 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::level_no = c.level;
    BulletTestPlayerHealth& health = player_at(10.0f);
    enemy_bullet_mover& b = fire(c.tmpl, Vec3(0), Vec3(0, 0, 30));
    b.target = Vec3(0, 0, 30);  // a boat bullet has no boat targets here
    ObjectRef ref = b.game_object().ref();
    bool passed = false;
    // The frame limit ends the loop even if the bullet is never removed.
    for (int i = 0; i < 200 && ref; ++i) {
      world.frame(c.dt);
      // The reference is tested again because the frame just run may have removed the bullet.
      if (ref && ref->transform().position().z > 10.0f) passed = true;
    }
    EXPECT_TRUE(passed);
    // This must stop the test on a miss, since the next line reads hits[0].
    ASSERT_EQ(health.hits.size(), 1u);
    EXPECT_FLOAT_EQ(health.hits[0], c.damage);
    EXPECT_FALSE(ref) << "removed at its target, not at the player";
    // The old player has to go, or the next case would have two in the bullet's path.
    world.destroy(health.game_object());
    world.frame(c.dt);
  }
}

TEST_F(EnemyBulletTest, OtherCollidersAreFlownThrough) {
  // The player stands behind the wall, so a hit on it proves that the bullet came through.
  BulletTestPlayerHealth& health = player_at(20.0f);
  GameObject& wall = world.create_object("wall");
  wall.set_tag("wall");
  wall.transform().set_position(Vec3(0, 0, 10));
  wall.add_component<BoxCollider>()->size = Vec3(2, 2, 0.5f);
  enemy_bullet_mover& b = fire("templates/enemies/enemy_bullet", Vec3(0), Vec3(0, 0, 30));
  ObjectRef ref = b.game_object().ref();
  // The 30 units take 0.2 s, so half a second leaves ample time for arrival and removal.
  run(0.5f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(health.hits.size(), 1u);
}

TEST_F(EnemyBulletTest, RocketSplashHurtsOneTimeInFourAtMost) {
  LogCapture quiet;  // the bare rocket template has no explosion to answer
  const LogLevel echo = log().echo_level();
  // Keeps hundreds of expected messages off the console. The level belongs to the shared log, so
  // it is put back at the end.
  log().set_echo_level(LogLevel::error);
  BulletTestPlayerHealth& health = player_at(-50.0f);  // out of the rockets' way
  const int rockets = 400;
  for (int i = 0; i < rockets; ++i) fire("templates/enemies/enemy_rocket", Vec3(0), Vec3(0, 0, 3));
  run(0.2f);
  for (float d : health.hits) EXPECT_FLOAT_EQ(d, 4.0f);
  // One in four of 400 is about 100 hits. The limits of 50 and 150 leave wide room for chance.
  EXPECT_GT(health.hits.size(), rockets / 8u);
  EXPECT_LT(health.hits.size(), rockets * 3u / 8u);
  EXPECT_GE(quiet.count("show_explosion"), static_cast<std::size_t>(rockets));
  log().set_echo_level(echo);
}

}  // namespace
}  // namespace brack::test
