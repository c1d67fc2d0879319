// Enemy helicopters: damage and destruction, the riders, the wreck, the
// tutorial hook, the crash trigger and the flight model.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/destructible.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "vehicles/heli_controller_1.h"
#include "vehicles/heli_destroy_trigger.h"
#include "vehicles/heli_mov.h"
#include "vehicles/on_barrel_explode.h"
#include "platform/core/log.h"
#include "vehicles/vehicle_fixture.h"

namespace brack::test {
namespace {

// Gives each test a world with two probes in it, Cues and Tutorial. The tests read what a
// helicopter did to others from the journal, by the prefix "<object>:<message>".
class Helicopter : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    make_world();
    probe("Cues", "interactive_sound");
    probe("Tutorial", "tutorial");
  }
  // A helicopter on its rig, with `riders` soldiers aboard.
  heli_controller& heli(int riders = 0) {
    GameObject& rig = object("Rig");
    GameObject& body = object("Heli", Vec3(0.0f), &rig);
    body.set_tag("Enemy");
    auto* c = body.add_component<heli_controller>();
    for (int i = 0; i < riders; ++i) c->enemy_in_tower.push_back(probe("Rider" + std::to_string(i), "enemy_soldier").ref());
    // Runs after the riders are listed, so whatever the component does on its first frame sees the
    // full list.
    frames(1);
    return *c;
  }
  std::size_t blasts() const { return heard_starting("Cues:building_blast_sound").size(); }
};

// 999 points bring the health to exactly 0, which still counts as alive; one more point takes it
// below zero and destroys the helicopter. The kill counter must move at that second hit, not at
// the first.
TEST_F(Helicopter, DiesOnlyWhenHealthGoesBelowZero) {
  auto& c = heli();
  c.damage_is(999.0f);
  EXPECT_EQ(c.total_health, 0);
  EXPECT_FALSE(c.is_destroyed);
  EXPECT_EQ(GameManager::heli_destroyed, 0);
  c.damage_is(1.0f);
  EXPECT_TRUE(c.is_destroyed);
  EXPECT_EQ(GameManager::heli_destroyed, 1);
}

// Hits a wreck twice more, once by direct call and once by message with an integer argument, so
// both routes have to respect the destroyed state. Health, kill count and blast count must all
// stay as the first hit left them.
TEST_F(Helicopter, DamageAfterDestructionChangesNothing) {
  auto& c = heli();
  c.damage_is(5001.0f);
  const int health = c.total_health;
  c.damage_is(50.0f);
  world->send(c.game_object(), "damage_is", 4000);
  EXPECT_EQ(c.total_health, health);
  EXPECT_EQ(GameManager::heli_destroyed, 1);
  EXPECT_EQ(blasts(), 1u);
}

// Each rider is to hear the amount of the killing hit once; the 1200.5 dealt is expected in the
// journal as 1200, its fraction dropped.
TEST_F(Helicopter, PassesTheFinalHitToItsRidersAndTakesItsRigWithIt) {
  auto& c = heli(2);
  EXPECT_EQ(c.enemy_count, 2);
  // Fetched before the hit, because the check below asks about this parent. The test runs no frame
  // in between, so destroyed() has to be true as soon as damage_is() returns.
  GameObject* rig = c.game_object().parent();
  c.damage_is(1200.5f);
  EXPECT_EQ(heard_starting("Rider0:damage_is"), std::vector<std::string>{"Rider0:damage_is 1200"});
  EXPECT_EQ(heard_starting("Rider1:damage_is"), std::vector<std::string>{"Rider1:damage_is 1200"});
  EXPECT_EQ(c.game_object().tag(), "Untagged");
  EXPECT_TRUE(rig->destroyed());
}

// An empty rider list must not cut the destruction short: the count, the blast, the breakable and
// the rig are each still expected to follow.
TEST_F(Helicopter, WithNobodyAboardItStillCountsSoundsWrecksAndGoes) {
  auto& c = heli(0);
  auto* breakable = c.game_object().add_component<Destructible>();
  GameObject* rig = c.game_object().parent();
  c.damage_is(1000.0f);
  EXPECT_EQ(GameManager::heli_destroyed, 1);
  EXPECT_EQ(blasts(), 1u);
  EXPECT_TRUE(breakable->is_destroyed);
  EXPECT_TRUE(rig->destroyed());
}

TEST_F(Helicopter, AWreckWithoutARigDropsAndLeavesWithItsRiders) {
  GameObject& body = object("Lone", Vec3(0, 20, 0));
  body.set_tag("Enemy");
  auto* c = body.add_component<heli_controller>();
  auto* bodyrb = body.add_component<Rigidbody>();
  // Starts held in the air, kinematic and without gravity, so the two checks after the hit can
  // only pass if the destruction switched both settings over.
  bodyrb->is_kinematic = true;
  bodyrb->use_gravity = false;
  GameObject& rider = probe("Gunner", "enemy_soldier");
  // The rider is a child of the body as well as an entry in its list, so it is expected to leave
  // the world with the wreck.
  rider.set_parent(&body);
  c->enemy_in_tower.push_back(rider.ref());
  frames(1);
  c->damage_is(1000.0f);
  EXPECT_FALSE(bodyrb->is_kinematic);
  EXPECT_TRUE(bodyrb->use_gravity);
  // An ObjectRef tests true while its object exists. It is used here because the body is gone by
  // the last checks, when the plain reference must no longer be touched.
  const ObjectRef wreck = body.ref();
  EXPECT_TRUE(wreck);
  // The extra 0.1 s carries the clock past the moment of removal, so the check does not hang on
  // the exact frame.
  seconds(heli_controller::kWreckSeconds + 0.1f);
  EXPECT_FALSE(wreck);
  EXPECT_EQ(world->count_with_tag("enemy_soldier"), 0u);
}

// Uses heli_controller_1 with a gun and a path that are separate objects, not children. The gun
// must be told to fire once during the first frame, and the path must go when the helicopter does,
// though nothing in the hierarchy ties them together.
TEST_F(Helicopter, TheGunOpensFireAndThePathGoesWithTheHelicopter) {
  GameObject& path = object("Path");
  GameObject& gun = probe("Gun");
  GameObject& body = object("Heli1");
  auto* c = body.add_component<heli_controller_1>();
  c->weapon = gun.ref();
  c->wandering_points_to_destroy = path.ref();
  frames(1);
  EXPECT_EQ(heard_starting("Gun:start_firing").size(), 1u);
  world->send(body, "damage_is", 4000.0f);
  EXPECT_TRUE(path.destroyed());
  EXPECT_EQ(GameManager::heli_destroyed, 1);
}

// The tutorial hears of a helicopter that leaves the scene only at step 5.
struct TutCase {
  // The step stored under keys::tut. With scene_end the helicopter is destroyed directly instead
  // of being shot down; told says whether the tutorial should hear of it.
  int tut;
  bool scene_end;
  bool told;
};

class TutorialHook : public Helicopter, public ::testing::WithParamInterface<TutCase> {};

TEST_P(TutorialHook, TellsTheTutorialOnlyAtStepFive) {
  // Stored before the component is added, so the helicopter finds the step in place whenever it
  // reads it.
  prefs->set_int(keys::tut, GetParam().tut);
  GameObject& rig = object("Rig");
  GameObject& body = object("Heli1", Vec3(0.0f), &rig);
  body.add_component<heli_controller_1>();
  frames(1);
  if (GetParam().scene_end) {
    // The scene goes: the tutorial is still there to hear it first.
    world->destroy(body);
  } else {
    world->send(body, "damage_is", 5001.0f);
  }
  // Gives the destruction a frame to be carried out before the journal is read.
  frames(1);
  EXPECT_EQ(heard_starting("Tutorial:complete_tut").size(), GetParam().told ? 1u : 0u);
}

// Steps 4 and 6 sit on either side of 5, so a test for "at least 5" or "at most 5" would fail.
// Steps 4 and 5 are then repeated for a helicopter destroyed without damage.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialHook,
                         ::testing::Values(TutCase{4, false, false}, TutCase{5, false, true}, TutCase{6, false, false},
                                           TutCase{5, true, true}, TutCase{4, true, false}));

// --- crash trigger ------------------------------------------------------------

class CrashTrigger : public Helicopter {
 protected:
  void SetUp() override {
    Helicopter::SetUp();
    world->add_service(std::make_unique<Physics>());
  }
  // A falling helicopter over a slab on `layer`.
  void drop_onto(int layer) {
    // The slab is 1 thick and centred at -0.5, so its top lies at y = 0 and the helicopter starts
    // with its centre 2 above it.
    GameObject& slab = object("Slab", Vec3(0, -0.5f, 0));
    slab.set_layer(layer);
    slab.add_component<BoxCollider>()->size = Vec3(20, 1, 20);
    GameObject& heli = probe("Heli", "", Vec3(0, 2, 0));
    heli.add_component<BoxCollider>();
    heli.add_component<Rigidbody>();
    heli.add_component<heli_destroy_trigger>();
    seconds(2.0f);
  }
};

// A count of exactly 1 also rules out a second explosion or sound while the two simulated seconds
// run on after the landing.
TEST_F(CrashTrigger, BlowsUpOnLayerFifteen) {
  drop_onto(15);
  EXPECT_EQ(heard_starting("Heli:explode_barrel_rocket").size(), 1u);
  EXPECT_EQ(heard_starting("Cues:play_blast_shot").size(), 1u);
}

// A crashing helicopter whose explosive behaviour has no debris or fire
// template set still blows up and goes, and says so in one line.
class CrashTriggerTemplates : public CrashTrigger, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CrashTriggerTemplates, WithNoTemplateSetItStillGoesWithOneLine) {
  // Created before the fall, so the message logged at the crash is captured.
  LogCapture log;
  GameObject& slab = object("Slab", Vec3(0, -0.5f, 0));
  slab.set_layer(15);
  slab.add_component<BoxCollider>()->size = Vec3(20, 1, 20);
  GameObject& heli = probe("Heli", "", Vec3(0, 2, 0));
  heli.add_component<BoxCollider>();
  heli.add_component<Rigidbody>();
  heli.add_component<heli_destroy_trigger>();
  // The parameter is the length of the list, and each entry is an unset reference.
  heli.add_component<on_barrel_explode>()->destroy_template.assign(GetParam(), TemplateRef{});
  const ObjectRef ref = heli.ref();
  seconds(2.0f);
  EXPECT_EQ(heard_starting("Heli:explode_barrel_rocket").size(), 1u);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.count("no destroy_template"), 1u);
}

// 0 leaves the list empty and 2 gives it two unset entries. Both expect a single log line, so the
// warning may not be repeated per entry.
INSTANTIATE_TEST_SUITE_P(EmptyOrUnset, CrashTriggerTemplates, ::testing::Values(0u, 2u));

// Layer 14 is the direct neighbour of 15. The bare "Heli:" prefix matches every message to the
// helicopter, so none may arrive.
TEST_F(CrashTrigger, IgnoresOtherLayers) {
  drop_onto(14);
  EXPECT_TRUE(heard_starting("Heli:").empty());
  EXPECT_TRUE(heard_starting("Cues:play_blast_shot").empty());
}

// --- flight model ----------------------------------------------------------------

class FlightModel : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    make_world();
    world->add_service(std::make_unique<Physics>());
  }
  // Builds a helicopter body with gravity off, so that vertical speed comes from the lift alone
  // and not from falling. The rigidbody is kept in `body` for the tests to read; the model counts
  // as on the ground unless `airborne` is set.
  heli_mov& model(float height, float engine, bool airborne = false) {
    GameObject& o = object("Model", Vec3(0, height, 0));
    o.add_component<BoxCollider>();
    body = o.add_component<Rigidbody>();
    body->use_gravity = false;
    auto* m = o.add_component<heli_mov>();
    m->HelicopterModel = body;
    m->set_EngineForce(engine);
    m->IsOnGround = !airborne;
    return *m;
  }
  Rigidbody* body = nullptr;
};

struct LiftCase {
  float height;
  float engine;
  bool rises;
};

class Lift : public FlightModel, public ::testing::WithParamInterface<LiftCase> {};

// The 1e-4 threshold keeps rounding noise from counting as a climb. The second check holds for the
// cases without lift as well: the force may fade to nothing but never push down.
TEST_P(Lift, FadesWithHeightAndNeedsAnEngine) {
  model(GetParam().height, GetParam().engine);
  seconds(0.5f);
  EXPECT_EQ(body->velocity.y > 1e-4f, GetParam().rises);
  EXPECT_GE(body->velocity.y, 0.0f);
}

// With an engine of 20 there is lift at heights 10 and 99 and none at 100 or 150, so it ends at
// 100 and does not turn negative above. An engine of 0 gives none even at 10.
INSTANTIATE_TEST_SUITE_P(Heights, Lift,
                         ::testing::Values(LiftCase{10.0f, 0.0f, false}, LiftCase{10.0f, 20.0f, true},
                                           LiftCase{100.0f, 20.0f, false}, LiftCase{150.0f, 20.0f, false},
                                           LiftCase{99.0f, 20.0f, true}));

// Full sideways input on the ground must leave both the turn value and the body's spin at zero.
TEST_F(FlightModel, OnTheGroundOnlyLiftActs) {
  auto& m = model(10.0f, 0.0f);
  m.right_left_val = 1.0f;
  seconds(0.5f);
  EXPECT_FLOAT_EQ(m.hTurn, 0.0f);
  EXPECT_NEAR(glm::length(body->angular_velocity), 0.0f, 1e-5f);
}

struct TurnCase {
  float input;
  float turn_force;
};

class HardTurn : public FlightModel, public ::testing::WithParamInterface<TurnCase> {};

// The limit is strict and works on the size of the input: 0.9 and -0.9 keep the turn force at 3,
// while 0.91 and -0.91 raise it to 10. The remembered initial force must stay 3 in every case, or
// there would be nothing to go back to.
TEST_P(HardTurn, StartsJustPastNinetenths) {
  auto& m = model(10.0f, 0.0f, true);
  m.right_left_val = GetParam().input;
  frames(3);
  EXPECT_FLOAT_EQ(m.intial_turn_force, 3.0f);
  EXPECT_FLOAT_EQ(m.TurnForce, GetParam().turn_force);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HardTurn,
                         ::testing::Values(TurnCase{0.9f, 3.0f}, TurnCase{0.91f, 10.0f}, TurnCase{-0.91f, 10.0f},
                                           TurnCase{-0.9f, 3.0f}, TurnCase{0.0f, 3.0f}));

// The label drops the fraction and does not round: 12.7 shows as 12, not 13. The stored force
// keeps its 12.7.
TEST_F(FlightModel, TheEngineValueShowsAsAWholeNumber) {
  auto& m = model(10.0f, 0.0f);
  auto* label = object("Label").add_component<Text>();
  m.engine_force_text = label;
  world->send(m.game_object(), "EngineForce", 12.7f);
  EXPECT_FLOAT_EQ(m.EngineForce(), 12.7f);
  EXPECT_EQ(label->text, "Engine value [ 12 ] ");
}

}  // namespace
}  // namespace brack::test
