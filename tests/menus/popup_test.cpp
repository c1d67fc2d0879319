// Popups: one second at speed 1 in play, 34 frames while paused, showing
// again restarts them, the variant reveals half way and runs on, and a
// sound-timed popup whose sound is muted still finishes.
#include <gtest/gtest.h>

#include "core/game_manager1.h"
#include "menus/popup_scaling.h"
#include "menus/popup_scaling_disable.h"
#include "platform/test_world.h"

namespace brack::test {
namespace {

class PopupTest : public WorldTest {
 protected:
  template <class P>
  P& popup(float initial = 0.2f) {
    GameObject& o = world.create_object("Popup");
    follow = &world.create_object("Buttons", &o);
    auto* p = o.add_component<P>();
    p->initial_scale_factor = initial;
    p->final_scale_factor = 1.0f;
    p->curve.keys = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    p->next_obj = {follow->ref()};
    return *p;
  }
  // Frames until the follow-up shows (or `limit`).
  int frames_until_revealed(int limit) {
    for (int n = 1; n <= limit; ++n) {
      world.frame(1.0f / 60.0f);
      if (follow->active_self()) return n;
    }
    return -1;
  }

  World world;
  GameObject* follow = nullptr;
};

TEST_F(PopupTest, InPlayItTakesOneSecondAtSpeedOne) {
  popup<popup_scaling>();
  world.frame(1.0f / 60.0f);  // the first frame begins it
  EXPECT_FALSE(follow->active_self());
  const int n = frames_until_revealed(200);
  EXPECT_NEAR(n, 60, 1);
}

TEST_F(PopupTest, PausedItStepsAFixedAmountAFrameAndFinishesIn34Frames) {
  auto& p = popup<popup_scaling>();
  world.set_time_scale(0.0f);
  world.frame(1.0f / 60.0f);
  EXPECT_LT(p.transform().local_scale().x, 0.3f);
  const int n = frames_until_revealed(100);
  EXPECT_EQ(n, 34);
  EXPECT_NEAR(p.transform().local_scale().x, 1.0f, 0.01f);
}

TEST_F(PopupTest, ShowingAgainRestartsFromTheStartScaleAndHidesTheFollowUps) {
  auto& p = popup<popup_scaling>(0.3f);
  ASSERT_GT(frames_until_revealed(200), 0);
  p.game_object().set_active(false);
  p.game_object().set_active(true);
  EXPECT_FLOAT_EQ(p.transform().local_scale().x, 0.3f);
  EXPECT_FLOAT_EQ(p.incrementStep, 0.0f);
  EXPECT_FALSE(follow->active_self());
  EXPECT_FALSE(p.once);
  EXPECT_NEAR(frames_until_revealed(200), 61, 1);  // one second, and the frame that shows it
}

TEST_F(PopupTest, TheVariantRevealsHalfWayAndGrowsOnToTheEnd) {
  auto& p = popup<popup_scaling_disable>();
  world.frame(1.0f / 60.0f);
  EXPECT_NEAR(frames_until_revealed(200), 30, 1);
  EXPECT_LT(p.incrementStep, 0.6f);
  for (int i = 0; i < 40; ++i) world.frame(1.0f / 60.0f);
  EXPECT_GE(p.incrementStep, 1.0f);
  EXPECT_NEAR(p.transform().local_scale().x, 1.0f, 0.01f);
}

TEST_F(PopupTest, AMutedSoundTimedPopupFinishesOnItsSpeed) {
  GameManager1::isSoundMute = true;
  auto& p = popup<popup_scaling>();
  p.is_sound_depended = true;
  p.hit_sound = SoundRef{"sounds/click"};
  world.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(p.sound_time, 0.0f);
  EXPECT_NEAR(frames_until_revealed(200), 61, 1);  // one second, and the frame that shows it
}

}  // namespace
}  // namespace brack::test
