// The humvee: which end point it drives to, when it opens fire, how much it
// takes, and what it leaves behind.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/point_list.h"
#include "vehicles/humvee_controller.h"
#include "vehicles/vehicle_fixture.h"

namespace brack::test {
namespace {

// Lays lanes from two tagged marker lists and puts a humvee on one of them. The tests build the
// lanes first, then the humvee, and run at least one frame before they read what it chose.
class Humvee : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    // The world is handed the content and preferences that the base set-up opens, so it has to
    // come second.
    make_world();
  }
  // Point lists of `count` markers along x, 100 m apart, at z.
  void points(const char* tag, int count, float z) {
    GameObject& holder = object(tag);
    holder.set_tag(tag);
    auto* list = holder.add_component<point_list>();
    // Markers go in by rising index, so list index i is the marker at x = 100 * i; three lanes
    // give x = 0, 100 and 200.
    for (int i = 0; i < count; ++i)
      list->trasn.push_back(object(std::string(tag) + std::to_string(i), Vec3(100.0f * i, 0, z), &holder).ref());
  }
  void lanes(int count) {
    points("humvee_spawn_pos", count, 0.0f);
    points("humvee_end_pos", count, 300.0f);
  }
  // The gun is a probe, so opening fire shows up in the log as "Gun:start_firing". The default
  // place is 800 m short of the end points at z = 300, far outside any stopping distance.
  humvee_controller& humvee(int spawn_id, const Vec3& at = Vec3(0, 0, -500)) {
    GameObject& o = object("Humvee", at);
    o.set_tag("Enemy");
    auto* h = o.add_component<humvee_controller>();
    h->weapon = probe("Gun").ref();
    // The id goes in before the humvee's first frame, so it is there when the end point is chosen.
    world->send(o, "set_spawn_id", spawn_id);
    return *h;
  }
  std::size_t shots_opened() const { return heard_starting("Gun:start_firing").size(); }
};

struct LaneCase {
  int spawn_id;
  int lanes;
  int end;  // -1: any of them
};

class EndPoint : public Humvee, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(EndPoint, DrivesToTheEndOfItsLane) {
  lanes(GetParam().lanes);
  auto& h = humvee(GetParam().spawn_id);
  frames(1);
  EXPECT_TRUE(h.is_moving);
  EXPECT_EQ(h.max_end_pos, GetParam().lanes);
  EXPECT_FLOAT_EQ(h.target_point.z, 300.0f);
  const float x = h.target_point.x;
  if (GetParam().end >= 0) {
    EXPECT_FLOAT_EQ(x, 100.0f * GetParam().end);
  } else {
    // The markers sit on exact multiples of 100, so plain equality is enough here.
    EXPECT_TRUE(x == 0.0f || x == 100.0f || x == 200.0f) << x;
  }
  EXPECT_GE(h.stopping_distance, 5.0f);
  EXPECT_LE(h.stopping_distance, 14.0f);
  // The cast drops any fraction, so this holds for whole numbers alone: 7.0 passes, while 7.5
  // would be compared with 7.
  EXPECT_EQ(h.stopping_distance, static_cast<float>(static_cast<int>(h.stopping_distance)));
}

// Id 2 of three lanes is the last valid index and gives x = 200. Ids 3 and -1 lie just outside 0
// to 2, where any of the three ends will do.
INSTANTIATE_TEST_SUITE_P(Lanes, EndPoint,
                         ::testing::Values(LaneCase{2, 3, 2}, LaneCase{0, 3, 0}, LaneCase{3, 3, -1},
                                           LaneCase{-1, 3, -1}));

TEST_F(Humvee, StopsShortOfTheEndAndOpensFireOnce) {
  lanes(1);
  // From z = 296 the end is 4 m away, less than the smallest stopping distance of 5.
  auto& h = humvee(0, Vec3(0, 0, 296));  // already within any stopping distance
  frames(4);
  EXPECT_EQ(shots_opened(), 0u);  // the arrival test runs every fifth frame
  frames(1);
  EXPECT_FALSE(h.is_moving);
  EXPECT_EQ(shots_opened(), 1u);
  // Twenty more frames take in four further arrival tests, at frames 10, 15, 20 and 25, and none
  // may fire again.
  frames(20);
  EXPECT_EQ(shots_opened(), 1u);
}

TEST_F(Humvee, TakesExactlyItsHealthAndDiesAtTheNextPoint) {
  lanes(1);
  auto& h = humvee(0);
  frames(1);
  // Exactly 100 points bring the health to 0, which the humvee still survives; the single point
  // after that takes it below.
  h.damage(100);
  EXPECT_EQ(h.total_health, 0);
  EXPECT_FALSE(h.is_destroyed);
  // Sent by name instead of called, so the binding of "damage_is" to the humvee is tested as well.
  world->send(h.game_object(), "damage_is", 1.0f);
  EXPECT_TRUE(h.is_destroyed);
  // The count is a static, so this exact value relies on it being 0 when the test begins.
  EXPECT_EQ(GameManager::humvee_destroyed, 1);
  EXPECT_TRUE(h.game_object().destroyed());
}

struct EndCase {
  const char* name;
  bool by_damage_first;
};

class SecondBlow : public Humvee, public ::testing::WithParamInterface<EndCase> {};

// Ends the humvee one way, then tries both ways again. The wreck template is set so that a second
// death would show as a second wreck as well as in the count.
TEST_P(SecondBlow, ChangesNothing) {
  lanes(1);
  auto& h = humvee(0);
  h.destroyed_car = load("templates/vehicle_wreck");
  frames(1);
  if (GetParam().by_damage_first) h.damage(500);
  else h.explode();
  h.explode();
  h.damage(500);
  EXPECT_EQ(GameManager::humvee_destroyed, 1);
  std::size_t wrecks = 0;
  // The world's list can still hold destroyed objects, so they are filtered out of the count.
  for (const auto& o : world->all_objects())
    if (o->name() == "VehicleWreck" && !o->destroyed()) ++wrecks;
  EXPECT_EQ(wrecks, 1u);
}

INSTANTIATE_TEST_SUITE_P(Ends, SecondBlow,
                         ::testing::Values(EndCase{"damage", true}, EndCase{"explode", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeftCase {
  const char* name;
  bool wreck;
  bool blast;
  bool by_damage;
  std::size_t wrecks, blasts;
};

class LeftBehind : public Humvee, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LeftBehind, IsTheWreckAndOnlyWhenShotTheBlast) {
  lanes(1);
  auto& h = humvee(0, Vec3(5, 0, -500));
  // A turned humvee, off the x axis origin, shows that the wreck takes over both place and
  // heading.
  h.transform().set_local_euler_angles(Vec3(0, 30, 0));
  if (GetParam().wreck) h.destroyed_car = load("templates/vehicle_wreck");
  if (GetParam().blast) h.air_strike_explosion = load("templates/vehicle_blast");
  frames(1);
  // One point more than the health of 100, the smallest single hit that destroys it.
  if (GetParam().by_damage) h.damage(101);
  else h.explode();
  std::size_t wrecks = 0, blasts = 0;
  for (const auto& o : world->all_objects()) {
    if (o->destroyed()) continue;
    if (o->name() == "VehicleWreck") {
      ++wrecks;
      EXPECT_EQ(o->transform().position(), Vec3(5, 0, -500));
      EXPECT_NEAR(o->transform().local_euler_angles().y, 30.0f, 1e-3f);
    }
    if (o->name() == "VehicleBlast") ++blasts;
  }
  EXPECT_EQ(wrecks, GetParam().wrecks);
  EXPECT_EQ(blasts, GetParam().blasts);
}

// The last row has both templates set yet expects no blast, because explode() leaves the wreck
// alone; the blast belongs to death by damage.
INSTANTIATE_TEST_SUITE_P(Templates, LeftBehind,
                         ::testing::Values(LeftCase{"shot_wreck_and_blast", true, true, true, 1, 1},
                                           LeftCase{"shot_no_wreck", false, true, true, 0, 1},
                                           LeftCase{"shot_nothing", false, false, true, 0, 0},
                                           LeftCase{"exploded_no_blast", true, true, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Humvee, DestroyedBeforeArrivingNeverOpensFire) {
  lanes(1);
  auto& h = humvee(0, Vec3(0, 0, 296));
  // Two frames end before the first arrival test on the fifth. The ten that follow pass frames 5
  // and 10, where a living humvee this close would have opened fire.
  frames(2);
  h.damage(1000);
  frames(10);
  EXPECT_EQ(shots_opened(), 0u);
}

}  // namespace
}  // namespace brack::test
