// The patrol and firing-position soldier on a real navmesh with the real
// soldier graph: look-arounds at wander positions, the alert, the kinds of
// cover, and leaving a firing position.
#include <gtest/gtest.h>

#include <set>

#include "enemies/dest_positions.h"
#include "enemies/enemy_movement1.h"
#include "enemies/move_test_fixture.h"
#include "enemies/position_distributor.h"
#include "enemies/target_properties.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

// Gives each test a floor, a tagged player and two empty pools, one of wander positions and one of
// firing positions. Tests fill the pools first, then place the soldier, then run frames: a pool's
// locks cover just the markers it had at the start, so a marker added later is never lent.
class PatrolTest : public EnemyMoveTest {
 protected:
  void SetUp() override {
    EnemyMoveTest::SetUp();
    add_floor();
    GameObject& player = marker("Player", {0, 6, -25});
    player.set_tag("Player");
    GameObject& w = world->create_object("Wander");
    w.set_tag("dest_wand");
    wander = w.add_component<position_distributor>();
    GameObject& f = world->create_object("Firing");
    f.set_tag("dest_pos");
    firing = f.add_component<dest_positions>();
  }
  // The marker is named after the pool size before it is added, so W0 is index 0, the same number
  // that recieve_pos_wand reports.
  GameObject& wander_at(const Vec3& p) {
    GameObject& m = marker("W" + std::to_string(wander->wandering_pos.size()), p);
    wander->wandering_pos.push_back(m.ref());
    return m;
  }
  // An open position gets no target_properties at all, rather than one with both flags false, so
  // the soldier's handling of a missing component is covered too.
  GameObject& firing_at(const Vec3& p, bool blocker = false, bool pillar = false) {
    GameObject& m = marker("F" + std::to_string(firing->dest_pos.size()), p);
    if (blocker || pillar) {
      auto* tp = m.add_component<target_properties>();
      tp->is_blocker = blocker;
      tp->is_pillar = pillar;
    }
    firing->dest_pos.push_back(m.ref());
    return m;
  }
  // Points move, anim, agent and health at the new soldier, so helpers such as distance_to work
  // only after this call. No frame has run yet when it returns.
  enemy_movement1& soldier_at(const Vec3& p) {
    GameObject* s = world->instantiate(load("templates/enemies/soldier_patrol"), p, Quat(1, 0, 0, 0));
    EXPECT_TRUE(s);
    health = add<enemy_damage>(*s);
    move = s->get_component<enemy_movement1>();
    anim = s->get_component<Animator>();
    agent = s->get_component<NavMeshAgent>();
    return *move;
  }
  float distance_to(const GameObject& m) const {
    return glm::distance(move->transform().position(), m.transform().position());
  }

  position_distributor* wander = nullptr;
  dest_positions* firing = nullptr;
  enemy_movement1* move = nullptr;
  Animator* anim = nullptr;
  NavMeshAgent* agent = nullptr;
  enemy_damage* health = nullptr;
};

TEST_F(PatrolTest, LookAroundsAlternateStartingWithLookHereThere) {
  wander_at({-4, 0, 0});
  wander_at({4, 0, 0});
  soldier_at({0, 0, 0});
  std::vector<std::string> looks;
  bool here = false, idle = false;
  ASSERT_TRUE(until(
      [&] {
        // Only the change from false to true is recorded. A flag that stays set for many frames
        // therefore counts as one look-around, and three entries mean three separate ones.
        if (anim->get_bool("look_here_there") && !here) looks.push_back("look_here_there");
        if (anim->get_bool("idle_look") && !idle) looks.push_back("idle_look");
        here = anim->get_bool("look_here_there");
        idle = anim->get_bool("idle_look");
        return looks.size() == 3;
      },
      40.0f));
  EXPECT_EQ(looks, (std::vector<std::string>{"look_here_there", "idle_look", "look_here_there"}));
}

TEST_F(PatrolTest, ArrivalIsMeasuredEveryFifthFrameAndWaitsForTheLookAroundTag) {
  // The only wander position is where the soldier stands.
  wander_at({0, 0, 0});
  soldier_at({0, 0, 0});
  world->frame(kDt);
  ASSERT_EQ(move->recieve_pos_wand, 0);
  // Frames 1 to 4 measure nothing; the fifth stops the soldier and asks for
  // the look-around.
  const int seen = move->counter;
  // The loop starts from the count the first frame left, so it does not depend on how many frames
  // have been counted. Each pass checks before it steps: the check after the loop covers the
  // fourth count, and the frame after that is the measuring one.
  for (int f = seen; f < 4; ++f) {
    EXPECT_FALSE(anim->get_bool("look_here_there")) << f;
    world->frame(kDt);
  }
  EXPECT_FALSE(anim->get_bool("look_here_there"));
  world->frame(kDt);
  EXPECT_TRUE(anim->get_bool("look_here_there"));
  EXPECT_FALSE(move->seeing_around);  // the animator is still blending into it
  ASSERT_TRUE(until([&] { return move->seeing_around; }, 2.0f));
  EXPECT_TRUE(anim->is_tag("look_here_there_tag"));
  EXPECT_EQ(move->counter, 0);  // it became true on a measuring frame
}

TEST_F(PatrolTest, TheAlertEndsALookAroundAndLaterAlertsDoNotMoveTheSoldier) {
  GameObject& w0 = wander_at({-3, 0, 0});
  GameObject& w1 = wander_at({3, 0, 0});
  firing_at({0, 0, 8});
  firing_at({6, 0, 8});
  soldier_at({0, 0, 0});
  // Either wander position may have been lent first, so the index is read afterwards and the
  // expected marker is chosen from it.
  ASSERT_TRUE(until([&] { return move->seeing_around; }, 15.0f));
  const int wander_held = move->recieve_pos_wand;
  move->start_firing();
  EXPECT_FALSE(anim->get_bool("look_here_there"));
  EXPECT_FALSE(anim->get_bool("idle_look"));
  EXPECT_TRUE(anim->get_bool("scared_run"));
  // The wander order that follows the look-around is ignored.
  wander->get_random_position(*move, wander_held);
  EXPECT_EQ(move->target_transform, (wander_held == 0 ? w0 : w1).ref());
  // An index of -1 means that no firing position is held.
  ASSERT_NE(move->recieve_pos_firing, -1);
  ASSERT_TRUE(until([&] { return move->crouching; }, 15.0f));
  const int held = move->recieve_pos_firing;
  const Vec3 at = move->transform().position();
  // This is a copy of the lock list, so the comparison below would show a position that was freed
  // or newly taken by the repeated alerts.
  const auto locks = firing->pos_free_lock_fired;
  for (int i = 0; i < 2; ++i) {
    // A repeated alert does set the run flag again, so the flag alone proves nothing; the held
    // index, the locks and the place where the soldier stands must stay the same.
    move->start_firing();
    EXPECT_TRUE(anim->get_bool("scared_run"));
    frames(30);
  }
  EXPECT_EQ(move->recieve_pos_firing, held);
  EXPECT_EQ(firing->pos_free_lock_fired, locks);
  EXPECT_LT(glm::distance(move->transform().position(), at), 1.0f);
  // The wander position stays locked in firing mode.
  EXPECT_TRUE(wander->pos_free_lock_wand[static_cast<std::size_t>(wander_held)]);
}

// What the first arrival check at each kind of firing position sets; a
// position that is both low cover and a pillar runs the cover step first, and
// the pillar step then takes the crouch back.
TEST_F(PatrolTest, CoverKindsSetTheirParametersInBlockerThenPillarOrder) {
  // The first two flags describe the marker; the last three are the animator parameters expected
  // on arrival.
  struct Case {
    const char* name;
    bool blocker, pillar;
    bool crouch, one_frame, idle_pillar;
  };
  const Case cases[] = {{"open", false, false, false, false, false},
                        {"blocker", true, false, true, true, false},
                        {"pillar", false, true, false, false, true},
                        {"both", true, true, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new world with empty pools, so its marker is index 0 again and
    // nothing set by the previous soldier carries over.
    SetUp();
    wander_at({-8, 0, -8});
    firing_at({0, 0, 3}, c.blocker, c.pillar);
    soldier_at({0, 0, 0});
    frames(1);
    move->start_firing();
    // Arrival is handled on measuring frames only, so being within one unit is not enough: the
    // counter must be at 0 and the run flag cleared before the cover parameters can be read.
    ASSERT_TRUE(until([&] { return move->counter_firing_mode == 0 && distance_to(*firing->dest_pos[0]) <= 1.0f &&
                                   !anim->get_bool("scared_run"); },
                      10.0f));
    EXPECT_EQ(anim->get_bool("crouch"), c.crouch);
    EXPECT_EQ(anim->get_bool("one_frame"), c.one_frame);
    EXPECT_EQ(anim->get_bool("idle_pillar"), c.idle_pillar);
    EXPECT_FALSE(agent->has_path);
  }
}

TEST_F(PatrolTest, AfterFifteenFiringCyclesTheSoldierRunsOnAtSpeedFour) {
  wander_at({-8, 0, -8});
  firing_at({0, 0, 3});
  firing_at({6, 0, 6}, true);
  soldier_at({0, 0, 0});
  const float scene_speed = agent->speed;
  // If the template's own speed were already 4, the speed check after leaving could not show a
  // change.
  ASSERT_NE(scene_speed, 4.0f);
  frames(1);
  move->start_firing();
  const int first = move->recieve_pos_firing;
  int cycles_seen = 0;
  ASSERT_TRUE(until(
      [&] {
        // As long as the first position is held, the speed must stay as the template set it. The
        // highest count is kept because the counter has gone back by the time the soldier holds
        // another position.
        if (move->recieve_pos_firing == first) {
          EXPECT_EQ(agent->speed, scene_speed);
          cycles_seen = std::max(cycles_seen, move->fifteen_times);
        }
        return move->recieve_pos_firing != first;
      },
      90.0f));
  EXPECT_EQ(cycles_seen, 14);  // the fifteenth resets the count as it leaves
  EXPECT_EQ(agent->speed, 4.0f);
  EXPECT_TRUE(anim->get_bool("after_fire_simple_run"));
  EXPECT_FALSE(firing->pos_free_lock_fired[static_cast<std::size_t>(first)]);
  // It reaches the low cover, crouches and fires from there.
  ASSERT_TRUE(until([&] { return move->crouching; }, 15.0f));
  EXPECT_LT(distance_to(*firing->dest_pos[1]), 1.0f);
}

TEST_F(PatrolTest, APillarSoldierSideStepsFiresAndLeaves) {
  wander_at({-8, 0, -8});
  GameObject& pillar = firing_at({0, 0, 4}, false, true);
  GameObject& side = marker("Side", {2.5f, 0, 3});
  // The side marker is known only to the pillar and is not in the pool, so it can never be lent as
  // a firing position.
  pillar.get_component<target_properties>()->pillar_new_destination = side.ref();
  // Without a second position a request would find nothing free and the soldier would keep the
  // pillar. The pillar was added first, so this one is index 1, which is what the last wait looks
  // for.
  firing_at({-6, 0, 6});
  soldier_at({0, 0, 0});
  frames(1);
  move->start_firing();
  ASSERT_TRUE(until([&] { return move->pillar_bool; }, 10.0f));
  EXPECT_TRUE(anim->is_tag("idle_for_pillar"));
  ASSERT_TRUE(until([&] { return move->pillar_check; }, 10.0f));
  EXPECT_LT(distance_to(side), 2.0f);
  EXPECT_TRUE(anim->get_bool("start_fire_for_pillar"));
  ASSERT_TRUE(until([&] { return move->recieve_pos_firing == 1; }, 20.0f));
  EXPECT_EQ(agent->speed, 4.0f);
  EXPECT_FALSE(move->pillar_bool);
  EXPECT_TRUE(move->one_time);  // a later pillar gets no side-step
}

TEST_F(PatrolTest, DeathStopsTheAgentForGood) {
  wander_at({-8, 0, 0});
  wander_at({8, 0, 0});
  soldier_at({0, 0, 0});
  frames(10);
  ASSERT_TRUE(agent->has_path);
  // Setting the flag directly leaves out the damage messages, so what follows is the movement's
  // own response to it.
  health->is_dead = true;
  frames(2);
  EXPECT_TRUE(move->is_soldier_dead);
  EXPECT_FALSE(move->enabled());
  // The agent is removed from the soldier, so the fixture's agent pointer must not be used from
  // here on.
  EXPECT_EQ(move->game_object().get_component<NavMeshAgent>(), nullptr);
  const Vec3 at = move->transform().position();
  frames(30);
  EXPECT_EQ(move->transform().position(), at);
}

TEST_F(PatrolTest, AGoldenShotLeavesARunningSoldierWhereItStopped) {
  wander_at({-8, 0, -8});
  // The position is 12 units away so that the soldier is still on its way after the 40 frames,
  // about two thirds of a second, that follow the alert.
  firing_at({0, 0, 12});
  soldier_at({0, 0, 0});
  frames(1);
  move->start_firing();
  frames(40);
  ASSERT_TRUE(agent->has_path);
  world->send(move->game_object(), "golden_shot_stop_navmesh_agent");
  // Two frames pass before the place is noted; over the next second the soldier may then drift
  // less than 0.3 units.
  frames(2);
  const Vec3 at = move->transform().position();
  frames(60);
  EXPECT_LT(glm::distance(move->transform().position(), at), 0.3f);
  EXPECT_FALSE(agent->has_path);
}

}  // namespace
}  // namespace brack::test

namespace brack::test {
namespace {

// The positions environment and the patrol template together: three
// soldiers patrol apart, and the alert sends each to a firing position of its
// own.
TEST_F(EnemyMoveTest, ThePositionsEnvironmentServesThreePatrolSoldiers) {
  // Nothing is added by hand here, neither floor nor pools, so besides the soldiers themselves
  // this template is all the test puts in the world.
  GameObject* env = world->instantiate(load("templates/enemies/env_positions"));
  ASSERT_TRUE(env);
  std::vector<enemy_movement1*> soldiers;
  for (const Vec3& at : {Vec3(-10, 0, -2), Vec3(10, 0, -2), Vec3(0, 0, -8)}) {
    GameObject* s = world->instantiate(load("templates/enemies/soldier_patrol"), at, Quat(1, 0, 0, 0));
    ASSERT_TRUE(s);
    soldiers.push_back(s->get_component<enemy_movement1>());
  }
  frames(600);
  std::set<int> wander;
  for (auto* s : soldiers) wander.insert(s->recieve_pos_wand);
  EXPECT_EQ(wander.size(), 3u);
  // Three different indices are not enough on their own: -1, 0 and 1 would also make a set of
  // three, with one soldier holding nothing.
  EXPECT_EQ(wander.count(-1), 0u);
  for (auto* s : soldiers) s->start_firing();
  std::vector<bool> fired(soldiers.size(), false);
  ASSERT_TRUE(until(
      [&] {
        bool all = true;
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
          // Each soldier's success is remembered, because one may stand up or leave its cover
          // before the last one arrives. They need not all be in cover on the same frame.
          if (soldiers[i]->crouching || soldiers[i]->pillar_check) fired[i] = true;
          all = all && fired[i];
        }
        return all;
      },
      30.0f));
  std::set<int> firing;
  for (auto* s : soldiers) firing.insert(s->recieve_pos_firing);
  EXPECT_EQ(firing.size(), 3u);
}

}  // namespace
}  // namespace brack::test
