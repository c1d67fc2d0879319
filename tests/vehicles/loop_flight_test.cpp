// The carrier's flight round its waypoint loop: the order it flies, where it
// arrives, what the waypoints' records do, and when it holds still.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "core/level_state.h"
#include "vehicles/bird_movement_1.h"
#include "vehicles/bird_movement_Boat.h"
#include "vehicles/heli_movement.h"
#include "vehicles/speed_giver.h"
#include "vehicles/vehicle_fixture.h"

namespace brack::test {
namespace {

// One row of a loop. The defaults make an ordinary waypoint, so a test writes out just the fields
// it cares about, in this order.
struct Waypoint {
  Vec3 at;
  float speed = 5.0f;
  bool alert = false;
  bool fail = false;
  bool interjection = false;
};

class LoopFlight : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    make_world();
    // Level 1 keeps the boat moored, so the tests start from a level where all carriers fly.
    GameManager::level_no = 2;
    // The tags are how the carrier's messages find these probes; the names are what the log lines
    // begin with, "Env:" and "Gui:".
    probe("Env", "env");
    probe("Gui", "ingamegui");
  }
  // A loop container with its waypoints as direct children.
  GameObject& loop(const std::vector<Waypoint>& points, const char* tag = "heli_wandering_pos") {
    // The container and its records are complete before a carrier runs its first frame, which is
    // when the loop is read.
    GameObject& container = object("Loop");
    container.set_tag(tag);
    for (std::size_t i = 0; i < points.size(); ++i) {
      GameObject& w = object("W" + std::to_string(i + 1), points[i].at, &container);
      auto* r = w.add_component<speed_giver>();
      r->speed = points[i].speed;
      r->can_alert = points[i].alert;
      r->can_fail_level = points[i].fail;
      r->interjection_point = points[i].interjection;
    }
    return container;
  }
  // The mover type is a parameter so that the boat can share this helper with the default carrier.
  template <class Mover = bird_movement_1>
  Mover& carrier(const Vec3& at = Vec3(0.0f)) {
    return *object("Carrier", at).add_component<Mover>();
  }
  std::size_t shows() const { return heard_starting("Env:show_enemy").size(); }
};

TEST_F(LoopFlight, FliesTheLoopInHierarchyOrderAndNeverToTheContainer) {
  GameObject& container = loop({{Vec3(10, 0, 0)}, {Vec3(20, 0, 0)}});
  // A waypoint below another comes right after it.
  object("W2a", Vec3(30, 0, 0), container.find_child("W2")).add_component<speed_giver>();
  auto& mover = carrier();
  frames(1);
  // Four entries for three waypoints: the container itself takes index 0, followed by W1, W2 and
  // W2a.
  ASSERT_EQ(mover.way_points.size(), 4u);
  EXPECT_EQ(mover.way_points[3]->name(), "W2a");
  // The first frame has already chosen index 1. Five more steps give 2, 3, 1, 2, 3, so the wrap
  // goes from the last index back to 1 and skips the container at 0.
  std::vector<int> flown{mover.current_pt};
  for (int i = 0; i < 5; ++i) {
    mover.next_pt();
    flown.push_back(mover.current_pt);
  }
  EXPECT_EQ(flown, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  // The last step ended on index 3, which is W2a. Its place is given in world space, so its parent
  // at x = 20 adds nothing.
  EXPECT_EQ(mover.current_target, Vec3(30, 0, 0));
}

// A carrier that stands still (speed 0) `distance` from a failing waypoint:
// the fifth frame's test decides, however many enemies are left.
struct FailCase {
  float distance;
  bool lost;
};

class FailWaypoint : public LoopFlight, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailWaypoint, LosesTheLevelOnlyWithinReachOnTheFifthFrame) {
  // Speed 0 keeps the carrier at the origin, so the distance under test does not shrink while the
  // frames run. The second waypoint is far out of reach.
  loop({{Vec3(GetParam().distance, 0, 0), 0.0f, false, true}, {Vec3(50, 0, 50)}});
  // A soldier is still in the level, so the loss cannot come from there being none left.
  probe("Soldier", "enemy_soldier", Vec3(100, 0, 100));
  carrier();
  frames(4);
  EXPECT_TRUE(heard_starting("Gui:game_lost_called").empty());
  frames(1);
  EXPECT_EQ(heard_starting("Gui:game_lost_called").size(), GetParam().lost ? 1u : 0u);
}

// The rows close in on the limit from both sides: 3.29 still counts as reached and 3.35 no longer
// does.
INSTANTIATE_TEST_SUITE_P(Distances, FailWaypoint,
                         ::testing::Values(FailCase{3.2f, true}, FailCase{3.29f, true}, FailCase{3.35f, false},
                                           FailCase{6.0f, false}));

TEST_F(LoopFlight, AnAlertWaypointWakesEverySoldierOnArrival) {
  // The waypoint is 1 m away and has speed 0, so arrival is decided by the fifth frame's test and
  // not by any flying.
  loop({{Vec3(1, 0, 0), 0.0f, true}, {Vec3(50, 0, 0)}});
  probe("SoldierA", "enemy_soldier", Vec3(100, 0, 0));
  probe("SoldierB", "enemy_soldier", Vec3(-100, 0, 0));
  auto& mover = carrier();
  frames(5);
  EXPECT_EQ(heard_starting("SoldierA:start_action").size(), 1u);
  EXPECT_EQ(heard_starting("SoldierB:start_action").size(), 1u);
  // Arrival also moves the carrier on to the next waypoint, so the alert is not sent again from
  // the same one.
  EXPECT_EQ(mover.current_pt, 2);
  EXPECT_TRUE(heard_starting("Gui:").empty());  // an alert does not lose the level
}

TEST_F(LoopFlight, ABoostFliesAtTenPastOrdinaryWaypointsUntilTheFirstInterjectionPoint) {
  loop({{Vec3(100, 0, 0), 2.0f}, {Vec3(200, 0, 0), 3.0f}, {Vec3(300, 0, 0), 4.0f, false, false, true},
        {Vec3(400, 0, 0), 6.0f}});
  auto& mover = carrier();
  frames(1);
  EXPECT_FLOAT_EQ(mover.chasing_speed, 2.0f);
  // The boost comes in as a message by name, and it replaces the waypoint's own speed of 2 at
  // once.
  world->send(mover.game_object(), "increase_speed");
  EXPECT_FLOAT_EQ(mover.chasing_speed, 10.0f);

  // Choosing the first waypoint has already sent a "show_enemy", so the checks below count from
  // here.
  const std::size_t before = shows();
  mover.next_pt();  // ordinary: the boost holds
  EXPECT_FLOAT_EQ(mover.chasing_speed, 10.0f);
  EXPECT_EQ(shows(), before + 1);
  mover.next_pt();  // interjection point: the boost ends with an extra "show_enemy"
  EXPECT_FLOAT_EQ(mover.chasing_speed, 4.0f);
  EXPECT_FALSE(mover.increase_speed_bool);
  // One message from the ordinary step and two from the interjection point, one for choosing it
  // and one for ending the boost.
  EXPECT_EQ(shows(), before + 3);
  // With the boost over, a waypoint's own speed counts again.
  mover.next_pt();
  EXPECT_FLOAT_EQ(mover.chasing_speed, 6.0f);
}

TEST_F(LoopFlight, AnInterjectionPointWithoutABoostJustSetsItsSpeed) {
  loop({{Vec3(100, 0, 0), 2.0f, false, false, true}, {Vec3(200, 0, 0)}});
  auto& mover = carrier();
  frames(1);
  EXPECT_FLOAT_EQ(mover.chasing_speed, 2.0f);
  // Just the one message for choosing the waypoint; the extra one needs a boost to end.
  EXPECT_EQ(shows(), 1u);
}

struct StillCase {
  const char* name;
  bool kill_cam;
  bool tutorial;
  bool moves;
};

class HoldsStill : public LoopFlight, public ::testing::WithParamInterface<StillCase> {};

TEST_P(HoldsStill, DuringTheKillCamAndTheTutorial) {
  // Both flags are static and are set in each row, so no row depends on what the one before left
  // behind.
  level_state::is_golden_bullet = GetParam().kill_cam;
  level_state::is_tut_running = GetParam().tutorial;
  loop({{Vec3(0, 0, 100)}, {Vec3(100, 0, 0)}});
  auto& mover = carrier();
  // Half a second, long enough for a carrier that is free to move to leave the origin.
  frames(30);
  EXPECT_EQ(mover.transform().position() != Vec3(0.0f), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Flags, HoldsStill,
                         ::testing::Values(StillCase{"playing", false, false, true},
                                           StillCase{"kill_cam", true, false, false},
                                           StillCase{"tutorial", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopFlight, TheBoatStaysMooredOnLevelOneOnly) {
  for (int level : {1, 2}) {
    // Called again by hand so that each level gets a new world and an empty log. It also sets the
    // level to 2, so the level under test must be assigned after it.
    SetUp();
    GameManager::level_no = level;
    // The boat looks for its own container tag, not the one the helper uses by default.
    loop({{Vec3(0, 0, 100)}, {Vec3(100, 0, 0)}}, "boat_wandering_pos");
    auto& boat = carrier<bird_movement_Boat>();
    frames(30);
    EXPECT_EQ(boat.transform().position() != Vec3(0.0f), level != 1) << "level " << level;
    EXPECT_EQ(shows(), 0u) << "the boat shows no enemies when it chooses a waypoint";
  }
}

TEST_F(LoopFlight, FliesTowardsTheWaypointTurningAsItGoes) {
  loop({{Vec3(0, 0, 40), 10.0f}, {Vec3(40, 0, 40), 10.0f}});
  auto& mover = carrier();
  seconds(4.0f);
  EXPECT_EQ(mover.current_pt, 2);  // the first waypoint has been reached
  // Both waypoints lie at z = 40, so this still holds once the carrier has begun to turn towards
  // the second.
  EXPECT_GT(mover.transform().position().z, 30.0f);
}

TEST_F(LoopFlight, WithoutAContainerItSaysSoAndStaysPut) {
  // Emptied first, so that a line logged earlier cannot satisfy the search below.
  log().clear_recent();
  auto& mover = carrier();
  frames(10);
  EXPECT_TRUE(mover.way_points.empty());
  EXPECT_EQ(mover.transform().position(), Vec3(0.0f));
  const auto& lines = log().recent();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("heli_wandering_pos Container Could not found") != std::string::npos;
  }));
}

TEST_F(LoopFlight, TheApproachHandsOverToTheLoopOnceAtTheFirstWaypoint) {
  loop({{Vec3(0, 0, 3)}, {Vec3(10, 0, 0)}});
  GameObject& heli = object("Heli");
  auto* approach = heli.add_component<heli_movement>();
  auto* flyer = heli.add_component<bird_movement_1>();
  // Both movers sit on the same object, so the loop flyer is off until the approach hands over;
  // otherwise the two would move it together.
  flyer->set_enabled(false);
  // At 3.5 m/s half a second covers 1.75 m of the 3 m. The whole way takes about 0.86 s, well
  // inside the 1.5 s reached below.
  seconds(0.5f);
  EXPECT_FALSE(approach->reached);
  EXPECT_FALSE(flyer->enabled());
  seconds(1.0f);  // 3 m at 3.5 m/s
  EXPECT_TRUE(approach->reached);
  // The approach switches itself off as it enables the flyer, which leaves one mover in charge.
  EXPECT_FALSE(approach->enabled());
  EXPECT_TRUE(flyer->enabled());
}

}  // namespace
}  // namespace brack::test
