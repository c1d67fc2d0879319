// Plain clips: play, cross-fade, stop, normalised time, length and speed, as
// the gun's fire, bolt and reload checks use them.
#include <gtest/gtest.h>

#include "platform/anim/anim_test_util.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

const char* kClips = R"({
  "Idle":   {"length": 2, "loop": true,
             "parts": {"bolt": {"position": [[0, [0, 0, 0]], [2, [0, 0, 0]]]}}},
  "Shoot":  {"length": 0.5,
             "parts": {"body": {"rotation": [[0, [0, 0, 0]], [0.5, [-40, 0, 0]]]}}},
  "Reload": {"length": 2,
             "parts": {"body": {"rotation": [[0, [0, 0, 0]], [2, [60, 0, 0]]]},
                       "bolt": {"position": [[0, [0, 0, 0]], [2, [0, 0, -0.2]]]}}}
})";

class AnimationTest : public AnimTest {
 protected:
  struct Rig {
    GameObject* body;
    GameObject* bolt;
    Animation* anim;
  };
  Rig rig(World& w) {
    GameObject& gun = w.create_object("rifle");
    GameObject& body = w.create_object("body", &gun);
    GameObject& bolt = w.create_object("bolt", &body);
    auto* a = gun.add_component<Animation>();
    a->set_clip_set(clips_from(kClips));
    return {&body, &bolt, a};
  }
};

TEST_F(AnimationTest, PlayRunsAClipToItsEndAndHoldsItAtNormalisedTimeOne) {
  World w;
  Rig r = rig(w);
  Animation& a = *r.anim;
  EXPECT_FLOAT_EQ(a.length("Shoot"), 0.5f);
  EXPECT_FALSE(a.is_playing());
  ASSERT_TRUE(a.play("Shoot"));
  run(w, 0.25f);
  EXPECT_TRUE(a.is_playing("Shoot"));
  EXPECT_NEAR(a.normalized_time("Shoot"), 0.5f, 0.03f);
  EXPECT_NEAR(pitch_of(*r.body), -20.0f, 1.5f);

  // One long frame past the end: the end is still seen.
  w.frame(0.4f);
  EXPECT_FALSE(a.is_playing("Shoot"));
  EXPECT_FALSE(a.is_playing());
  EXPECT_FLOAT_EQ(a.normalized_time("Shoot"), 1.0f);
  EXPECT_NEAR(pitch_of(*r.body), -40.0f, 0.5f);

  // Playing it again starts it over; stop rewinds and goes back to rest.
  a.play("Shoot");
  w.frame(0.05f);
  EXPECT_NEAR(a.normalized_time("Shoot"), 0.1f, 0.01f);
  a.stop();
  EXPECT_FLOAT_EQ(a.normalized_time("Shoot"), 0.0f);
  w.frame(0.05f);
  EXPECT_NEAR(pitch_of(*r.body), 0.0f, 0.5f);
}

TEST_F(AnimationTest, PlayGoesOnFromWhereAPlayingClipIsAndStopsTheOthers) {
  World w;
  Rig r = rig(w);
  Animation& a = *r.anim;
  a.play("Reload");
  run(w, 1.0f);
  a.play("Reload");
  EXPECT_NEAR(a.normalized_time("Reload"), 0.5f, 0.02f);
  a.play("Idle");
  EXPECT_FALSE(a.is_playing("Reload"));
  EXPECT_FLOAT_EQ(a.normalized_time("Reload"), 0.0f);
  run(w, 5.0f);  // looping: the whole part counts the loops
  EXPECT_NEAR(a.normalized_time("Idle"), 2.5f, 0.05f);
  EXPECT_TRUE(a.is_playing("Idle"));
}

TEST_F(AnimationTest, CrossFadeBlendsWeightsOverItsDurationThenStopsTheOldClip) {
  World w;
  Rig r = rig(w);
  Animation& a = *r.anim;
  a.play("Shoot");
  run(w, 0.6f);  // held at its end, body at -40
  ASSERT_TRUE(a.cross_fade("Reload", 1.0f));
  run(w, 0.5f);
  EXPECT_NEAR(a.weight("Reload"), 0.5f, 0.02f);
  EXPECT_NEAR(a.weight("Shoot"), 0.5f, 0.02f);
  // Half of -40 and half of Reload's quarter-way 15 degrees.
  EXPECT_NEAR(pitch_of(*r.body), 0.5f * -40.0f + 0.5f * 15.0f, 2.0f);
  EXPECT_NEAR(a.normalized_time("Reload"), 0.25f, 0.02f);

  // Asking again each frame, as a gun's ready state does, keeps the fade going.
  for (int i = 0; i < 60; ++i) {
    a.cross_fade("Reload", 1.0f);
    w.frame(0.01f);
  }
  EXPECT_FLOAT_EQ(a.weight("Reload"), 1.0f);
  EXPECT_FLOAT_EQ(a.weight("Shoot"), 0.0f);
  EXPECT_FALSE(a.is_playing("Shoot"));
  EXPECT_FLOAT_EQ(a.normalized_time("Shoot"), 0.0f);
  EXPECT_NEAR(a.normalized_time("Reload"), 0.55f, 0.02f);
  // The reload's threshold checks see its time pass 0.9.
  run(w, 0.8f);
  EXPECT_GT(a.normalized_time("Reload"), 0.9f);
}

TEST_F(AnimationTest, ClipSpeedScalesItsTimeAndUnknownClipsWarnOnce) {
  World w;
  Rig r = rig(w);
  Animation& a = *r.anim;
  a.set_clip_speed("Reload", 2.0f);
  EXPECT_FLOAT_EQ(a.clip_speed("Reload"), 2.0f);
  a.play("Reload");
  run(w, 0.5f);
  EXPECT_NEAR(a.normalized_time("Reload"), 0.5f, 0.02f);

  LogCapture cap;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(a.cross_fade("Bolt", 0.5f));
  EXPECT_EQ(cap.count("no clip \"Bolt\""), 1u);
  EXPECT_TRUE(a.is_playing("Reload"));
  EXPECT_FLOAT_EQ(a.normalized_time("Bolt"), 0.0f);
  EXPECT_FLOAT_EQ(a.length("Bolt"), 0.0f);
}

}  // namespace
}  // namespace brack::test
