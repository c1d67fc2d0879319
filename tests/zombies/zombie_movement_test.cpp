/*
 * Follows the jumper from its wait, through the leap onto a marked spot, to the handover from its
 * movement component to its attack component. The fixture builds one landing spot and one jumper,
 * and the tests then step frames and read the component's public state and the animator's flags.
 * The handover is seen as one component being disabled and the other enabled.
 */
#include "enemies/enemy_attacking_1.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "zombies/zombie_fixture.h"
#include "zombies/zombie_movement.h"

namespace brack::test {
namespace {

// A jumper 18 units from its single landing spot, both on the ground.
class JumperTest : public ZombieTest {
 public:
  void SetUp() override {
    ZombieTest::SetUp();
    // The spot is a child of the tagged list. Both are made before the jumper, so they exist
    // whenever it looks for them.
    GameObject& list = marker("JumpSpots", Vec3(0.0f), "for_jummping");
    GameObject& spot = world->create_object("Spot0", &list);
    spot.transform().set_position(kSpot);
    jumper_obj = &spawn("templates/zombies/zombie_jumper", kStart);
    jumper = jumper_obj->get_component<zombie_movement>();
    attack = jumper_obj->get_component<enemy_attacking_1>();
  }
  const Animator& anim() const { return *jumper->anim_controller; }

  static constexpr Vec3 kStart{0.0f, 0.0f, 30.0f};
  static constexpr Vec3 kSpot{0.0f, 0.0f, 12.0f};
  GameObject* jumper_obj = nullptr;
  zombie_movement* jumper = nullptr;
  enemy_attacking_1* attack = nullptr;
};

TEST_F(JumperTest, LeapsOntoTheSpotInOneHundredFramesAndLandsAtTheNextCheck) {
  ASSERT_TRUE(until([&] { return jumper->can_jump; }, 5.0f));
  // This frame's update has not yet moved it: the jump starts next frame.
  EXPECT_EQ(jumper->current_state_name, "idle");
  float apex = 0.0f;
  int n = 0;
  // Counts frames until the jumper is within a millimetre of the spot, tracking the highest point
  // on the way. The limit of 200 ends a leap that never arrives.
  while (glm::distance(jumper_obj->transform().position(), kSpot) > 1e-3f && n < 200) {
    frames(1);
    ++n;
    apex = std::max(apex, jumper_obj->transform().position().y);
  }
  EXPECT_EQ(n, 100);
  EXPECT_NEAR(apex, 4.0f, 0.01f);
  // Arriving does not end the jump: the flag stays set until the landing test notices.
  EXPECT_TRUE(anim().get_bool("jump"));
  // The landing test runs on every fifth frame.
  int more = 0;
  while (jumper->can_jump && more < 10) {
    frames(1);
    ++more;
  }
  EXPECT_LE(more, 5);
  EXPECT_FALSE(jumper->can_jump);
  EXPECT_FALSE(anim().get_bool("jump"));
  EXPECT_FLOAT_EQ(jumper->inc, 0.0f);
}

// `hit_first` strikes the jumper before the alarm; `handed_over` says whether the attack component
// should then be in charge.
struct AlarmCase {
  bool hit_first;
  bool handed_over;
};

class JumperAlarmTest : public JumperTest, public ::testing::WithParamInterface<AlarmCase> {};

// In both cases exactly one of the two components ends up enabled.
TEST_P(JumperAlarmTest, StartActionHandsOverUnlessHit) {
  frames(2);
  if (GetParam().hit_first) jumper->hit_play_2();
  world->send(*jumper_obj, "start_action");
  EXPECT_EQ(jumper->enabled(), !GetParam().handed_over);
  EXPECT_EQ(attack->enabled(), GetParam().handed_over);
}

INSTANTIATE_TEST_SUITE_P(Alarm, JumperAlarmTest,
                         ::testing::Values(AlarmCase{false, true}, AlarmCase{true, false}));

// Being hit does not start the fight at once: the throw plays first, and the attack component
// takes over within 5 s.
TEST_F(JumperTest, HitWhileStandingThrowsThenFights) {
  frames(2);
  jumper->hit_play_2();
  EXPECT_TRUE(jumper->is_hitted);
  EXPECT_EQ(jumper->current_state_name, "Throwing_rock");
  ASSERT_TRUE(until([&] { return attack->enabled(); }, 5.0f));
  EXPECT_FALSE(jumper->enabled());
  EXPECT_FLOAT_EQ(anim().get_float("mover_speed"), 0.2f);
  EXPECT_FALSE(anim().get_bool("being_hit"));
}

TEST_F(JumperTest, WithoutALandingSpotItStays) {
  // The first jumper is still in the world; the one under test is spawned after the list has gone.
  world->destroy(*world->find_with_tag("for_jummping"));
  GameObject& lone = spawn("templates/zombies/zombie_jumper", Vec3(5.0f, 0.0f, 30.0f));
  // 300 frames are 5 s, the time the leap test allows a jumper to get ready.
  frames(300);
  EXPECT_FLOAT_EQ(lone.transform().position().z, 30.0f);
}

}  // namespace
}  // namespace brack::test
