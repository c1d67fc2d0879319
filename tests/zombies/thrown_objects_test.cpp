/*
 * Flies the boss's rock, the player's grenade, the spitter and the acid splash through simulated
 * frames and checks their damage, timing and messages. Thrown objects and acid are held by
 * ObjectRef, and the world is stepped until that reference turns false, which marks the landing or
 * expiry. Damage is read from the hits the fixture's player keeps, other effects from what the
 * tagged listeners heard. Targets, markers and listeners therefore have to be in place before the
 * frames run.
 */
#include "platform/core/world.h"
#include "zombies/destroy_after_new.h"
#include "zombies/zombie_acid.h"
#include "zombies/zombie_attacking.h"
#include "zombies/zombie_boss_throw.h"
#include "zombies/zombie_fixture.h"

namespace brack::test {
namespace {

// --- the boss's rock --------------------------------------------------------------

struct RockCase {
  // Distance along x from the player to the landing point; the player is left at the origin.
  float from_player;
  int damage;  // 0: none
};

class RockTest : public ZombieTest, public ::testing::WithParamInterface<RockCase> {};

// The rock gets its target before the first frame, then has 4 s to land. A damaging landing must
// give exactly one hit, so a rock that hurt on two frames would fail here.
TEST_P(RockTest, HurtsByHowCloseItLands) {
  GameObject& rock = spawn("templates/zombies/boss_rock", Vec3(0.0f, 3.0f, 30.0f));
  rock.get_component<zombie_boss_throw>()->target = Vec3(GetParam().from_player, 0.0f, 0.0f);
  // The reference turns false once the rock is destroyed, so it can still be asked after `rock`
  // itself may no longer be used.
  const ObjectRef flying = rock.ref();
  ASSERT_TRUE(until([&] { return !flying; }, 4.0f));
  if (GetParam().damage == 0) {
    EXPECT_TRUE(hits().empty());
  } else {
    ASSERT_EQ(hits().size(), 1u);
    EXPECT_FLOAT_EQ(hits()[0].amount, static_cast<float>(GetParam().damage));
  }
}

// Full damage at 5 units, half of it at 10 and none at 20.
INSTANTIATE_TEST_SUITE_P(Distances, RockTest,
                         ::testing::Values(RockCase{5.0f, 20}, RockCase{10.0f, 10}, RockCase{20.0f, 0}));

TEST_F(ZombieTest, RockFlightTakesOneHundredFramesAndEndsOnTarget) {
  GameObject& rock = spawn("templates/zombies/boss_rock", Vec3(0.0f, 0.0f, 20.0f));
  auto* t = rock.get_component<zombie_boss_throw>();
  t->target = Vec3(0.0f, 0.0f, 10.0f);
  t->height = 2.0f;
  const ObjectRef flying = rock.ref();
  frames(1);  // start: launch point taken, the first step flown
  // Starts at 1 for the frame just run, so n ends as the number of the frame that destroyed the
  // rock. The limit of 200 ends the loop if it never lands.
  int n = 1;
  float apex = 0.0f;
  while (flying && n < 200) {
    // Launch and target both lie at y = 0, so the highest y seen should equal `height`, here 2.
    apex = std::max(apex, flying->transform().position().y);
    frames(1);
    ++n;
  }
  EXPECT_EQ(n, 100);
  EXPECT_NEAR(apex, 2.0f, 0.01f);
}

// Thrown onto its own start point, it lands at the first fifth-frame test.
TEST_F(ZombieTest, ThrowOntoItsOwnStartLandsAtTheFirstCheck) {
  GameObject& grenade = spawn("templates/player/grenade", Vec3(0.0f, 1.0f, 0.0f));
  marker("Aim", Vec3(0.0f, 1.0f, 0.0f), "gernade_pos");
  const ObjectRef thrown = grenade.ref();
  frames(4);
  EXPECT_TRUE(thrown);
  frames(1);
  EXPECT_FALSE(thrown);
}

// --- the player's grenade ----------------------------------------------------------

TEST_F(ZombieTest, GrenadeWithNoSoldierLeftJustGoes) {
  // The store listener is present to show that without a soldier even make_active is not sent: the
  // record must stay empty.
  listener("store_item_controller");
  marker("Aim", Vec3(0.0f, 0.0f, 20.0f), "gernade_pos");
  GameObject& grenade = spawn("templates/player/grenade", Vec3(0.0f, 1.5f, 0.0f));
  world->send(grenade, "set_target");
  const ObjectRef thrown = grenade.ref();
  ASSERT_TRUE(until([&] { return !thrown; }, 3.0f));
  EXPECT_TRUE(MessageRecorder::heard().empty());
}

TEST_F(ZombieTest, GrenadeLandingStrikesEverySoldier) {
  listener("store_item_controller");
  // The three listeners share one tag and so one name, which makes the count below the sum over
  // them.
  for (int i = 0; i < 3; ++i) listener("enemy_soldier");
  marker("Aim", Vec3(0.0f, 0.0f, 20.0f), "gernade_pos");
  GameObject& grenade = spawn("templates/player/grenade", Vec3(0.0f, 1.5f, 0.0f));
  world->send(grenade, "set_target");
  const ObjectRef thrown = grenade.ref();
  ASSERT_TRUE(until([&] { return !thrown; }, 3.0f));
  EXPECT_EQ(heard("store_item_controller_listener", "make_active"), 1u);
  // Each of the three soldiers, in the order found.
  EXPECT_EQ(heard("enemy_soldier_listener", "die_with_air_strike"), 3u);
}

// --- the spitter ---------------------------------------------------------------------

// The spit falls due 2 s after it is scheduled, and scheduling waits for the
// frame that turns the spitter back to the player: 2 s and two frames a spit.
TEST_F(ZombieTest, SpitterSpitsEveryTwoSeconds) {
  // Taken before the spawn, so the first interval also covers the spitter's start-up. That is why
  // the first check allows 1.5 frames of slack and the later ones half a frame.
  const double enabled_at = now();
  spawn("templates/zombies/zombie_spitter", Vec3(0.0f, 0.0f, 15.0f));
  ASSERT_TRUE(until([&] { return hits().size() >= 3; }, 8.0f));
  for (const auto& h : hits()) EXPECT_FLOAT_EQ(h.amount, 5.0f);
  // Two seconds and two frames come to about 2.033 s.
  EXPECT_NEAR(hits()[0].time - enabled_at, 2.0 + 2 * kDt, 1.5 * kDt);
  EXPECT_NEAR(hits()[1].time - hits()[0].time, 2.0 + 2 * kDt, 0.5 * kDt);
  EXPECT_NEAR(hits()[2].time - hits()[1].time, 2.0 + 2 * kDt, 0.5 * kDt);
}

TEST_F(ZombieTest, SpitterFacesThePlayer) {
  GameObject& s = spawn("templates/zombies/zombie_spitter", Vec3(10.0f, 0.0f, 10.0f));
  frames(2);
  // Local +z is forward. From (10, 0, 10) the player lies along (-10, 0, -10), and a dot product
  // above 0.99 means within about 8 degrees.
  const Vec3 forward = s.transform().rotation() * Vec3(0.0f, 0.0f, 1.0f);
  const Vec3 to_player = glm::normalize(Vec3(-10.0f, 0.0f, -10.0f));
  EXPECT_GT(glm::dot(forward, to_player), 0.99f);
}

// --- the acid effect's lifetime ---------------------------------------------------

TEST_F(ZombieTest, AcidWhoseMakerDiedExpiresQuietly) {
  // The maker is destroyed after the acid has been told of it, so the acid expires holding a
  // reference to a dead object. The last two frames leave time for anything the expiry set off.
  GameObject& maker = spawn("templates/zombies/zombie_acid_strong", Vec3(0.0f, 0.0f, 30.0f));
  GameObject& acid = spawn("templates/zombies/acid_splash", Vec3(0.0f, 0.0f, 2.0f));
  world->send(acid, "method_making_me", maker.ref());
  world->destroy(maker);
  frames(1);
  const ObjectRef lying = acid.ref();
  ASSERT_TRUE(until([&] { return !lying; }, 3.0f));
  frames(2);
}

TEST_F(ZombieTest, AcidExpiryLetsItsMakerSpitAgain) {
  GameObject& maker = spawn("templates/zombies/zombie_acid_strong", Vec3(0.0f, 0.0f, 30.0f));
  auto* z = maker.get_component<zombie_attacking>();
  GameObject& acid = spawn("templates/zombies/acid_splash", Vec3(0.0f, 0.0f, 2.0f));
  world->send(acid, "method_making_me", maker.ref());
  frames(1);
  // Cleared by hand, so the true found at the end has to come from the acid's expiry.
  z->can_throw_acid = false;
  const double t0 = now();
  const ObjectRef lying = acid.ref();
  ASSERT_TRUE(until([&] { return !lying; }, 3.0f));
  frames(1);
  // The clock starts one frame after the spawn and stops one frame after the expiry; the 0.1 s
  // tolerance, six frames, covers both.
  EXPECT_NEAR(now() - t0, 1.6, 0.1);
  EXPECT_TRUE(z->can_throw_acid);
}

}  // namespace
}  // namespace brack::test
