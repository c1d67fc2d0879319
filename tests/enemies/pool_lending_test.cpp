// The wander pool and the firing-position registry lend each marker to one
// soldier at a time; a full pool lends nothing and never holds up the frame.
#include <gtest/gtest.h>

#include "enemies/dest_positions.h"
#include "enemies/enemy_movement1.h"
#include "enemies/move_test_fixture.h"
#include "enemies/position_distributor.h"

namespace brack::test {
namespace {

int locked(const std::vector<bool>& locks) {
  int n = 0;
  for (bool b : locks) n += b ? 1 : 0;
  return n;
}

class PoolTest : public EnemyMoveTest {
 protected:
  // A wander pool and a firing registry with `n` markers each, and a soldier
  // that has not had its first frame (so only the test asks).
  void build(int n) {
    GameObject& wand = world->create_object("Wander");
    wand.set_tag("dest_wand");
    wander = wand.add_component<position_distributor>();
    GameObject& dest = world->create_object("Firing");
    dest.set_tag("dest_pos");
    firing = dest.add_component<dest_positions>();
    for (int i = 0; i < n; ++i) {
      wander->wandering_pos.push_back(marker("W" + std::to_string(i), {float(i), 0, 0}, &wand).ref());
      firing->dest_pos.push_back(marker("F" + std::to_string(i), {float(i), 0, 5}, &dest).ref());
    }
    GameObject& s = world->create_object("Soldier");
    soldier = s.add_component<enemy_movement1>();
    s.set_active(false);  // holds its first frame back
  }
  position_distributor* wander = nullptr;
  dest_positions* firing = nullptr;
  enemy_movement1* soldier = nullptr;
};

TEST_F(PoolTest, AFirstRequestFreesNothingAndLocksOnePosition) {
  build(4);
  wander->pos_free_lock_wand = {true, false, false, false};  // someone else holds W0
  wander->locks_built = true;
  ASSERT_TRUE(wander->get_random_position(*soldier, -1));
  EXPECT_TRUE(wander->pos_free_lock_wand[0]);
  EXPECT_EQ(locked(wander->pos_free_lock_wand), 2);
  EXPECT_NE(soldier->recieve_pos_wand, 0);
  EXPECT_EQ(soldier->target_transform, wander->wandering_pos[soldier->recieve_pos_wand]);
}

TEST_F(PoolTest, TheNextPositionAlwaysDiffersFromTheHeldOneAndFreesIt) {
  build(3);
  ASSERT_TRUE(firing->get_random_position_for_firing(*soldier, -1));
  for (int i = 0; i < 200; ++i) {
    const int held = soldier->recieve_pos_firing;
    ASSERT_TRUE(firing->get_random_position_for_firing(*soldier, held));
    ASSERT_NE(soldier->recieve_pos_firing, held);
    ASSERT_FALSE(firing->pos_free_lock_fired[held]);
    ASSERT_EQ(locked(firing->pos_free_lock_fired), 1);
    ASSERT_EQ(firing->counter_fired, soldier->recieve_pos_firing);
  }
}

TEST_F(PoolTest, OnePositionGoesToOneSoldierWhoKeepsItWhenAskingAgain) {
  build(1);
  ASSERT_TRUE(wander->get_random_position(*soldier, -1));
  EXPECT_EQ(soldier->recieve_pos_wand, 0);
  // Its next request finds nothing free: it keeps the one it holds.
  EXPECT_FALSE(wander->get_random_position(*soldier, 0));
  EXPECT_EQ(soldier->recieve_pos_wand, 0);
  EXPECT_EQ(wander->pos_free_lock_wand, std::vector<bool>{true});
}

TEST_F(PoolTest, AFullPoolLendsNothingAndChangesNothing) {
  for (int n : {0, 1, 5}) {
    SCOPED_TRACE(n);
    SetUp();
    build(n);
    firing->pos_free_lock_fired.assign(static_cast<std::size_t>(n), true);
    firing->locks_built = true;
    EXPECT_FALSE(firing->get_random_position_for_firing(*soldier, n > 0 ? 0 : -1));
    EXPECT_EQ(locked(firing->pos_free_lock_fired), n);
    EXPECT_EQ(soldier->recieve_pos_firing, -1);
  }
}

TEST_F(PoolTest, LocksCoverTheMarkersThePoolStartedWith) {
  build(2);
  frames(1);
  ASSERT_EQ(wander->pos_free_lock_wand.size(), 2u);
  // A marker added after the first frame is never lent.
  wander->wandering_pos.push_back(marker("Late", {9, 0, 9}).ref());
  std::vector<int> lent;
  int held = -1;
  for (int i = 0; i < 50; ++i) {
    if (!wander->get_random_position(*soldier, held)) break;
    held = soldier->recieve_pos_wand;
    lent.push_back(held);
  }
  for (int i : lent) EXPECT_LT(i, 2);
  EXPECT_EQ(wander->pos_free_lock_wand.size(), 2u);
}

// In play: three soldiers share two wander positions. The one left over keeps
// standing, the frames go on, and it takes a position as soon as one is free.
TEST_F(PoolTest, ASoldierLeftWithoutAPositionWaitsAndAsksAgain) {
  add_floor();
  build(2);
  std::vector<enemy_movement1*> soldiers;
  for (int i = 0; i < 3; ++i) {
    GameObject& s = marker("S" + std::to_string(i), {float(i) * 3.0f - 10.0f, 0, -10});
    s.add_component<NavMeshAgent>();
    soldiers.push_back(s.add_component<enemy_movement1>());
  }
  frames(3);
  int without = 0;
  enemy_movement1* waiting = nullptr;
  for (auto* s : soldiers)
    if (s->recieve_pos_wand == -1) {
      ++without;
      waiting = s;
    }
  ASSERT_EQ(without, 1);
  EXPECT_TRUE(waiting->waiting_for_wander_pos);
  const Vec3 stood = waiting->transform().position();
  frames(30);
  EXPECT_LT(glm::distance(waiting->transform().position(), stood), 0.01f);
  // One position comes free (as if its holder had died and the level freed it).
  for (std::size_t i = 0; i < 2; ++i) wander->pos_free_lock_wand[i] = false;
  ASSERT_TRUE(until([&] { return waiting->recieve_pos_wand != -1; }, 1.5f));
}

}  // namespace
}  // namespace brack::test
