// The soldier's animator graph carries the waits the soldier behaviours make:
// each flow sets the parameters a behaviour sets and waits, as it does, for a
// state name or tag to be entered and then left.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/anim_test_util.h"
#include "platform/anim/anim_content.h"
#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

class SoldierGraphTest : public AnimTest {
 protected:
  SoldierGraphTest() : content(ContentLibrary::default_root()), world({true, &content}) {}

  void SetUp() override {
    AnimTest::SetUp();
    GameObject& s = world.create_object("soldier");
    model = s.add_component<ModelInstance>();
    model->model.path = "models/demo_soldier";
    model->awake();  // built by hand: the field was set after creation
    anim = s.add_component<Animator>();
    ASSERT_TRUE(anim->set_controller("animators/soldier"));
  }

  // Frames until `done` holds; false after `seconds` of game time.
  bool until(const std::function<bool()>& done, float seconds = 6.0f) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      world.frame(1.0f / 60.0f);
    }
    return done();
  }
  // The entry phase and the end phase of an animation wait.
  bool enters_and_leaves_name(const std::string& name) {
    return until([&] { return anim->is_name(name); }) &&
           until([&] { return !anim->is_name(name); });
  }
  bool enters_and_leaves_tag(const std::string& tag) {
    return until([&] { return anim->is_tag(tag); }) && until([&] { return !anim->is_tag(tag); });
  }

  ContentLibrary content;
  World world;
  ModelInstance* model = nullptr;
  Animator* anim = nullptr;
};

TEST_F(SoldierGraphTest, EveryKeyedPartIsInTheModelAndWalkingMovesTheLegs) {
  LogCapture cap;
  GameObject* hip = model->part("hip_l");
  ASSERT_TRUE(hip);
  EXPECT_EQ(anim->state_name(), "walk");
  run(world, 0.5f, 1.0f / 60.0f);
  float a = pitch_of(*hip);
  run(world, 0.5f, 1.0f / 60.0f);
  float b = pitch_of(*hip);
  EXPECT_GT(std::abs(a - b), 20.0f);
  EXPECT_FALSE(cap.contains("no part")) << (cap.lines().empty() ? "" : cap.lines().front());
}

TEST_F(SoldierGraphTest, ARebuiltModelIsFoundAgainAndAnimated) {
  run(world, 0.1f, 1.0f / 60.0f);
  GameObject* old_hip = model->part("hip_l");
  ASSERT_TRUE(model->set_model(model->model));  // fresh part objects
  GameObject* hip = model->part("hip_l");
  ASSERT_TRUE(hip && hip != old_hip);
  run(world, 0.5f, 1.0f / 60.0f);
  float a = pitch_of(*hip);
  run(world, 0.5f, 1.0f / 60.0f);
  EXPECT_GT(std::abs(a - pitch_of(*hip)), 20.0f);
}

// The binding looks at its parts again only when something under the
// animated object changed: parts that come after it first bound, and a part
// moved out from under it and destroyed there, are both noticed.
TEST_F(SoldierGraphTest, PartsThatComeLaterOrGoElsewhereAreNoticed) {
  LogCapture cap;
  // How far a part swings over a second of walking.
  auto swing = [&](GameObject& part) {
    float lo = pitch_of(part), hi = lo;
    for (int i = 0; i < 60; ++i) {
      world.frame(1.0f / 60.0f);
      lo = std::min(lo, pitch_of(part));
      hi = std::max(hi, pitch_of(part));
    }
    return hi - lo;
  };
  GameObject& late = world.create_object("late");
  auto* late_model = late.add_component<ModelInstance>();
  auto* late_anim = late.add_component<Animator>();
  ASSERT_TRUE(late_anim->set_controller("animators/soldier"));
  run(world, 0.2f, 1.0f / 60.0f);  // bound with every part missing
  ASSERT_TRUE(late_model->set_model(model->model));
  GameObject* hip = late_model->part("hip_l");
  ASSERT_TRUE(hip);
  EXPECT_GT(swing(*hip), 20.0f);

  GameObject* knee = model->part("knee_l");
  ASSERT_TRUE(knee);
  GameObject& elsewhere = world.create_object("elsewhere");
  knee->set_parent(&elsewhere, true);
  world.destroy(elsewhere);
  GameObject* hip_r = model->part("hip_r");
  ASSERT_TRUE(hip_r);
  EXPECT_GT(swing(*hip_r), 20.0f);  // writes on past the gone part
}

TEST_F(SoldierGraphTest, RouteWalkerIdlesAndWalksOnWhenItsIdleEnds) {
  anim->set_float("mover_speed", 0.1f);
  ASSERT_TRUE(enters_and_leaves_name("idle_state"));
  EXPECT_TRUE(anim->is_tag("idle_tag"));  // still standing until told to walk
  anim->set_float("mover_speed", 0.2f);
  EXPECT_TRUE(until([&] { return anim->is_name("walk"); }));
}

TEST_F(SoldierGraphTest, PatrolLookArounds) {
  for (const char* look : {"look_here_there", "idle_look"}) {
    SCOPED_TRACE(look);
    anim->set_bool(look, true);
    ASSERT_TRUE(enters_and_leaves_tag(std::string(look) + "_tag"));
    anim->set_bool(look, false);
    EXPECT_TRUE(until([&] { return anim->is_name("walk"); }));
    run(world, 0.5f, 1.0f / 60.0f);
    EXPECT_TRUE(anim->is_name("walk"));
  }
}

TEST_F(SoldierGraphTest, AttackerRunsFiresVolleysAndCrouchesBetweenThem) {
  anim->set_bool("running", true);
  ASSERT_TRUE(until([&] { return anim->is_name("run"); }));
  for (int volley = 0; volley < 2; ++volley) {
    SCOPED_TRACE(volley);
    anim->set_bool("hide", true);
    anim->set_bool("attack", true);
    anim->set_bool("shoot", true);
    for (int shot = 0; shot < 3; ++shot) ASSERT_TRUE(enters_and_leaves_name("shooting_state"));
    anim->set_bool("shoot", false);
    anim->set_bool("attack", false);
    ASSERT_TRUE(enters_and_leaves_name("crouch_state"));
  }
  // Hit while running: the reaction plays, then the run goes on.
  anim->set_bool("shoot", true);
  ASSERT_TRUE(until([&] { return anim->is_name("shooting_state"); }));
  anim->set_bool("shoot", false);
  anim->set_bool("hide", false);
  anim->set_bool("being_hit", true);
  ASSERT_TRUE(until([&] { return anim->is_name("hit_state"); }));
  ASSERT_TRUE(until([&] { return !anim->is_name("hit_state"); }));
  anim->set_bool("being_hit", false);
  EXPECT_TRUE(until([&] { return anim->is_name("run"); }));
}

TEST_F(SoldierGraphTest, FiringPositionsInTheOpenAndBehindLowCover) {
  anim->set_bool("scared_run", true);
  ASSERT_TRUE(until([&] { return anim->is_tag("run_tag"); }));
  // Arrival in the open: the soldier stands and fires, again and again.
  anim->set_bool("scared_run", false);
  for (int cycle = 0; cycle < 3; ++cycle) ASSERT_TRUE(enters_and_leaves_tag("firing_stand_tag"));
  // On to low cover.
  anim->set_bool("after_fire_simple_run", true);
  ASSERT_TRUE(until([&] { return anim->is_tag("run_tag"); }));
  anim->set_bool("after_fire_simple_run", false);
  anim->set_bool("crouch", true);
  anim->set_bool("one_frame", true);
  ASSERT_TRUE(until([&] { return anim->is_tag("crouch_tag"); }));
  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_TRUE(enters_and_leaves_tag("firing_stand_tag"));
    anim->set_bool("crouch", false);  // as the soldier does after each stand
    run(world, 5.0f / 60.0f, 1.0f / 60.0f);
    anim->set_bool("crouch", true);
  }
}

TEST_F(SoldierGraphTest, HitWhileIdleReactionAndFall) {
  anim->set_float("mover_speed", 0.1f);
  ASSERT_TRUE(until([&] { return anim->is_tag("idle_tag"); }));
  anim->set_bool("being_hit", true);
  ASSERT_TRUE(until([&] { return anim->is_name("hit_state_2"); }));
  ASSERT_TRUE(until([&] { return !anim->is_name("hit_state_2"); }));
  anim->set_bool("being_hit", false);
  anim->set_bool("being_react", true);
  ASSERT_TRUE(enters_and_leaves_name("first_reaction_state"));
  anim->set_bool("being_react", false);

  float pelvis_before = model->part("pelvis")->transform().local_position().y;
  anim->set_bool("dead", true);
  ASSERT_TRUE(until([&] { return anim->is_name("death"); }));
  run(world, 1.5f, 1.0f / 60.0f);
  EXPECT_TRUE(anim->is_tag("death_tag"));
  // The soldier lies on the ground.
  EXPECT_LT(model->part("pelvis")->transform().local_position().y, pelvis_before - 0.7f);
}

}  // namespace
}  // namespace brack::test
