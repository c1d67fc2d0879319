// Rays, bodies, forces, contact and trigger events.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace brack::test {

// Exercises the Physics service through a World: ray and overlap queries, rigid bodies under
// forces, and collision and trigger events. Objects are built with the fixture's helpers, stepped
// in short frames, and judged by their transforms and velocities or by the strings a ContactLog
// gathers, which read "self event other". Queries see moved, disabled or destroyed objects without
// a frame, while forces and new contacts need one to take effect. Many expected values follow from
// box sizes, where a face lies half a size from the centre.
BRACK_REGISTER(ContactLog)

namespace {

using Events = std::vector<std::string>;

// --- rays ----------------------------------------------------------------------

struct RayCase {
  const char* what;
  float reach;
  std::uint32_t mask;
  const char* expect;  // object hit, or "" for none
  // Checked against both hit.distance and hit.point.z, which agree because the rays start at the
  // origin and run along +z.
  float distance;
};

TEST_F(PhysicsTest, RaysFindTheNearestHitWithinReachAndMask) {
  box("near", Vec3(0, 0, 5), Vec3(1), false, 3);
  box("far", Vec3(0, 0, 10));
  box("zone", Vec3(0, 0, 2), Vec3(2), true);  // triggers never stop game rays
  // The front faces are at 5 - 0.5 = 4.5 and 10 - 0.5 = 9.5. Reach 4 ends before both; reach 8
  // would meet "near", but with layer 3 masked out only "far" is left and it is too distant.
  const RayCase cases[] = {
      {"nearest first", 100.0f, kAllLayers, "near", 4.5f},
      {"layer masked out", 100.0f, ~layer_bit(3), "far", 9.5f},
      {"reach short of the first", 4.0f, kAllLayers, "", 0.0f},
      {"reach short of the second", 8.0f, ~layer_bit(3), "", 0.0f},
      {"no layers", 100.0f, 0u, "", 0.0f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool got = physics->raycast(Vec3(0), Vec3(0, 0, 1), c.reach, hit, c.mask);
    // Wrapped in std::string so that the text is compared; two const char pointers would compare
    // addresses.
    ASSERT_EQ(got, std::string(c.expect) != "");
    // On a miss there is no object to read, so the checks on hit are skipped.
    if (!got) continue;
    EXPECT_EQ(hit.object->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(&hit.collider->game_object(), hit.object);
  }
}

TEST_F(PhysicsTest, RaycastAllListsEveryColliderNearestFirst) {
  // Made out of order, so creation order cannot pass for sorting by distance. The trigger at z = 4
  // lies between "a" and "b" and must be left out.
  box("c", Vec3(0, 0, 9));
  box("a", Vec3(0, 0, 3));
  box("b", Vec3(0, 0, 6));
  box("t", Vec3(0, 0, 4), Vec3(1), true);
  // The direction has length 2: callers need not normalise it. A zero vector, tried below, gives
  // an empty list.
  auto hits = physics->raycast_all(Vec3(0), Vec3(0, 0, 2), 100.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->name(), "a");
  EXPECT_EQ(hits[1].object->name(), "b");
  EXPECT_EQ(hits[2].object->name(), "c");
  EXPECT_TRUE(physics->raycast_all(Vec3(0), Vec3(0), 100.0f).empty());  // no direction
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsBeforeRays) {
  GameObject& wall = box("wall", Vec3(0, 0, 5));
  GameObject& child = box("child", Vec3(0), Vec3(1));
  child.set_parent(&wall, false);
  // Under the wall at (0, 0, 5) this puts the child at (0, 3, 5), above the wall, so a ray at y =
  // 3 can meet the child alone.
  child.transform().set_local_position(Vec3(0, 3, 0));
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast(Vec3(0, 3, 0), Vec3(0, 0, 1), 20.0f, hit));
  EXPECT_EQ(hit.object, &child);
  wall.transform().set_position(Vec3(0, 0, 12));  // no frame in between
  ASSERT_TRUE(physics->raycast(Vec3(0, 3, 0), Vec3(0, 0, 1), 20.0f, hit));
  // The child moved along to z = 12, so its front face is at 12 - 0.5 = 11.5.
  EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
  wall.transform().set_local_scale(Vec3(4.0f));  // the child grows with it
  // Scaling by 4 also scales the child's offset, from y = 3 to 12, and its half size, from 0.5 to
  // 2. The front face is then at 12 - 2 = 10.
  ASSERT_TRUE(physics->raycast(Vec3(0, 12, 0), Vec3(0, 0, 1), 20.0f, hit));
  EXPECT_EQ(hit.object, &child);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  // Switching off the parent must take the child's collider out of queries too.
  wall.set_active(false);
  EXPECT_FALSE(physics->raycast(Vec3(0, 12, 0), Vec3(0, 0, 1), 20.0f, hit));
  wall.set_active(true);
  world.destroy(child);  // gone for the game at once
  EXPECT_FALSE(physics->raycast(Vec3(0, 12, 0), Vec3(0, 0, 1), 20.0f, hit));
  ASSERT_TRUE(physics->raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 20.0f, hit));
  EXPECT_EQ(hit.object, &wall);
}

TEST_F(PhysicsTest, ShapesAnswerRaysWhereTheyAre) {
  GameObject& ball = world.create_object("ball");
  ball.transform().set_position(Vec3(0, 0, 10));
  ball.add_component<SphereCollider>()->radius = 2.0f;
  GameObject& pill = world.create_object("pill");
  pill.transform().set_position(Vec3(10, 0, 0));
  auto* cap = pill.add_component<CapsuleCollider>();
  cap->radius = 0.5f;
  cap->height = 4.0f;
  GameObject& ramp = world.create_object("ramp");
  ramp.transform().set_position(Vec3(0, -5, 0));
  // Three corners and no index list make one triangle. It covers the half of the square where z >=
  // x, so the ray at (-5, 5) hits and the one at (5, -5) misses.
  ramp.add_component<MeshCollider>()->vertices = {Vec3(-10, 0, -10), Vec3(-10, 0, 10),
                                                   Vec3(10, 0, 10)};
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast(Vec3(0), Vec3(0, 0, 1), 50.0f, hit));
  EXPECT_EQ(hit.object, &ball);
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
  ASSERT_TRUE(physics->raycast(Vec3(10, 10, 0), Vec3(0, -1, 0), 50.0f, hit));
  EXPECT_EQ(hit.object, &pill);
  // The height of 4 includes the round caps: the top is at y = 2, not at 2 + 0.5.
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  ASSERT_TRUE(physics->raycast(Vec3(-5, 0, 5), Vec3(0, -1, 0), 50.0f, hit));
  EXPECT_EQ(hit.object, &ramp);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_FALSE(physics->raycast(Vec3(5, 0, -5), Vec3(0, -1, 0), 50.0f, hit));  // off the triangle
  EXPECT_TRUE(Physics::raycast(world, Vec3(0), Vec3(0, 0, 1), 50.0f, hit));
  // A world with no Physics service answers the static call with a plain miss.
  World bare;
  EXPECT_FALSE(Physics::raycast(bare, Vec3(0), Vec3(0, 0, 1), 50.0f, hit));
}

TEST_F(PhysicsTest, BoundsCoverTheShapeAsItStands) {
  GameObject& o = box("b", Vec3(1, 2, 3), Vec3(2, 4, 6));
  o.transform().set_local_scale(Vec3(2, 1, 1));
  // The x scale doubles the half width from 1 to 2, so x runs from 1 - 2 = -1 to 1 + 2 = 3. On the
  // other axes the half sizes stay 2 and 3, giving y from 0 and z up to 6.
  const Bounds b = o.get_component<BoxCollider>()->bounds();
  EXPECT_NEAR(b.min.x, -1.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 6.0f, 1e-4f);
  EXPECT_EQ(o.get_component<BoxCollider>()->attached_rigidbody(), nullptr);
  Rigidbody& rb = body(o);
  // The collider finds a body added after it, with no frame run in between.
  EXPECT_EQ(o.get_component<BoxCollider>()->attached_rigidbody(), &rb);
}

// --- bodies and forces -------------------------------------------------------------

TEST_F(PhysicsTest, ADroppedBodyComesToRest) {
  ground();
  GameObject& crate = box("crate", Vec3(0.3f, 4, 0));
  crate.transform().set_euler_angles(Vec3(20, 30, 10));
  Rigidbody& rb = body(crate, 5.0f);
  run(0.5f);
  EXPECT_LT(crate.transform().position().y, 3.0f);  // falling
  EXPECT_LT(rb.velocity.y, -1.0f);
  run(5.0f);
  // Half the cube's side above the ground at y = 0: it started tilted but has to end flat on a
  // face, not balanced on an edge.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(glm::length(rb.velocity), 0.05f);
  EXPECT_LT(glm::length(rb.angular_velocity), 0.05f);
}

// An ejected case: 20 g, pushed with 2 N for a step and given a torque of
// hundreds of newton-metres. With a spin limit it flies at a hand's speed and
// lands on the ground; without one it would spin millions of turns a second.
TEST_F(PhysicsTest, ASpinLimitHoldsALightBodyGivenAHugeTorque) {
  ground();
  GameObject& limited = world.create_object("case");
  limited.transform().set_position(Vec3(0, 1.5f, 0));
  auto* c = limited.add_component<CapsuleCollider>();
  c->radius = 0.01f;
  c->height = 0.06f;
  Rigidbody& rb = body(limited, 0.02f);
  rb.max_angular_velocity = 7.0f;
  GameObject& free = world.create_object("free");
  free.transform().set_position(Vec3(5, 1.5f, 0));
  free.add_component<SphereCollider>()->radius = 0.01f;
  // Keeps the default spin limit, as a control: it shows that the torque really would spin a body
  // this light far past 7.
  Rigidbody& unlimited = body(free, 0.02f);
  for (Rigidbody* b : {&rb, &unlimited}) {
    // Both pushes are queued before the first frame and act for a single step, so the speed gained
    // is 2 N * 0.02 s / 0.02 kg = 2 m/s.
    b->add_force(Vec3(2, 0, 0));
    b->add_torque(Vec3(300, 2000, 900));
  }
  run(0.1f);
  // The limit holds for the length of the spin vector, not for each axis on its own.
  EXPECT_LE(glm::length(rb.angular_velocity), 7.0f + 1e-3f);
  EXPECT_GT(glm::length(unlimited.angular_velocity), 1000.0f) << "the torque alone is huge";
  EXPECT_NEAR(rb.velocity.x, 2.0f, 0.2f) << "2 N for one 20 ms step on 20 g";
  run(3.0f);
  EXPECT_GT(limited.transform().position().y, -0.02f) << "on the ground, not through it";
  EXPECT_LT(limited.transform().position().y, 0.1f);
  EXPECT_LT(glm::length(rb.velocity), 0.5f);
}

TEST_F(PhysicsTest, KinematicAndGravityFreeBodiesStayPut) {
  GameObject& k = box("k", Vec3(0, 5, 0));
  body(k).is_kinematic = true;
  GameObject& f = box("f", Vec3(5, 5, 0));
  body(f).use_gravity = false;
  run(1.0f);
  EXPECT_NEAR(k.transform().position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(f.transform().position().y, 5.0f, 1e-4f);
  f.get_component<Rigidbody>()->use_gravity = true;  // takes effect at the next step
  run(0.5f);
  EXPECT_LT(f.transform().position().y, 4.0f);
}

TEST_F(PhysicsTest, RelativeForcesAndTorquesActInTheBodysFrame) {
  // Without gravity the velocities below come from the pushes alone.
  physics->set_gravity(Vec3(0));
  GameObject& o = box("craft", Vec3(0));
  o.transform().set_euler_angles(Vec3(0, 90, 0));  // its forward is world +X
  Rigidbody& rb = body(o, 2.0f);
  // Angular drag would eat into the spin of 1 that is checked further down.
  rb.angular_drag = 0.0f;
  world.frame(0.02f);
  // 4 N forward for one second on 2 kg: 2 m/s along world X.
  for (int i = 0; i < 50; ++i) {
    // Added again before each frame, since a force lasts one step. Each adds 4 N * 0.02 s / 2 kg =
    // 0.04 m/s, and 50 of them make 2.
    rb.add_relative_force(Vec3(0, 0, 4));
    world.frame(0.02f);
  }
  EXPECT_NEAR(rb.velocity.x, 2.0f, 0.05f);
  EXPECT_NEAR(rb.velocity.z, 0.0f, 0.01f);
  // A torque about its own forward axis spins it about world X.
  rb.velocity = Vec3(0);
  // In this mode the value is the change in spin itself, whatever the inertia: 1 about local z,
  // which the 90 degree turn has laid along world x.
  rb.add_relative_torque(Vec3(0, 0, 1), ForceMode::velocity_change);
  world.frame(0.02f);
  EXPECT_NEAR(rb.angular_velocity.x, 1.0f, 0.02f);
  EXPECT_NEAR(rb.angular_velocity.z, 0.0f, 0.02f);
  EXPECT_NEAR(glm::length(rb.velocity), 0.0f, 1e-3f);  // a written velocity holds
  // World-frame impulse: mass matters; velocity change: it does not.
  rb.add_force(Vec3(0, 4, 0), ForceMode::impulse);
  world.frame(0.02f);
  // An impulse is divided by the mass: 4 / 2 kg = 2. The velocity change below gives its full 3 on
  // the same body.
  EXPECT_NEAR(rb.velocity.y, 2.0f, 0.01f);
  rb.add_force(Vec3(0, 0, 3), ForceMode::velocity_change);
  world.frame(0.02f);
  EXPECT_NEAR(rb.velocity.z, 3.0f, 0.01f);
  // Drag set on a body already moving slows it from the next step.
  world.frame(0.02f);
  EXPECT_NEAR(rb.velocity.z, 3.0f, 0.05f);
  rb.drag = 5.0f;
  run(0.5f);
  // Exponential decay would leave 3 * e^(-5 * 0.5), about 0.25, so the bound leaves ample room for
  // how a step applies drag.
  EXPECT_LT(rb.velocity.z, 1.0f);
}

TEST_F(PhysicsTest, LayersThatDoNotCollideFallThrough) {
  ground();
  GameObject& ghost = box("ghost", Vec3(0, 2, 0), Vec3(1), false, 7);
  body(ghost);
  GameObject& solid = box("solid", Vec3(3, 2, 0));
  body(solid);
  physics->set_layer_collision(7, 0, false);
  // Set as (7, 0) and read as (0, 7): the pair has no order. Layer 7 still collides with itself,
  // so only this one pair was switched off.
  EXPECT_FALSE(physics->layers_collide(0, 7));
  EXPECT_TRUE(physics->layers_collide(7, 7));
  run(2.0f);
  EXPECT_LT(ghost.transform().position().y, -3.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, MovingADynamicBodyByCodeTeleportsIt) {
  GameObject& o = box("o", Vec3(0, 10, 0));
  body(o).use_gravity = false;
  // Gets the body simulated at its first place, so that the next line is a real move and not just
  // a different start.
  run(0.1f);
  o.transform().set_position(Vec3(4, 1, 0));
  run(0.1f);
  EXPECT_NEAR(o.transform().position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, 1.0f, 1e-4f);
}

// --- collision events -------------------------------------------------------------

TEST_F(PhysicsTest, CollisionEventsReachBothObjectsOncePerStartAndEnd) {
  GameObject& g = ground();
  g.set_tag("wood");
  GameObject& crate = box("crate", Vec3(0, 1.5f, 0));
  // A layer on one side and a tag on the other show that each log gets the details of the other
  // object, not its own.
  crate.set_layer(4);
  body(crate);
  ContactLog& cl = log_of(crate);
  ContactLog& gl = log_of(g);
  run(2.0f);  // lands, bounces at most a little, rests
  // Two seconds of resting contact still give one enter, with nothing repeated from step to step.
  EXPECT_EQ(cl.events, Events{"crate collision_enter ground"});
  EXPECT_EQ(gl.events, Events{"ground collision_enter crate"});
  EXPECT_EQ(cl.last.tag, "wood");
  EXPECT_EQ(gl.last.layer, 4);
  EXPECT_EQ(cl.last.other_collider, g.get_component<BoxCollider>());
  EXPECT_GT(cl.last.normal.y, 0.9f);  // points from the ground to the crate
  // Lifted clear by code; a single frame is enough for both sides to get their exit.
  crate.transform().set_position(Vec3(0, 5, 0));
  world.frame(0.02f);
  EXPECT_EQ(cl.events, (Events{"crate collision_enter ground", "crate collision_exit ground"}));
  EXPECT_EQ(gl.events, (Events{"ground collision_enter crate", "ground collision_exit crate"}));
}

// Ways for a collider to drop out while touching. The ground gets an exit in each case; the crate
// gets one only when its object stays active and just the collider is switched off.
struct LeaveCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table must not capture; what they need comes
  // in as arguments.
  void (*leave)(World&, GameObject& crate);
  Events crate_sees;  // after the enter
  const char* ground_sees;
};

TEST_F(PhysicsTest, ContactsEndWhenAColliderLeavesTheWorld) {
  const LeaveCase cases[] = {
      {"collider disabled",
       [](World&, GameObject& c) { c.get_component<BoxCollider>()->set_enabled(false); },
       {"crate collision_exit ground"}, "ground collision_exit crate"},
      {"object deactivated", [](World&, GameObject& c) { c.set_active(false); }, {},
       "ground collision_exit crate"},
      // A destroyed object's handle tests false at once; its tag still comes.
      {"object destroyed", [](World& w, GameObject& c) { w.destroy(c); }, {},
       "ground collision_exit ?"},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case, since leaving changes or destroys the crate.
    World w;
    w.add_service(std::make_unique<Physics>());
    GameObject& g = w.create_object("ground");
    g.transform().set_position(Vec3(0, -0.5f, 0));
    g.add_component<BoxCollider>()->size = Vec3(20, 1, 20);
    GameObject& crate = w.create_object("crate");
    // The ground's top is at y = 0, so a unit box here starts 0.01 deep and touches from the
    // outset, with no fall to wait for.
    crate.transform().set_position(Vec3(0, 0.49f, 0));
    crate.add_component<BoxCollider>();
    crate.add_component<Rigidbody>();
    auto* gl = g.add_component<ContactLog>();
    auto* cl = crate.add_component<ContactLog>();
    for (int i = 0; i < 10; ++i) w.frame(0.02f);
    ASSERT_EQ(gl->events, Events{"ground collision_enter crate"});
    // Taken before the crate leaves and afterwards only compared, not dereferenced, as the
    // collider may be gone by then.
    Collider* crate_box = crate.get_component<BoxCollider>();
    ObjectRef crate_ref = crate.ref();
    c.leave(w, crate);
    for (int i = 0; i < 10; ++i) w.frame(0.02f);
    EXPECT_EQ(gl->events, (Events{"ground collision_enter crate", c.ground_sees}));
    EXPECT_EQ(gl->last.tag, "Untagged");
    EXPECT_EQ(gl->last.other_collider, crate_box);
    // When the crate was destroyed its log went with it, so cl may be read only while the handle
    // still tests true.
    if (crate_ref) {
      Events expect{"crate collision_enter ground"};
      expect.insert(expect.end(), c.crate_sees.begin(), c.crate_sees.end());
      EXPECT_EQ(cl->events, expect);
    }
  }
}

// --- triggers ------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerEventsOncePerEntryAndExit) {
  GameObject& zone = box("zone", Vec3(0), Vec3(2), true);
  GameObject& mover = box("mover", Vec3(-5, 0, 0), Vec3(0.5f));
  mover.set_tag("Player");
  ContactLog& zl = log_of(zone);
  ContactLog& ml = log_of(mover);
  run(0.1f);
  EXPECT_TRUE(zl.events.empty());
  // The zone reaches from -1 to 1. At x = -1 the mover, 0.25 to each side, already overlaps its
  // edge, so all four stops belong to one stay and give one enter.
  for (float x : {-1.0f, -0.5f, 0.0f, 0.5f}) {  // inside the whole time
    mover.transform().set_position(Vec3(x, 0, 0));
    world.frame(0.02f);
  }
  EXPECT_EQ(zl.events, Events{"zone trigger_enter mover"});
  EXPECT_EQ(ml.events, Events{"mover trigger_enter zone"});
  EXPECT_EQ(zl.last.tag, "Player");
  mover.transform().set_position(Vec3(5, 0, 0));
  run(0.1f);
  EXPECT_EQ(zl.events, (Events{"zone trigger_enter mover", "zone trigger_exit mover"}));
  EXPECT_EQ(ml.events, (Events{"mover trigger_enter zone", "mover trigger_exit zone"}));
  // Disabling the trigger while inside ends the contact.
  mover.transform().set_position(Vec3(0));
  world.frame(0.02f);
  zone.get_component<BoxCollider>()->set_enabled(false);
  // Read with no frame after the disabling, so the exit must be sent from within set_enabled.
  EXPECT_EQ(ml.events.back(), "mover trigger_exit zone");
  // Two full stays: enter and exit, then enter and exit again.
  EXPECT_EQ(ml.events.size(), 4u);
}

TEST_F(PhysicsTest, AFastTriggerMovedByCodeHitsWhatItPassedThrough) {
  GameObject& player = box("player", Vec3(0, 0, 20), Vec3(1, 2, 0.3f));
  player.set_tag("Player");
  ContactLog& pl = log_of(player);
  GameObject& bullet = world.create_object("bullet");
  bullet.transform().set_position(Vec3(0, 0, 3));  // steps at 13 and 23: never inside
  auto* s = bullet.add_component<SphereCollider>();
  s->radius = 0.05f;
  s->is_trigger = true;
  ContactLog& bl = log_of(bullet);
  // 500 units per second: 10 units a step, the player is 0.3 thick.
  for (int i = 0; i < 5; ++i) {
    // The second step goes from z = 13 to 23 past a player that fills 19.85 to 20.15. No stop
    // overlaps it, so enter and exit must both come from the path swept between stops.
    bullet.transform().translate(Vec3(0, 0, 500.0f * 0.02f), true);
    world.frame(0.02f);
  }
  EXPECT_EQ(bl.events, (Events{"bullet trigger_enter player", "bullet trigger_exit player"}));
  EXPECT_EQ(pl.events, (Events{"player trigger_enter bullet", "player trigger_exit bullet"}));
  EXPECT_EQ(bl.last.tag, "Player");
  // A slow one, a fifth of its size a step, through a wall thinner than a
  // step: it is inside the wall at one step or another, so it meets it once.
  GameObject& wall = box("wall", Vec3(10, 0, 0), Vec3(0.05f, 3, 3));
  ContactLog& wl = log_of(wall);
  GameObject& zone = box("slow", Vec3(8, 0, 0), Vec3(1), true);
  // The zone's leading face goes from 8.5 to 8.5 + 8 * 0.2 = 10.1 by step 8 and meets the wall at
  // 10; its trailing face clears it at step 13. Several overlapping steps must still give one
  // enter and one exit.
  for (int i = 0; i < 20; ++i) {
    zone.transform().translate(Vec3(0.2f, 0, 0), true);
    world.frame(0.02f);
  }
  EXPECT_EQ(wl.events, (Events{"wall trigger_enter slow", "wall trigger_exit slow"}));
}

TEST_F(PhysicsTest, AFallingBodyEntersAStaticTriggerOnce) {
  ground();
  GameObject& zone = box("zone", Vec3(0, 1, 0), Vec3(4, 2, 4), true);
  GameObject& crate = box("crate", Vec3(0, 6, 0));
  body(crate);
  ContactLog& zl = log_of(zone);
  run(3.0f);
  // The zone fills y = 0 to 2 and the crate comes to rest at about 0.5, so it stays inside and no
  // exit is due yet.
  EXPECT_EQ(zl.events, Events{"zone trigger_enter crate"});
  EXPECT_TRUE(zone.get_component<BoxCollider>()->is_trigger);
  world.destroy(crate);
  world.frame(0.02f);
  // Destroying the crate inside the zone still ends the contact at the next frame; the name reads
  // "?" because its handle no longer resolves.
  EXPECT_EQ(zl.events, (Events{"zone trigger_enter crate", "zone trigger_exit ?"}));
}

TEST_F(PhysicsTest, OverlapSphereFindsCollidersInReach) {
  box("a", Vec3(2, 0, 0));
  box("b", Vec3(10, 0, 0));
  box("t", Vec3(-2, 0, 0), Vec3(1), true);
  auto found = physics->overlap_sphere(Vec3(0), 2.0f);
  // "a" is centred exactly at the reach but its near face is at 1.5, so it counts by its shape.
  // "b" begins at 9.5, and the trigger is left out unless the last argument asks for it, as below.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->game_object().name(), "a");
  EXPECT_EQ(physics->overlap_sphere(Vec3(0), 2.0f, kAllLayers, true).size(), 2u);
}

}  // namespace
}  // namespace brack::test
