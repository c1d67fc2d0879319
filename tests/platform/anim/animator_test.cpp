// Animator state machines as game code sees them: parameters move it between
// states; name, tag and normalised time of layer 0; exit and blend times;
// any-state transitions; speeds; and the part poses it writes.
#include <gtest/gtest.h>

#include "platform/anim/anim_test_util.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

const char* kGraph = R"({
  "clips": {
    "swing": {"length": 1, "loop": true,
              "parts": {"arm": {"rotation": [[0, [0, 0, 0]], [0.5, [80, 0, 0]], [1, [0, 0, 0]]]}}},
    "raise": {"length": 1,
              "parts": {"arm": {"rotation": [[0, [0, 0, 0]], [1, [90, 0, 0]]]},
                        "body": {"position": [[0, [0, 0, 0]], [1, [0, -1, 0]]]}}}},
  "parameters": {"walking": false, "pace": 0.0, "dead": false, "fire": false, "revive": false},
  "states": [
    {"name": "idle", "tag": "calm"},
    {"name": "walk", "tag": "moving", "clip": "swing", "length": 2},
    {"name": "run", "tag": "moving", "clip": "swing", "speed": 2},
    {"name": "fire", "tag": "firing_stand_tag", "clip": "raise"},
    {"name": "death", "tag": "dead_tag", "clip": "raise", "length": 0.5}],
  "transitions": [
    {"from": "idle", "to": "walk", "duration": 0, "conditions": [{"param": "walking", "equals": true}]},
    {"from": "walk", "to": "idle", "duration": 0, "conditions": [{"param": "walking", "equals": false}]},
    {"from": "walk", "to": "run", "duration": 0, "conditions": [{"param": "pace", "above": 0.5}]},
    {"from": "run", "to": "walk", "duration": 0, "conditions": [{"param": "pace", "below": 0.5}]},
    {"from": "idle", "to": "fire", "duration": 0.5, "conditions": [{"param": "fire", "equals": true}]},
    {"from": "fire", "to": "idle", "duration": 0, "has_exit_time": true, "exit_time": 0.9},
    {"from": "any", "to": "death", "duration": 0, "conditions": [{"param": "dead", "equals": true}]},
    {"from": "death", "to": "idle", "duration": 0, "conditions": [{"param": "revive", "equals": true}]}]
})";

class AnimatorTest : public AnimTest {
 protected:
  struct Rig {
    GameObject* root;
    GameObject* arm;
    GameObject* body;
    Animator* anim;
  };
  Rig rig(World& w, const char* text = kGraph) {
    GameObject& root = w.create_object("soldier");
    GameObject& body = w.create_object("body", &root);
    GameObject& arm = w.create_object("arm", &body);
    body.transform().set_local_position({0, 1, 0});
    auto* a = root.add_component<Animator>();
    a->set_graph(graph_from(text));
    return {&root, &arm, &body, a};
  }
};

TEST_F(AnimatorTest, ParametersMoveItBetweenStatesAndQueriesReportThem) {
  World w;
  Rig r = rig(w);
  Animator& a = *r.anim;
  EXPECT_EQ(a.state_name(), "idle");
  EXPECT_EQ(a.state_tag(), "calm");
  EXPECT_TRUE(a.is_name("idle"));
  EXPECT_TRUE(a.is_tag("calm"));

  a.set_bool("walking", true);
  EXPECT_TRUE(a.get_bool("walking"));
  w.frame(0.02f);
  EXPECT_EQ(a.state_name(), "walk");
  EXPECT_TRUE(a.is_tag("moving"));

  a.set_float("pace", 0.7f);
  EXPECT_FLOAT_EQ(a.get_float("pace"), 0.7f);
  w.frame(0.02f);
  EXPECT_EQ(a.state_name(), "run");
  EXPECT_TRUE(a.is_tag("moving"));  // tags may be shared between states

  // "below" is strict: at exactly 0.5 the run goes on.
  a.set_float("pace", 0.5f);
  w.frame(0.02f);
  EXPECT_EQ(a.state_name(), "run");
  a.set_float("pace", 0.2f);
  w.frame(0.02f);
  EXPECT_EQ(a.state_name(), "walk");
  a.set_bool("walking", false);
  w.frame(0.02f);
  EXPECT_EQ(a.state_name(), "idle");

  // The state dump shows parameters and state.
  EXPECT_EQ(a.current_state, "idle");
  EXPECT_EQ(a.parameters.list.size(), 5u);
  FieldWriteContext ctx;
  nlohmann::json dump = FieldCodec<AnimatorParameters>::write(a.parameters, ctx);
  EXPECT_EQ(dump["walking"], false);
  EXPECT_FLOAT_EQ(dump["pace"].get<float>(), 0.2f);
}

TEST_F(AnimatorTest, NormalisedTimeFollowsStateLengthStateSpeedAndOverallSpeed) {
  World w;
  Rig r = rig(w);
  Animator& a = *r.anim;
  a.set_bool("walking", true);
  w.frame(0.01f);  // into walk (length 2)
  run(w, 1.0f);
  EXPECT_NEAR(a.state_normalized_time(), 0.5f, 0.02f);
  run(w, 2.0f);  // a looping state counts its loops in the whole part
  EXPECT_NEAR(a.state_normalized_time(), 1.5f, 0.02f);

  a.set_float("pace", 1.0f);
  w.frame(0.01f);  // into run: length 1, speed 2
  a.speed = 0.5f;  // overall speed halves everything
  run(w, 0.5f);
  EXPECT_EQ(a.state_name(), "run");
  EXPECT_NEAR(a.state_normalized_time(), 0.5f, 0.02f);

  a.speed = 0.0f;  // stands still
  run(w, 1.0f);
  EXPECT_NEAR(a.state_normalized_time(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, ExitTimeHoldsTheStateUntilItsNormalisedTimeIsReached) {
  World w;
  Rig r = rig(w);
  Animator& a = *r.anim;
  a.play("fire");
  run(w, 0.85f);
  EXPECT_EQ(a.state_name(), "fire");
  EXPECT_NEAR(a.state_normalized_time(), 0.85f, 0.02f);
  run(w, 0.1f);
  EXPECT_EQ(a.state_name(), "idle");
}

TEST_F(AnimatorTest, ALoopingStateMeetsItsExitTimeOncePerLoop) {
  World w;
  Rig r = rig(w, R"({
    "parameters": {"go": false},
    "states": [{"name": "loop", "loop": true}, {"name": "out"}],
    "transitions": [{"from": "loop", "to": "out", "duration": 0, "has_exit_time": true,
                     "exit_time": 0.5, "conditions": [{"param": "go", "equals": true}]}]})");
  Animator& a = *r.anim;
  run(w, 0.7f);
  a.set_bool("go", true);  // past this loop's 0.5: waits for the next loop's
  run(w, 0.7f);
  EXPECT_EQ(a.state_name(), "loop");
  run(w, 0.2f);
  EXPECT_EQ(a.state_name(), "out");
}

TEST_F(AnimatorTest, TheSourceStaysCurrentUntilTheBlendCompletes) {
  World w;
  Rig r = rig(w);
  Animator& a = *r.anim;
  a.set_bool("fire", true);
  w.frame(0.01f);
  EXPECT_EQ(a.state_name(), "idle");
  EXPECT_TRUE(a.in_transition());
  EXPECT_EQ(a.next_state, "fire");

  run(w, 0.24f);  // a quarter of the way in: the fire clip is at 0.25 of its time
  EXPECT_EQ(a.state_name(), "idle");
  // Halfway through the blend from rest towards a pose that is itself a
  // quarter of the way to 90 degrees.
  EXPECT_NEAR(pitch_of(*r.arm), 0.5f * 0.25f * 90.0f, 1.5f);

  run(w, 0.24f);
  EXPECT_EQ(a.state_name(), "idle");
  run(w, 0.03f);
  EXPECT_EQ(a.state_name(), "fire");
  EXPECT_EQ(a.state_tag(), "firing_stand_tag");
  EXPECT_FALSE(a.in_transition());
  EXPECT_TRUE(a.next_state.empty());
  // The state blended into ran during the blend.
  EXPECT_NEAR(a.state_normalized_time(), 0.51f, 0.02f);
}

TEST_F(AnimatorTest, AnyStateTransitionsReachEveryStateButDoNotRestartTheirTarget) {
  World w;
  Rig r = rig(w);
  Animator& a = *r.anim;
  const char* starts[] = {"idle", "walk", "run", "fire"};
  for (const char* start : starts) {
    SCOPED_TRACE(start);
    a.set_bool("dead", false);
    a.play(start);
    a.set_bool("dead", true);
    w.frame(0.01f);
    EXPECT_EQ(a.state_name(), "death");
  }
  // Still true: the death state runs on instead of restarting every frame.
  run(w, 0.25f);
  EXPECT_EQ(a.state_name(), "death");
  EXPECT_NEAR(a.state_normalized_time(), 0.5f, 0.03f);
  // Leaving by its own transition while the any-state condition still holds
  // goes straight back.
  a.set_bool("revive", true);
  w.frame(0.01f);
  EXPECT_EQ(a.state_name(), "idle");
  w.frame(0.01f);
  EXPECT_EQ(a.state_name(), "death");
}

TEST_F(AnimatorTest, AnAnyStateTransitionToSelfRestartsWhenAllowed) {
  World w;
  Rig r = rig(w, R"({
    "parameters": {"hit": false},
    "states": [{"name": "hit_state", "tag": "hit_tag"}],
    "transitions": [{"from": "any", "to": "hit_state", "duration": 0, "can_transition_to_self": true,
                     "conditions": [{"param": "hit", "equals": true}]}]})");
  Animator& a = *r.anim;
  run(w, 0.5f);
  a.set_bool("hit", true);
  w.frame(0.01f);
  EXPECT_NEAR(a.state_normalized_time(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, PartPosesFollowTheClipAndStopAtTimeScaleZeroOrWhenDisabled) {
  World w;
  Rig r = rig(w);
  Animator& a = *r.anim;
  a.play("fire");
  run(w, 0.5f);
  EXPECT_NEAR(pitch_of(*r.arm), 45.0f, 1.5f);
  // Position keys are offsets from the part's rest position.
  EXPECT_NEAR(r.body->transform().local_position().y, 0.5f, 0.02f);

  w.set_time_scale(0.0f);
  run(w, 0.3f);
  EXPECT_NEAR(a.state_normalized_time(), 0.5f, 0.02f);
  EXPECT_NEAR(pitch_of(*r.arm), 45.0f, 1.5f);
  w.set_time_scale(1.0f);

  // A disabled animator (a ragdoll took over) leaves the parts alone.
  a.set_enabled(false);
  r.arm->transform().set_local_rotation(euler_degrees({10, 0, 0}));
  run(w, 0.2f);
  EXPECT_NEAR(pitch_of(*r.arm), 10.0f, 0.5f);
  EXPECT_NEAR(a.state_normalized_time(), 0.5f, 0.02f);

  // States without a clip hold the rest pose.
  a.set_enabled(true);
  a.play("idle");
  w.frame(0.01f);
  EXPECT_NEAR(pitch_of(*r.arm), 0.0f, 0.5f);
  EXPECT_NEAR(r.body->transform().local_position().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
  World w;
  Rig r = rig(w);
  Animator& a = *r.anim;
  LogCapture cap;
  for (int i = 0; i < 3; ++i) {
    a.set_bool("no_such", true);
    a.set_float("walking", 1.0f);
  }
  EXPECT_EQ(cap.count("no parameter \"no_such\""), 1u);
  EXPECT_EQ(cap.count("\"walking\" is a bool parameter"), 1u);
  EXPECT_FALSE(a.get_bool("walking"));
  EXPECT_FALSE(a.get_bool("no_such"));
  w.frame(0.01f);
  EXPECT_EQ(a.state_name(), "idle");
}

}  // namespace
}  // namespace brack::test
