// The air strike: its timings, what it hits, and when it does nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "vehicles/air_strike_movement.h"
#include "vehicles/vehicle_fixture.h"

namespace brack::test {
namespace {

// Sets up a world whose cue listener is the only probe. Each test places the player and the
// targets it needs before calling aircraft(), so a case can leave the player or the soldiers out.
class AirStrike : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    make_world();
    probe("Cues", "interactive_sound");
  }
  // The height of 4 reappears in the expected start and end points of the sweep, which differ from
  // the player's position only in z.
  GameObject& player() { return probe("PlayerRig", "Player", Vec3(0, 4, 0)); }
  // Keeps the object in `plane` as well, so a test can ask whether the aircraft has left.
  air_strike_movement& aircraft() {
    plane = &object("Aircraft");
    return *plane->add_component<air_strike_movement>();
  }
  GameObject* plane = nullptr;
};

// With the player at z 0 the path runs from -50 to 150. The start is bracketed: still waiting at
// about 1.4 seconds, moving by about 1.6.
TEST_F(AirStrike, SweepsFromBehindThePlayerAfterTheRadioCall) {
  player();
  auto& a = aircraft();
  frames(1);
  EXPECT_EQ(a.start_pos, Vec3(0, 4, -50));
  EXPECT_EQ(a.final_pos, Vec3(0, 4, 150));
  EXPECT_EQ(heard_starting("Cues:play_request_air_support").size(), 1u);
  seconds(1.4f);
  EXPECT_FALSE(a.can_move);
  EXPECT_EQ(a.transform().position(), Vec3(0, 4, -50));
  seconds(0.2f);
  EXPECT_TRUE(a.can_move);
  EXPECT_GT(a.transform().position().z, -50.0f);
  seconds(2.0f);
  EXPECT_EQ(a.transform().position(), Vec3(0, 4, 150));
}

// Offsets are measured from the helicopter's hit, not from the start, so the length of the radio
// call doesn't matter. The tolerance is one frame at 60 per second.
TEST_F(AirStrike, HitsTheHelicoptersThenOneSoldierEveryTenthOfASecond) {
  player();
  probe("HeliA", "Enemy");
  probe("HeliB", "Enemy");
  for (const char* name : {"S1", "S2", "S3"}) probe(name, "enemy_soldier");
  aircraft();
  seconds(2.0f);
  EXPECT_EQ(heard_starting("HeliA:damage_is"), std::vector<std::string>{"HeliA:damage_is 4000"});
  EXPECT_EQ(heard_starting("HeliB:damage_is").size(), 1u);
  const double hit = times_heard("HeliA:damage_is").front();
  std::vector<double> offsets;
  for (const char* name : {"S1", "S2", "S3"}) {
    const auto t = times_heard(std::string(name) + ":die_with_air_strike");
    // Must stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(t.size(), 1u) << name;
    offsets.push_back(t.front() - hit);
  }
  EXPECT_NEAR(offsets[0], 0.0, 1e-6);
  EXPECT_NEAR(offsets[1], 0.1, 1.0 / 60.0 + 1e-6);
  EXPECT_NEAR(offsets[2], 0.2, 1.0 / 60.0 + 1e-6);
}

TEST_F(AirStrike, WithNoSoldiersOnlyTheHelicoptersAreHit) {
  player();
  probe("Heli", "Enemy");
  aircraft();
  seconds(2.0f);
  EXPECT_EQ(heard_starting("Heli:damage_is").size(), 1u);
  EXPECT_TRUE(heard_starting("S").empty());
}

TEST_F(AirStrike, ASoldierGoneBeforeItsTurnKeepsItsSlot) {
  player();
  GameObject& a = probe("S1", "enemy_soldier");
  GameObject& b = probe("S2", "enemy_soldier");
  probe("S3", "enemy_soldier");
  aircraft();
  // Steps single frames so that S2 is destroyed within the tenth of a second between S1's turn and
  // its own. The limit of 200 ends the loop if no strike comes.
  for (int i = 0; i < 200 && heard_starting("S1:").empty(); ++i) frames(1);
  ASSERT_EQ(heard_starting("S1:die_with_air_strike").size(), 1u);
  const double first = times_heard("S1:die_with_air_strike").front();
  world->destroy(b);
  seconds(0.5f);
  EXPECT_TRUE(heard_starting("S2:").empty());
  ASSERT_EQ(times_heard("S3:die_with_air_strike").size(), 1u);
  // 0.2 and not 0.1: the slot of the missing soldier still passes.
  EXPECT_NEAR(times_heard("S3:die_with_air_strike").front() - first, 0.2, 1.0 / 60.0 + 1e-6);
  (void)a;
}

TEST_F(AirStrike, WithoutAPlayerItOnlySaysSoAndLeavesAfterEightSeconds) {
  probe("Heli", "Enemy");
  // Drops earlier lines, so that only this aircraft can supply the message looked for below.
  log().clear_recent();
  aircraft();
  seconds(2.0f);
  EXPECT_TRUE(heard_starting("Heli:").empty());
  EXPECT_TRUE(heard_starting("Cues:").empty());
  const auto& lines = log().recent();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Player not found") != std::string::npos; }));
  // 2.0 + 5.9 = 7.9 seconds is just short of the eight, and another 0.2 takes it to 8.1.
  seconds(5.9f);
  EXPECT_FALSE(plane->destroyed());
  seconds(0.2f);
  EXPECT_TRUE(plane->destroyed());
}

TEST_F(AirStrike, APlayerGoneBeforeTheSweepMeansNoStrike) {
  GameObject& rig = player();
  probe("Heli", "Enemy");
  probe("S1", "enemy_soldier");
  auto& a = aircraft();
  seconds(1.0f);
  // One second in, the radio call is still running, so the aircraft has its start position but
  // hasn't moved.
  world->destroy(rig);
  seconds(2.0f);
  EXPECT_EQ(a.transform().position(), Vec3(0, 4, -50));
  EXPECT_FALSE(a.call_destruction);
  EXPECT_TRUE(heard_starting("Heli:").empty());
  EXPECT_TRUE(heard_starting("S1:").empty());
}

// At one every tenth of a second the eightieth soldier would come 7.9 seconds after the first. A
// cut at 6.5 seconds allows about 65, and the bounds leave room for waits that end on a frame.
TEST_F(AirStrike, SoldiersWhoseTurnHasNotComeBySixAndAHalfSecondsAreSpared) {
  player();
  for (int i = 0; i < 80; ++i) probe("Q" + std::to_string(i), "enemy_soldier");
  aircraft();
  seconds(9.0f);
  const auto hit = heard_starting("Q");
  EXPECT_GT(hit.size(), 60u);
  EXPECT_LT(hit.size(), 70u);
  EXPECT_TRUE(plane->destroyed());
}

}  // namespace
}  // namespace brack::test
