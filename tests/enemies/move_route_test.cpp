// The route-walking soldiers: patrol in order, idle, react to hits and alarms
// and hand themselves over to their attack behaviour with their spawn id.
#include <gtest/gtest.h>

#include "enemies/array_class_of_trans.h"
#include "enemies/enemy_movement2.h"
#include "enemies/enemy_movement_tower.h"
#include "enemies/enemy_movement_tower_island.h"
#include "enemies/enemy_movement_wave.h"
#include "enemies/move_test_fixture.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

// Puts an empty route list in the world. A test adds its routes, then a soldier whose attack
// behaviours start disabled, so that a handover shows as one of them becoming enabled.
class RouteTest : public EnemyMoveTest {
 protected:
  void SetUp() override {
    EnemyMoveTest::SetUp();
    GameObject& w = world->create_object("Wander");
    w.set_tag("dest_wand");
    routes = w.add_component<array_class_of_trans>();
  }
  // Routes are numbered in the order they are added, and the spawn id picks one by that number:
  // after two calls, id 1 means the second route.
  void route(const std::vector<Vec3>& points) {
    class_of_trans r;
    for (const Vec3& p : points)
      r.trasn.push_back(marker("R" + std::to_string(routes->class_of_trans_array_.size()), p).ref());
    routes->class_of_trans_array_.push_back(r);
  }
  template <class M>
  M& soldier(const char* tmpl, int spawn_id, const Vec3& at = {0, 0, 0}) {
    GameObject* s = world->instantiate(load(tmpl), at, Quat(1, 0, 0, 0));
    EXPECT_TRUE(s);
    attacker = add<enemy_attacking_1>(*s, false);
    tower = add<enemy_attacking_tower>(*s, false);
    anim = s->get_component<Animator>();
    M* m = s->get_component<M>();
    // The value -2 means that no id is sent, which leaves the one the soldier already has. It
    // cannot be -1, because a test sends that as a real id. The message goes out before the
    // soldier's first frame.
    if (spawn_id != -2) world->send(*s, "my_spawn_id", spawn_id);
    return *m;
  }
  array_class_of_trans* routes = nullptr;
  enemy_attacking_1* attacker = nullptr;
  enemy_attacking_tower* tower = nullptr;
  Animator* anim = nullptr;
};

TEST_F(RouteTest, WalksItsRouteInOrderAndStartsAgainAfterTheLast) {
  // This route is there to be passed over: with spawn id 1 the soldier must take the second one.
  route({{-5, 0, 0}});
  route({{4, 0, 0}, {4, 0, 4}, {0, 0, 4}});
  auto& m = soldier<enemy_movement2>("templates/enemies/soldier_route", 1);
  std::vector<int> visited;
  ASSERT_TRUE(until(
      [&] {
        // An idle lasts many frames, so an index is added only when it differs from the last one.
        // The fourth entry, 0 again, shows that the route has wrapped round.
        if (!m.is_normal_moving && m.current_state_name == "idle_state" &&
            (visited.empty() || visited.back() != m.switcher))
          visited.push_back(m.switcher);
        return visited.size() == 4;
      },
      60.0f));
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));
  // The last stop was point 0 at (4, 0, 0). The allowance is 0.2 plus 15/60, which makes 0.45
  // units.
  EXPECT_LT(glm::distance(m.transform().position(), Vec3(4, 0, 0)), 0.2f + 15.0f / 60.0f);
}

TEST_F(RouteTest, AOnePointRouteIsWalkedAgainAfterEachIdle) {
  route({{3, 0, 0}});
  auto& m = soldier<enemy_movement2>("templates/enemies/soldier_route", 0);
  int idles = 0;
  bool was_idle = false;
  ASSERT_TRUE(until(
      [&] {
        // With a single point the index stays at 0 and cannot tell one visit from the next, so the
        // starts of the idle periods are counted instead.
        const bool idle = m.current_state_name == "idle_state" && m.waiting_end_state;
        if (idle && !was_idle) ++idles;
        was_idle = idle;
        return idles == 2;
      },
      30.0f));
  EXPECT_EQ(m.switcher, 0);
}

TEST_F(RouteTest, AlarmWhileWalkingReactsOnceThenHandsOverWithTheSpawnId) {
  // The point is 20 units away so that the alarm reaches the soldier while it is still walking.
  route({{20, 0, 0}});
  auto& m = soldier<enemy_movement2>("templates/enemies/soldier_route", 0);
  ASSERT_TRUE(until([&] { return m.is_normal_moving; }, 1.0f));
  world->send(m.game_object(), "start_action");
  EXPECT_FALSE(m.is_normal_moving);
  EXPECT_TRUE(m.is_chukanna);
  EXPECT_TRUE(anim->get_bool("being_react"));
  // A hit during the reaction changes nothing.
  m.hit_play_2();
  EXPECT_EQ(m.current_state_name, "first_reaction_state");
  EXPECT_FALSE(anim->get_bool("being_hit"));
  ASSERT_TRUE(until([&] { return attacker->enabled(); }, 10.0f));
  EXPECT_FALSE(m.enabled());
  EXPECT_EQ(attacker->my_spawn_id_is, 0);
  EXPECT_FALSE(anim->get_bool("being_react"));
}

TEST_F(RouteTest, AlarmAfterTheReactionOnlyStopsTheWalk) {
  route({{20, 0, 0}});
  auto& m = soldier<enemy_movement2>("templates/enemies/soldier_route", 0);
  ASSERT_TRUE(until([&] { return m.is_normal_moving; }, 1.0f));
  // Marking the reaction as already played sends the alarm down its other path: the walk stops,
  // but there is no reaction to wait for and so no handover.
  m.is_chukanna = true;
  world->send(m.game_object(), "start_action");
  EXPECT_FALSE(m.is_normal_moving);
  EXPECT_FALSE(anim->get_bool("being_react"));
  EXPECT_FALSE(m.waiting_end_state);
  const Vec3 at = m.transform().position();
  frames(30);
  EXPECT_EQ(m.transform().position(), at);
  EXPECT_FALSE(attacker->enabled());
}

TEST_F(RouteTest, AlarmWhileIdleHandsOverAtOnce) {
  // A point one unit away brings the soldier to its idle quickly.
  route({{1, 0, 0}});
  auto& m = soldier<enemy_movement2>("templates/enemies/soldier_route", 0);
  ASSERT_TRUE(until([&] { return m.current_state_name == "idle_state"; }, 5.0f));
  world->send(m.game_object(), "start_action");
  // No frame runs between the alarm and this check, so the handover must happen while the message
  // is being handled.
  EXPECT_TRUE(attacker->enabled());
  EXPECT_FALSE(m.enabled());
  EXPECT_TRUE(anim->get_bool("running"));
  EXPECT_FLOAT_EQ(anim->get_float("mover_speed"), 0.2f);
}

TEST_F(RouteTest, HitWhileIdlePlaysTheSecondHitAndHandsOver) {
  route({{1, 0, 0}});
  auto& m = soldier<enemy_movement2>("templates/enemies/soldier_route", 0);
  ASSERT_TRUE(until([&] { return m.current_state_name == "idle_state"; }, 5.0f));
  // Unlike the alarm, a hit while idle does not hand over at once; the hit state runs first, so
  // the test has to wait for the attack.
  m.hit_play_2();
  EXPECT_EQ(m.current_state_name, "hit_state_2");
  ASSERT_TRUE(until([&] { return attacker->enabled(); }, 10.0f));
  EXPECT_FALSE(anim->get_bool("being_hit"));
  // A hit soldier ignores alarms from then on.
  EXPECT_TRUE(m.is_hitted);
}

TEST_F(RouteTest, AfterAGoldenShotTheWalkResumesByItself) {
  route({{20, 0, 0}});
  auto& m = soldier<enemy_movement2>("templates/enemies/soldier_route", 0);
  ASSERT_TRUE(until([&] { return m.is_normal_moving; }, 1.0f));
  m.stop_movement();
  const Vec3 at = m.transform().position();
  frames(3);
  EXPECT_TRUE(m.is_normal_moving);
  // The flag alone would not prove that the soldier walks, so the distance covered in the three
  // frames is checked as well.
  EXPECT_GT(glm::distance(m.transform().position(), at), 0.05f);
}

TEST_F(RouteTest, WithoutARouteTheSoldierLogsOnceStandsAndFightsFromThere) {
  route({{5, 0, 0}});
  // Only route 0 exists, so these ids lie below the range, just past its end and far past it.
  for (int id : {-1, 1, 7}) {
    SCOPED_TRACE(id);
    LogCapture cap;
    auto& m = soldier<enemy_movement2>("templates/enemies/soldier_route", id, {0, 0, 9});
    frames(60);
    // Asking again after 60 frames must not log a second line. The capture is new for each id, so
    // the expected count is one every time.
    m.request_for_next_pos();
    EXPECT_EQ(cap.count("no patrol route for spawn id " + std::to_string(id)), 1u);
    EXPECT_LT(glm::distance(m.transform().position(), Vec3(0, 0, 9)), 1e-4f);
    world->send(m.game_object(), "start_action");
    EXPECT_TRUE(attacker->enabled());
    EXPECT_EQ(attacker->my_spawn_id_is, id);
  }
}

TEST_F(RouteTest, AWaveSoldierTakesItsSpawnIdFromItsTemplate) {
  route({{3, 0, 0}});
  auto& m = soldier<enemy_movement_wave>("templates/enemies/soldier_wave", -2);
  EXPECT_EQ(m.my_spawn_id_is, 0);
  ASSERT_TRUE(until([&] { return m.is_normal_moving; }, 1.0f));
  // The health behaviour's hit reactions look for enemy_movement2 by type.
  EXPECT_EQ(m.game_object().get_component<enemy_movement2>(), nullptr);
}

TEST_F(RouteTest, IslandTowerSoldierWaitsAndGoesToItsTowerAttackOnTheAlarm) {
  route({{3, 0, 0}});
  auto& m = soldier<enemy_movement_tower_island>("templates/enemies/soldier_tower_island", 0);
  frames(30);
  EXPECT_FALSE(m.is_normal_moving);
  // The index is still -1: a route exists for this id, yet no point of it has been chosen.
  EXPECT_EQ(m.switcher, -1);
  world->send(m.game_object(), "start_action");
  EXPECT_TRUE(tower->enabled());
  EXPECT_FALSE(m.enabled());
  EXPECT_FALSE(attacker->enabled());
}

TEST_F(RouteTest, TowerSoldierRunsToItsPlaceThenAttacks) {
  GameObject& place = marker("Place", {0, 0, 20});
  GameObject& parent = marker("Tower", {0, 0, 0});
  GameObject* s = world->instantiate(load("templates/enemies/soldier_tower"), {0, 0, 0},
                                     Quat(1, 0, 0, 0), &parent);
  ASSERT_TRUE(s);
  // The soldier was created under the tower marker but must stand free of it afterwards.
  EXPECT_EQ(s->parent(), nullptr);
  auto* m = s->get_component<enemy_movement_tower>();
  // The place is assigned before the first frame, because a soldier without one stays where it is.
  m->pos_to_shoot = place.ref();
  tower = add<enemy_attacking_tower>(*s, false);
  anim = s->get_component<Animator>();
  frames(2);
  EXPECT_TRUE(m->move);
  EXPECT_TRUE(anim->get_bool("running"));
  ASSERT_TRUE(until([&] { return tower->enabled(); }, 10.0f));
  EXPECT_FALSE(m->enabled());
  EXPECT_FALSE(m->move);
  // The run starts 20 units away and must end between 4 and 5 units from the place. The lower
  // limit shows that the soldier stops short of the marker instead of running on to it.
  EXPECT_LE(glm::distance(s->transform().position(), place.transform().position()), 5.0f);
  EXPECT_GT(glm::distance(s->transform().position(), place.transform().position()), 4.0f);
}

// A watch-tower soldier with no place to run to keeps watch from its tower
// and opens fire only on the alarm.
TEST_F(RouteTest, TowerSoldierWithoutAPlaceHoldsItsFireUntilTheAlarm) {
  GameObject* s = world->instantiate(load("templates/enemies/soldier_tower"), {0, 0, 0}, Quat(1, 0, 0, 0));
  ASSERT_TRUE(s);
  auto* m = s->get_component<enemy_movement_tower>();
  tower = add<enemy_attacking_tower>(*s, false);
  frames(30);
  EXPECT_TRUE(m->first_frame_done);
  EXPECT_FALSE(tower->enabled());
  world->send(*s, "start_action");
  // The alarm enables the attack within the message itself, with no frame in between.
  EXPECT_TRUE(tower->enabled());
}

TEST_F(RouteTest, ZombieWithoutAPlaceGoesToItsMeleeAndAParatrooperWaits) {
  GameObject* z = world->instantiate(load("templates/enemies/soldier_tower"), {0, 0, 0},
                                     Quat(1, 0, 0, 0));
  // This is the same template as the tower soldier's; the added melee behaviour is what makes the
  // difference, and it is enabled without an alarm.
  auto* melee = add<StubZombie>(*z, false);
  GameObject* para = world->instantiate(load("templates/enemies/soldier_tower_para"), {5, 0, 0},
                                        Quat(1, 0, 0, 0));
  auto* para_tower = add<enemy_attacking_tower>(*para, false);
  frames(2);
  EXPECT_TRUE(melee->enabled());
  // The paratrooper has no place either, but it neither attacks nor starts to run.
  EXPECT_FALSE(para_tower->enabled());
  EXPECT_FALSE(para->get_component<enemy_movement_tower>()->move);
}

}  // namespace
}  // namespace brack::test
