#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "zombies/destroy_after_new.h"
#include "zombies/zombie_attacking.h"
#include "zombies/zombie_fixture.h"
#include "core/level_state.h"

namespace brack::test {
namespace {

zombie_attacking& attacker(GameObject& z) { return *z.get_component<zombie_attacking>(); }

// --- damage per attack cycle ----------------------------------------------------

struct KindCase {
  const char* tmpl;
  int damage;
};

class ZombieDamageTest : public ZombieTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ZombieDamageTest, EachAttackCycleHurtsByTheKind) {
  GameObject& z = spawn(GetParam().tmpl, Vec3(0.0f, 0.0f, 3.0f));
  ASSERT_TRUE(until([&] { return hits().size() >= 3; }, 8.0f));
  for (const auto& h : hits()) EXPECT_FLOAT_EQ(h.amount, static_cast<float>(GetParam().damage));
  // One blow per cycle: the claw and the bite or shove after it.
  EXPECT_GT(hits()[1].time - hits()[0].time, 1.0);
  EXPECT_TRUE(attacker(z).attacking);
  EXPECT_FALSE(attacker(z).is_running);
  EXPECT_GE(heard("interactive_sound_listener", "play_attack_sound"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZombieDamageTest,
                         ::testing::Values(KindCase{"templates/zombies/zombie_regular", 5},
                                           KindCase{"templates/zombies/zombie_strong", 10},
                                           KindCase{"templates/zombies/zombie_fat", 20}));

TEST_F(ZombieTest, AcidZombieSplashesThenClawsOncePerAcidLifetime) {
  GameObject& z = spawn("templates/zombies/zombie_acid_strong", Vec3(0.0f, 0.0f, 5.0f));
  ASSERT_TRUE(until([&] { return hits().size() >= 4; }, 12.0f));
  // Acid first, then the strong zombie's blow, in the same frame.
  EXPECT_FLOAT_EQ(hits()[0].amount, 10.0f);
  EXPECT_FLOAT_EQ(hits()[1].amount, 10.0f);
  EXPECT_DOUBLE_EQ(hits()[0].time, hits()[1].time);
  // The next pair waits for the first acid to go.
  EXPECT_GE(hits()[2].time - hits()[0].time, 1.6 - 1e-6);
  EXPECT_FLOAT_EQ(attacker(z).distance_to_attack, 6.0f);
}

TEST_F(ZombieTest, AcidHeldWhileTheLastSplashLies) {
  GameObject& z = spawn("templates/zombies/zombie_acid_strong", Vec3(0.0f, 0.0f, 5.0f));
  ASSERT_TRUE(until([&] { return hits().size() >= 2; }, 6.0f));
  auto splashes = [&] { return world->find_objects_of_type<destroy_after_new>().size(); };
  EXPECT_EQ(splashes(), 1u);
  EXPECT_FALSE(attacker(z).can_throw_acid);
  // Across the splash's whole life no further blow lands.
  const std::size_t before = hits().size();
  while (splashes() > 0) frames(1);
  EXPECT_EQ(hits().size(), before);
  EXPECT_TRUE(attacker(z).can_throw_acid);
}

// --- when the chase ends ------------------------------------------------------------

struct ReachCase {
  const char* tmpl;
  float distance;
  bool stops;
};

class ZombieReachTest : public ZombieTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ZombieReachTest, ChaseEndsWithinReach) {
  // No floor: the agent stays where it was put, so the distance holds.
  GameObject& z = spawn(GetParam().tmpl, Vec3(GetParam().distance, 0.0f, 0.0f));
  frames(12);
  EXPECT_EQ(attacker(z).attacking, GetParam().stops);
  EXPECT_EQ(attacker(z).is_running, !GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(Distances, ZombieReachTest,
                         ::testing::Values(ReachCase{"templates/zombies/zombie_regular", 4.0f, true},
                                           ReachCase{"templates/zombies/zombie_regular", 4.01f, false},
                                           ReachCase{"templates/zombies/zombie_acid_strong", 6.0f, true},
                                           ReachCase{"templates/zombies/zombie_acid_strong", 6.01f, false}));

TEST_F(ZombieTest, DistanceTestRunsEverySecondFrameWhileChasing) {
  GameObject& z = spawn("templates/zombies/zombie_regular", Vec3(10.0f, 0.0f, 0.0f));
  frames(3);  // created, enabled by its movement, first frame of the attacker
  ASSERT_TRUE(attacker(z).is_running);
  z.transform().set_position(Vec3(3.0f, 0.0f, 0.0f));
  int frames_to_stop = 0;
  while (attacker(z).is_running && frames_to_stop < 10) {
    frames(1);
    ++frames_to_stop;
  }
  EXPECT_LE(frames_to_stop, 2);
}

// --- the kill-cam and the freeze -----------------------------------------------------

TEST_F(ZombieTest, KillCamFreezesTheAttacker) {
  add_floor();
  GameObject& z = spawn("templates/zombies/zombie_regular", Vec3(0.0f, 0.0f, 12.0f));
  frames(3);
  auto* agent = z.get_component<NavMeshAgent>();
  const Vec3 destination = agent->destination;
  const int counter = attacker(z).counter;
  level_state::is_golden_bullet = true;
  // The player moves off and the zombie stands right beside it: neither a
  // new destination nor an attack while the kill-cam runs.
  player->transform().set_position(Vec3(20.0f, 0.0f, 0.0f));
  z.transform().set_position(Vec3(18.0f, 0.0f, 0.0f));
  frames(60);
  EXPECT_TRUE(hits().empty());
  EXPECT_EQ(attacker(z).counter, counter);
  EXPECT_FALSE(attacker(z).attacking);
  EXPECT_EQ(agent->destination, destination);
  EXPECT_TRUE(attacker(z).golden_bullet_start);
  level_state::is_golden_bullet = false;
  frames(1);
  EXPECT_FALSE(attacker(z).golden_bullet_start);
}

TEST_F(ZombieTest, FreezeSlowsAndTheEndRestores) {
  GameObject& z = spawn("templates/zombies/zombie_regular", Vec3(0.0f, 0.0f, 20.0f));
  frames(3);
  auto* agent = z.get_component<NavMeshAgent>();
  const float speed = agent->speed;
  level_state::is_freez = true;
  frames(1);
  EXPECT_TRUE(attacker(z).is_freez_local_var);
  EXPECT_FLOAT_EQ(agent->speed, 0.2f);
  EXPECT_FLOAT_EQ(attacker(z).anim_controller->speed, 0.2f);
  world->send(z, "return_default_speed");
  EXPECT_FLOAT_EQ(agent->speed, speed);
  EXPECT_FLOAT_EQ(attacker(z).anim_controller->speed, 1.0f);
  EXPECT_FALSE(attacker(z).is_freez_local_var);
  EXPECT_FALSE(level_state::is_freez);
}

TEST_F(ZombieTest, FreezeEndLeavesAZombieThatNeverFroze) {
  GameObject& z = spawn("templates/zombies/zombie_regular", Vec3(0.0f, 0.0f, 20.0f));
  auto* agent = z.get_component<NavMeshAgent>();
  const float speed = agent->speed;
  // Not yet acting: its attacker is still disabled and has saved nothing.
  world->send(z, "return_default_speed");
  EXPECT_FLOAT_EQ(agent->speed, speed);
}

// A zombie that picks its gait while frozen walks at that gait's speed once
// the freeze ends; the dragging gait keeps the speed it had before.
struct GaitCase {
  const char* walk_bool;
  float speed_after;
};

class ZombieFrozenGaitTest : public ZombieTest, public ::testing::WithParamInterface<GaitCase> {};

TEST_P(ZombieFrozenGaitTest, SpeedAfterTheFreeze) {
  const GaitCase c = GetParam();
  // Seeds until the gait drawn is the one wanted; the draw is the first the
  // zombie makes once its first walk ends.
  for (std::uint64_t seed = 1; seed < 40; ++seed) {
    SetUp();
    Random::instance().seed(seed);
    GameObject& z = spawn("templates/zombies/zombie_regular", Vec3(0.0f, 0.0f, 30.0f));
    auto* agent = z.get_component<NavMeshAgent>();
    const float before = agent->speed;
    level_state::is_freez = true;
    Animator* anim = attacker(z).anim_controller.get();
    ASSERT_TRUE(until([&] { return anim->get_bool("walk_1") || anim->get_bool("walk_2") ||
                                   anim->get_bool("walk_3"); }, 15.0f));
    if (!anim->get_bool(c.walk_bool)) {
      TearDown();
      continue;
    }
    EXPECT_FLOAT_EQ(agent->speed, 0.2f);
    world->send(z, "return_default_speed");
    EXPECT_FLOAT_EQ(agent->speed, c.speed_after < 0.0f ? before : c.speed_after);
    return;
  }
  FAIL() << "no seed drew " << c.walk_bool;
}

INSTANTIATE_TEST_SUITE_P(Gaits, ZombieFrozenGaitTest,
                         ::testing::Values(GaitCase{"walk_1", 0.7f}, GaitCase{"walk_2", 2.0f},
                                           GaitCase{"walk_3", -1.0f}));

// --- hits ----------------------------------------------------------------------------

TEST_F(ZombieTest, HitWhileAttackingDoesNotEndTheBlows) {
  GameObject& z = spawn("templates/zombies/zombie_regular", Vec3(0.0f, 0.0f, 3.0f));
  ASSERT_TRUE(until([&] { return hits().size() >= 1; }, 5.0f));
  attacker(z).play_hit_2();
  EXPECT_EQ(attacker(z).current_state_name, "hit");
  const std::size_t before = hits().size();
  ASSERT_TRUE(until([&] { return hits().size() >= before + 2; }, 6.0f));
}

TEST_F(ZombieTest, HitWhileChasingStopsAndResumes) {
  add_floor();
  GameObject& z = spawn("templates/zombies/zombie_regular", Vec3(0.0f, 0.0f, 25.0f));
  frames(3);
  attacker(z).play_hit_2();
  auto* agent = z.get_component<NavMeshAgent>();
  EXPECT_TRUE(agent->is_stopped);
  EXPECT_TRUE(attacker(z).anim_controller->get_bool("hit_walk"));
  ASSERT_TRUE(until([&] { return !agent->is_stopped; }, 3.0f));
  EXPECT_FALSE(attacker(z).anim_controller->get_bool("hit_walk"));
}

TEST_F(ZombieTest, ChasersWalkToThePlayer) {
  add_floor();
  GameObject& z = spawn("templates/zombies/zombie_regular", Vec3(0.0f, 0.0f, 15.0f));
  ASSERT_TRUE(until([&] { return attacker(z).attacking; }, 30.0f));
  EXPECT_LE(glm::distance(z.transform().position(), player->transform().position()), 4.0f);
  EXPECT_GE(heard("interactive_sound_listener", "play_walk_sound"), 1u);
}

}  // namespace
}  // namespace brack::test
