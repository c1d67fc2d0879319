// Ragdolls fall under their push; destructibles swap to their wreck.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"
#include "platform/anim/animator.h"
#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/physics/destructible.h"
#include "platform/physics/ragdoll.h"

namespace brack::test {

namespace {

class ModelPhysicsTest : public WorldTest {
 protected:
  ModelPhysicsTest()
      : content(BRACK_SOURCE_DIR "/tests/platform/physics/content"),
        world(WorldOptions{.headless = true, .content = &content}) {
    physics = world.add_service(std::make_unique<Physics>());
    GameObject& g = world.create_object("ground");
    g.transform().set_position(Vec3(0, -0.5f, 0));
    g.add_component<BoxCollider>()->size = Vec3(40, 1, 40);
  }
  GameObject& figure(const Vec3& at, const std::string& model = "models/figure") {
    GameObject& o = world.create_object("soldier");
    o.transform().set_position(at);
    o.add_component<Animator>();
    // The hit colliders a soldier carries on its parts.
    auto* mi = o.add_component<ModelInstance>();
    mi->model.path = model;
    mi->awake();
    if (GameObject* head = mi->part("head")) {
      head->set_tag("head");
      head->add_component<SphereCollider>()->radius = 0.12f;
    }
    o.add_component<Ragdoll>();
    return o;
  }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.02f); i < n; ++i) world.frame(0.02f);
  }

  ContentLibrary content;
  World world;
  Physics* physics = nullptr;
};

TEST_F(ModelPhysicsTest, RagdollPartsFallUnderThePushAndSettle) {
  GameObject& s = figure(Vec3(0));
  auto* mi = s.get_component<ModelInstance>();
  ASSERT_EQ(mi->parts.size(), 11u);
  auto* rd = s.get_component<Ragdoll>();
  EXPECT_FALSE(rd->active());
  run(0.2f);  // standing still: parts are not bodies yet
  GameObject* head = mi->part("head");
  const float head_y = head->transform().position().y;
  EXPECT_NEAR(head_y, 1.69f, 1e-3f);

  const int spine = 1;
  rd->start({spine}, Vec3(0, 0, 60));  // shot from behind
  EXPECT_TRUE(rd->active());
  EXPECT_FALSE(s.get_component<Animator>()->enabled());
  run(0.25f);
  EXPECT_GT(mi->part("spine")->transform().position().z, 0.1f);  // pushed along the shot
  run(4.0f);
  // Down on the ground, roughly where it was hit, and still.
  EXPECT_LT(head->transform().position().y, 0.5f);
  EXPECT_GT(head->transform().position().z, 0.3f);
  for (const ObjectRef& p : mi->parts) {
    SCOPED_TRACE(p->name());
    EXPECT_GT(p->transform().position().y, -0.05f);  // none sank through
    auto* rb = p->get_component<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_LT(glm::length(rb->velocity), 0.3f);
  }
  // Joined: the head stays by the spine.
  EXPECT_LT(glm::distance(head->transform().position(), mi->part("spine")->transform().position()),
            0.6f);
  // The soldier object itself stays where it stood.
  EXPECT_NEAR(s.transform().position().y, 0.0f, 1e-5f);
  // Hit colliders keep answering rays on the fallen body.
  RaycastHit hit;
  const Vec3 hp = head->transform().position();
  ASSERT_TRUE(physics->raycast(hp + Vec3(0, 3, 0), Vec3(0, -1, 0), 10.0f, hit));
  EXPECT_EQ(hit.object, head);

  rd->stop();
  EXPECT_TRUE(s.get_component<Animator>()->enabled());
}

// Balls at the joints and a helmet ride on their parents: no bodies of their
// own, carried where their parent's body goes, and a shot on one pushes the
// part that carries it.
TEST_F(ModelPhysicsTest, RidingPartsMoveWithTheirCarrierAndAShotOnOnePushesIt) {
  GameObject& s = figure(Vec3(0), "models/figure_riders");
  auto* mi = s.get_component<ModelInstance>();
  ASSERT_EQ(mi->parts.size(), 14u);
  auto* rd = s.get_component<Ragdoll>();
  const Vec3 thigh_at = mi->part("thigh_l")->transform().position();
  rd->start({mi->loaded()->find_part("knee_l")}, Vec3(0, 0, 30));
  run(0.1f);
  EXPECT_GT(mi->part("thigh_l")->transform().position().z, thigh_at.z + 0.02f) << "the knee's push moves the thigh";
  run(4.0f);
  int bodies = 0;
  for (const ObjectRef& p : mi->parts)
    if (p->get_component<Rigidbody>()) ++bodies;
  EXPECT_EQ(bodies, 8) << "pelvis, spine, head, arm, thighs and shins";
  for (const char* rider : {"helmet", "shoulder_l", "hip_l", "knee_l", "hip_r", "knee_r"})
    EXPECT_EQ(mi->part(rider)->get_component<Rigidbody>(), nullptr) << rider;
  auto apart = [&](const char* a, const char* b) {
    return glm::distance(mi->part(a)->transform().position(), mi->part(b)->transform().position());
  };
  EXPECT_NEAR(apart("knee_l", "thigh_l"), 0.22f, 1e-3f) << "carried rigidly";
  EXPECT_NEAR(apart("helmet", "head"), 0.05f, 1e-3f);
  for (const char* side : {"l", "r"}) {
    // The shin's joint is where its knee ball sits, not halfway to the thigh.
    const std::string knee = std::string("knee_") + side, shin = std::string("shin_") + side;
    EXPECT_NEAR(apart(knee.c_str(), shin.c_str()), 0.22f, 0.05f) << shin;
  }
  EXPECT_LT(mi->part("head")->transform().position().y, 0.5f) << "down on the ground";
}

TEST_F(ModelPhysicsTest, RagdollWithoutAModelLogsAndStaysOff) {
  LogCapture cap;
  GameObject& o = world.create_object("empty");
  auto* rd = o.add_component<Ragdoll>();
  rd->start({0}, Vec3(1, 0, 0));
  EXPECT_FALSE(rd->active());
  EXPECT_TRUE(cap.contains("Ragdoll on \"empty\": no model parts to move"));
}

TEST_F(ModelPhysicsTest, DestructibleSwapsToTheWreckWhenHealthRunsOut) {
  GameObject& t = world.create_object("tower");
  auto* mi = t.add_component<ModelInstance>();
  mi->model.path = "models/tower";
  mi->awake();
  auto* mesh = t.add_component<MeshCollider>();
  auto* d = t.add_component<Destructible>();
  d->health = 100.0f;
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast(Vec3(0, 3, -5), Vec3(0, 0, 1), 10.0f, hit));  // the top
  EXPECT_EQ(hit.collider, mesh);

  world.send(t, "apply_damage", 60.0f);
  EXPECT_FALSE(d->is_destroyed);
  EXPECT_EQ(mi->model.path, "models/tower");
  world.send(t, "apply_damage", 40.0f);
  EXPECT_TRUE(d->is_destroyed);
  EXPECT_EQ(mi->model.path, "models/tower_wreck");
  world.frame(0.02f);  // the old parts go at the end of the frame
  ASSERT_EQ(t.children().size(), 1u);
  EXPECT_EQ(t.children()[0]->name(), "rubble");
  // The collider took the rubble's shape.
  EXPECT_FALSE(physics->raycast(Vec3(0, 3, -5), Vec3(0, 0, 1), 10.0f, hit));
  ASSERT_TRUE(physics->raycast(Vec3(1.4f, 5, 1.4f), Vec3(0, -1, 0), 10.0f, hit));
  EXPECT_NEAR(hit.point.y, 0.4f, 1e-3f);
  // Later damage changes nothing.
  d->apply_damage(500.0f);
  EXPECT_EQ(mi->model.path, "models/tower_wreck");
}

TEST_F(ModelPhysicsTest, DestructibleWithoutAWreckSaysSo) {
  LogCapture cap;
  GameObject& f = world.create_object("statue");
  auto* mi = f.add_component<ModelInstance>();
  mi->model.path = "models/tower_wreck";  // has no wreck of its own
  mi->awake();
  auto* d = f.add_component<Destructible>();
  d->apply_damage(1.0f);  // health 0: the first damage breaks it
  EXPECT_TRUE(d->is_destroyed);
  EXPECT_TRUE(cap.contains("Destructible on \"statue\": no wrecked model to show"));
  EXPECT_EQ(mi->model.path, "models/tower_wreck");
}

}  // namespace
}  // namespace brack::test
