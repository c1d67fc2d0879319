// Agents on a navmesh from raw triangles, driven by the world's frame.
#include "platform/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/nav/nav_geometry.h"
#include "platform/core/log.h"
#include "platform/nav/nav_patrol.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/test_world.h"
#include "support/frame_step.h"
#include "platform/nav/nav_wall.h"

namespace brack::test {
namespace {


// Drives NavMeshAgent over a navmesh by stepping world frames and reading back the agent's fields
// and transform. The fixture registers a Navigation service, gives it a 40 x 40 floor with a wall
// across the middle, and has helpers to place agents and step time. A test gives an order, runs
// frames up to a count or a condition, then checks position, velocity and remaining_distance. Many
// routes run along z = -12, clear of the wall's ends at z = +-8, so their lengths are plain
// differences in x.
float flat_distance(const Vec3& a, const Vec3& b) {
  return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

class NavAgentTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The world takes ownership of the service; nav is a borrowed pointer, good for as long as
    // world lives.
    nav = world.add_service(std::make_unique<Navigation>());
    // The ground goes in before a test makes its agents, since some tests expect on_nav_mesh right
    // after agent_at returns, with no frame run.
    nav->add_geometry(joined(floor_tris(-20, -20, 20, 20), box_tris(kWallCenter, kWallSize)));
  }
  NavMeshAgent& agent_at(const Vec3& p, const std::string& name = "soldier") {
    GameObject& o = world.create_object(name);
    // Set before the component is added, so that placement done on adding uses p and not the
    // object's starting position.
    o.transform().set_position(p);
    auto* a = o.add_component<NavMeshAgent>();
    a->angular_speed = 720.0f;
    return *a;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(kDt);
  }
  // Runs until `done` or the frame budget is spent; false on timeout.
  template <class F>
  bool run_until(F done, int max_frames = 1200) {
    // The frame comes before the check, so a condition that already holds still costs one frame.
    // The speed test below puts 60 frames at about one second, which makes the default budget
    // about 20 seconds.
    for (int i = 0; i < max_frames; ++i) {
      world.frame(kDt);
      if (done()) return true;
    }
    return false;
  }
  World world;
  Navigation* nav = nullptr;
};

TEST_F(NavAgentTest, ReachesATargetRoundAWallNotThroughIt) {
  NavMeshAgent& a = agent_at({-8, 0.4f, 0});
  ASSERT_TRUE(a.on_nav_mesh);
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.03f);  // snapped onto the floor
  ASSERT_TRUE(a.set_destination({8, 0, 0}));
  // The order is accepted in the call but the path comes with a frame; until then the remaining
  // distance is infinite, not zero, so it cannot pass for an arrival.
  EXPECT_TRUE(a.path_pending);
  EXPECT_TRUE(std::isinf(a.remaining_distance));

  std::vector<Vec3> corners;
  // A separate query on the same mesh gives the length to expect, which is more than the straight
  // 16 m.
  ASSERT_TRUE(nav->find_path({-8, 0, 0}, {8, 0, 0}, corners));
  const float planned = path_length(corners);

  run(1);
  EXPECT_FALSE(a.path_pending);
  EXPECT_TRUE(a.has_path);
  EXPECT_NEAR(a.remaining_distance, planned, 0.5f);

  Vec3 last = a.transform().position();
  float prev_remaining = a.remaining_distance;
  bool went_through = false, remaining_rose = false;
  const bool arrived = run_until([&] {
    const Vec3 p = a.transform().position();
    // Tests the whole move since the last frame, so a jump across the 2 m thick wall would be
    // caught too. This needs last to be updated after the test.
    went_through |= crosses_footprint(last, p, kWallCenter, kWallSize);
    remaining_rose |= a.remaining_distance > prev_remaining + 0.05f;
    prev_remaining = a.remaining_distance;
    last = p;
    // Needs exactly zero velocity as well as nearness, so an agent still braking or passing by
    // does not count as arrived.
    return flat_distance(p, Vec3(8, 0, 0)) < 0.2f && glm::length(a.velocity) == 0.0f;
  });
  ASSERT_TRUE(arrived) << "stuck at " << last.x << "," << last.z;
  EXPECT_FALSE(went_through);
  EXPECT_FALSE(remaining_rose);
  EXPECT_LE(a.remaining_distance, 0.1f);
  EXPECT_TRUE(a.has_path);  // arrival keeps the path until it is cleared
  // It was turned to face the way it went: the last leg runs along +x or so.
  EXPECT_GT(a.transform().forward().x, 0.3f);
}

TEST_F(NavAgentTest, StopHaltsAtOnceAndResumeGoesOn) {
  NavMeshAgent& a = agent_at({-8, 0, -12});
  a.set_destination({8, 0, -12});
  run(40);
  const float moving_remaining = a.remaining_distance;
  ASSERT_GT(glm::length(a.velocity), 1.0f);

  a.stop();
  EXPECT_TRUE(a.is_stopped);
  const Vec3 held = a.transform().position();
  run(30);
  EXPECT_LT(glm::distance(a.transform().position(), held), 0.05f);
  EXPECT_EQ(glm::length(a.velocity), 0.0f);
  EXPECT_TRUE(a.has_path);
  // Stopping keeps the path and its distance, which is why resume() needs no new destination.
  EXPECT_NEAR(a.remaining_distance, moving_remaining, 0.1f);

  a.resume();
  EXPECT_TRUE(run_until([&] { return a.remaining_distance <= 0.1f; }));
  EXPECT_NEAR(a.transform().position().x, 8.0f, 0.2f);
}

TEST_F(NavAgentTest, ResetPathForgetsTheDestinationAndBrakes) {
  NavMeshAgent& a = agent_at({-8, 0, -12});
  a.set_destination({8, 0, -12});
  run(60);
  // Unlike stop(), this drops the path and lets the agent brake. The fields clear within the call,
  // while the motion dies out over the next frames.
  a.reset_path();
  EXPECT_FALSE(a.has_path);
  EXPECT_FALSE(a.path_pending);
  EXPECT_EQ(a.remaining_distance, 0.0f);
  const Vec3 at_reset = a.transform().position();
  run(90);
  // Slowed to a halt within what its acceleration allows (v^2 / 2a ~ 0.8 m).
  EXPECT_LT(glm::distance(a.transform().position(), at_reset), 1.2f);
  EXPECT_LT(glm::length(a.velocity), 0.05f);
  EXPECT_FALSE(a.has_path);
  const Vec3 rest = a.transform().position();
  run(30);
  EXPECT_LT(glm::distance(a.transform().position(), rest), 0.01f);
}

TEST_F(NavAgentTest, StoppingDistanceEndsShortOfTheTarget) {
  NavMeshAgent& a = agent_at({-15, 0, -12});
  a.stopping_distance = 3.0f;
  a.set_destination({10, 0, -12});
  // Velocity is also zero while an agent waits for its path, so has_path must hold too. Rest is
  // then expected at x = 10 - 3 = 7.
  ASSERT_TRUE(run_until([&] { return a.has_path && glm::length(a.velocity) == 0.0f; }));
  EXPECT_NEAR(a.transform().position().x, 7.0f, 0.3f);
  EXPECT_LE(a.remaining_distance, 3.0f);
}

TEST_F(NavAgentTest, NothingMovesAtTimeScaleZero) {
  NavMeshAgent& a = agent_at({-8, 0, -12});
  a.set_destination({8, 0, -12});
  run(10);
  world.set_time_scale(0.0f);
  const Vec3 p = a.transform().position();
  run(30);
  EXPECT_EQ(a.transform().position(), p);
  world.set_time_scale(1.0f);
  run(10);
  EXPECT_GT(a.transform().position().x, p.x);
}

TEST_F(NavAgentTest, SpeedIsReadEveryStep) {
  NavMeshAgent& a = agent_at({-15, 0, -12});
  // Lets a new speed settle within the five frames run before each measurement, so 60 frames cover
  // about 1 m at speed 1 and 4 m at speed 4.
  a.acceleration = 1000.0f;
  a.set_destination({15, 0, -12});
  run(30);
  a.speed = 1.0f;
  run(5);
  const float x0 = a.transform().position().x;
  run(60);
  EXPECT_NEAR(a.transform().position().x - x0, 1.0f, 0.1f);
  a.speed = 4.0f;
  run(5);
  const float x1 = a.transform().position().x;
  run(60);
  EXPECT_NEAR(a.transform().position().x - x1, 4.0f, 0.2f);
}

TEST_F(NavAgentTest, DisabledAgentsLeaveTheCrowdAndComeBack) {
  NavMeshAgent& a = agent_at({-8, 0, -12});
  a.set_destination({8, 0, -12});
  run(20);
  a.set_enabled(false);
  EXPECT_FALSE(a.on_nav_mesh);
  const Vec3 p = a.transform().position();
  run(30);
  EXPECT_EQ(a.transform().position(), p);
  a.set_enabled(true);
  run(1);
  EXPECT_TRUE(a.on_nav_mesh);
  EXPECT_TRUE(run_until([&] { return a.remaining_distance <= 0.1f; }));  // the order was kept
}

TEST_F(NavAgentTest, DestroyedAgentsAreDropped) {
  NavMeshAgent& a = agent_at({-8, 0, -12});
  agent_at({-8, 0, 12}, "other").set_destination({8, 0, 12});
  a.set_destination({8, 0, -12});
  run(5);
  EXPECT_EQ(nav->agent_count(), 2u);
  world.destroy(a.game_object());
  run(2);
  EXPECT_EQ(nav->agent_count(), 1u);
  GameObject& b = world.create_object("third");
  b.add_component<NavMeshAgent>();
  // Removes the component while its object lives on; the count must still come back to the one
  // agent named "other".
  world.destroy(*b.get_component<NavMeshAgent>());
  run(2);
  EXPECT_EQ(nav->agent_count(), 1u);
}

TEST_F(NavAgentTest, WarpJumpsAndKeepsTheOrder) {
  NavMeshAgent& a = agent_at({-8, 0, -12});
  a.set_destination({8, 0, -12});
  run(5);
  ASSERT_TRUE(a.warp({5, 3, -12}));  // snapped down onto the floor
  EXPECT_NEAR(a.transform().position().x, 5.0f, 0.05f);
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.03f);
  EXPECT_FALSE(a.warp({100, 0, 100}));  // far from any floor: stays
  EXPECT_NEAR(a.transform().position().x, 5.0f, 0.05f);
  run(1);
  // The order still ends at x = 8, so 8 - 5 leaves 3 m; after the move to x = -5 below it is 8 + 5
  // = 13.
  EXPECT_NEAR(a.remaining_distance, 3.0f, 0.1f);
  // Moving the object by code warps the agent too.
  a.transform().set_position({-5, 0, -12});
  run(1);
  EXPECT_NEAR(a.transform().position().x, -5.0f, 0.2f);
  EXPECT_NEAR(a.remaining_distance, 13.0f, 0.3f);
}

TEST_F(NavAgentTest, ADestinationHighAboveIsTakenFromTheGroundBelow) {
  NavMeshAgent& a = agent_at({-15, 0, -12});
  ASSERT_TRUE(a.set_destination({-10, 30, -12}));  // the player's helicopter
  EXPECT_NEAR(a.destination.y, 0.0f, 0.03f);
  EXPECT_NEAR(a.destination.x, -10.0f, 0.05f);
  // The refused order also clears the one accepted above, which was still pending because no frame
  // has run.
  EXPECT_FALSE(a.set_destination({500, 0, 500}));
  EXPECT_FALSE(a.has_path);
  EXPECT_FALSE(a.path_pending);
}

TEST_F(NavAgentTest, AgentsOffTheMeshWaitAndJoinWhenItArrives) {
  LogCapture capture;
  NavMeshAgent& a = agent_at({60, 0, 60});
  EXPECT_FALSE(a.on_nav_mesh);
  // Refused for lack of ground, yet kept as pending: the agent walks to x = 65 once the floor
  // added below reaches it.
  EXPECT_FALSE(a.set_destination({65, 0, 60}));
  EXPECT_TRUE(a.path_pending);
  run(3);
  EXPECT_EQ(capture.count("is not close enough to the navmesh"), 1u);
  nav->add_geometry(floor_tris(50, 50, 70, 70));
  run(1);
  EXPECT_TRUE(a.on_nav_mesh);
  EXPECT_TRUE(run_until([&] { return a.has_path && a.remaining_distance <= 0.1f; }));
  EXPECT_NEAR(a.transform().position().x, 65.0f, 0.2f);
}

// A creation pass places the agents it made before their start; when it also
// changed the mesh, agents left off the old one get their try then too.
TEST_F(NavAgentTest, APassThatBringsGroundPlacesItsAgentsAndThoseThatWaited) {
  LogCapture capture;
  GameObject& pad = world.create_object("pad");
  pad.transform().set_position({100, -0.5f, 100});
  // One unit high and centred at y = -0.5, so the top lies at y = 0, right under the rider.
  pad.add_component<BoxCollider>()->size = Vec3(20, 1, 20);
  GameObject& rider = world.create_object("rider", &pad);
  rider.transform().set_position({100, 0, 100});
  rider.add_component<NavMeshAgent>();
  run(2);
  NavMeshAgent& waiting = agent_at({60, 0, 60}, "waiting");
  run(2);
  world.create_object("tick");  // a pass of its own after the agent came
  ASSERT_FALSE(waiting.on_nav_mesh);
  // The copied pad spans 50 to 70 in x and z with its top at y = 0, so this one call brings ground
  // both to its own rider and to the waiting agent at (60, 0, 60).
  GameObject* copy = world.instantiate(pad, {60, -0.5f, 60}, Quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  // No frame has run since.
  EXPECT_TRUE(copy->find_child("rider")->get_component<NavMeshAgent>()->on_nav_mesh);
  EXPECT_TRUE(waiting.on_nav_mesh);
  // A pass that changes no ground places only its own.
  GameObject& bare = world.create_object("bare");
  bare.transform().set_position({0, 0, -10});
  bare.add_component<NavMeshAgent>();
  GameObject* more = world.instantiate(bare, {5, 0, -10}, Quat(1, 0, 0, 0));
  EXPECT_TRUE(more->get_component<NavMeshAgent>()->on_nav_mesh);
}

TEST_F(NavAgentTest, MessagesDriveTheAgent) {
  NavMeshAgent& a = agent_at({-8, 0, -12});
  GameObject& o = a.game_object();
  EXPECT_TRUE(world.send(o, "set_destination", Vec3(8, 0, -12)));
  run(20);
  EXPECT_TRUE(world.send(o, "stop"));
  // Checked with no frame in between: the message has done its work by the time send() returns.
  EXPECT_TRUE(a.is_stopped);
  EXPECT_TRUE(world.send(o, "resume"));
  EXPECT_FALSE(a.is_stopped);
  EXPECT_TRUE(world.send(o, "set_speed", 2));
  EXPECT_EQ(a.speed, 2.0f);
  EXPECT_TRUE(world.send(o, "reset_path"));
  EXPECT_FALSE(a.has_path);
  EXPECT_TRUE(world.send(o, "warp", Vec3(0, 0, -15)));
  EXPECT_NEAR(a.transform().position().z, -15.0f, 0.05f);
}

TEST_F(NavAgentTest, ManyAgentsGrowTheCrowdAndAllArrive) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 80; ++i) {
    // Twenty rows by four columns: i = 25 gives z = -18 + 5 * 1.8 = -9 and x = -18 + 1 * 1.5 =
    // -16.5, with its target at x = 13.5. Rows between z = -8 and 8 must go round the wall.
    const float z = -18.0f + static_cast<float>(i % 20) * 1.8f;
    const float x = -18.0f + static_cast<float>(i / 20) * 1.5f;
    NavMeshAgent& a = agent_at({x, 0, z}, "a" + std::to_string(i));
    a.set_destination({x + 30.0f, 0, z});
    agents.push_back(&a);
  }
  EXPECT_GE(nav->crowd_capacity(), 80);
  for (NavMeshAgent* a : agents) ASSERT_TRUE(a->on_nav_mesh);
  run(900);
  int near = 0;
  // Adds 0 or 1 per agent; one with a pending path has infinite distance and is not counted. Up to
  // ten of the 80 may still be held up.
  for (NavMeshAgent* a : agents) near += a->remaining_distance < 2.0f;
  EXPECT_GE(near, 70);
}

}  // namespace
}  // namespace brack::test

namespace brack::test {
namespace {

TEST_F(NavAgentTest, APatrolVisitsItsPointsInTurnAndPassesOverBadOnes) {
  NavMeshAgent& a = agent_at({-8, 0, -12});
  auto* patrol = a.game_object().add_component<NavPatrol>();
  // Point 1 is far off the floor and is passed over without counting as a visit, so points 0 and 2
  // make the two visits. The straight line between those two crosses the wall, hence a longer
  // route and a larger frame budget.
  patrol->points = {{8, 0, -12}, {300, 0, 300}, {-8, 0, 12}};
  patrol->loop = false;
  patrol->pause = 0.5f;
  LogCapture capture;
  ASSERT_TRUE(run_until([&] { return patrol->visits == 2; }, 2400));
  EXPECT_NEAR(a.transform().position().z, 12.0f, 0.2f);
  EXPECT_EQ(capture.count("point 1 of \"soldier\" is off the navmesh"), 1u);
  // About two seconds, longer than the half-second pause, so a patrol that went on despite loop
  // being off would show here.
  run(120);
  EXPECT_EQ(patrol->visits, 2);
  EXPECT_EQ(patrol->index, 2);
}

}  // namespace
}  // namespace brack::test
