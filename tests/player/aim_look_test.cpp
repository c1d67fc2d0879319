// The touch look: which finger owns it, the zoom slider's reserved finger,
// the paused view, and the sensitivity setting.
#include <gtest/gtest.h>

#include "core/interface_mode.h"
#include "core/stored_keys.h"
#include "platform/ui/slider.h"
#include "player/aim_fixture.h"
#include "player/mouse_look.h"
#include "player/radial_slider_zoom.h"
#include "player/sensitivity_value.h"

namespace brack::test {
namespace {

class AimLookTest : public AimTest {
 protected:
  // The base SetUp has to come first, since it makes the world and the camera used here.
  void SetUp() override {
    AimTest::SetUp();
    player = &world->create_object("Player");
    player->set_tag("Player");
    look = player->add_component<MouseLook>();
    camera->field_of_view = 60.0f;  // sensitivity 0.1 degree per pixel
    frame();                        // start
  }
  // Drags `finger` by `dx` pixels to the right over a few frames.
  void drag(int finger, Vec2 from, float dx, int steps = 4) {
    // The touch begins in a frame of its own, then moves in equal parts: 200 px in 4 steps is 50
    // px a frame. The finger stays down at the end, so a test that needs it gone must call lift.
    touch(finger, TouchPhase::began, from);
    frame();
    Vec2 at = from;
    for (int i = 0; i < steps; ++i) {
      at.x += dx / static_cast<float>(steps);
      touch(finger, TouchPhase::moved, at);
      frame();
    }
  }
  void lift(int finger, Vec2 at) {
    touch(finger, TouchPhase::ended, at);
    frame();
  }
  GameObject* player = nullptr;
  MouseLook* look = nullptr;
};

TEST_F(AimLookTest, DragOnTheLeftHalfTurnsTheViewAndTheRightHalfDoesNot) {
  // The screen is 1280 px wide, so the halves meet at 640: 900 is on the right, 300 below on the
  // left.
  drag(0, {900.0f, 400.0f}, 200.0f);
  EXPECT_EQ(look->slider_finger_id, -1);
  EXPECT_NEAR(look->rotationXtemp, 0.0f, 0.5f);  // noise only
  lift(0, {1100.0f, 400.0f});

  drag(0, {300.0f, 400.0f}, 200.0f);
  EXPECT_EQ(look->slider_finger_id, 0);
  EXPECT_GT(look->rotationXtemp, 15.0f);  // 200 px at 0.1 degree each
  // The view angle follows the target and may still be behind it, so it gets a lower bound than
  // the target's 15.
  EXPECT_GT(look->rotationX, 5.0f);
  lift(0, {500.0f, 400.0f});
  EXPECT_EQ(look->slider_finger_id, -1);
}

TEST_F(AimLookTest, ASecondFingerWaitsUntilTheFirstLifts) {
  drag(0, {300.0f, 400.0f}, 100.0f);
  const float after_first = look->rotationXtemp;
  // Taken as a look, 300 px would add about 30 degrees; the tolerance of 0.5 below leaves room
  // only for the noise.
  drag(1, {200.0f, 300.0f}, 300.0f);  // second finger, also on the left
  EXPECT_EQ(look->slider_finger_id, 0);
  EXPECT_NEAR(look->rotationXtemp, after_first, 0.5f);

  // Both fingers are lifted before the third touch, so nothing is left down that could keep the
  // look from finger 2.
  lift(0, {400.0f, 400.0f});
  lift(1, {500.0f, 300.0f});
  drag(2, {250.0f, 300.0f}, 100.0f);
  EXPECT_EQ(look->slider_finger_id, 2);
  EXPECT_GT(look->rotationXtemp, after_first + 5.0f);
}

TEST_F(AimLookTest, PausedDragMovesTheTargetButNotTheView) {
  // With the scale at 0 the drag is still read into rotationXtemp, but rotationX and the player's
  // rotation have to stay as they were.
  world->set_time_scale(0.0f);
  const Quat before = player->transform().local_rotation();
  const float angle_before = look->rotationX;
  drag(0, {300.0f, 400.0f}, 200.0f);
  EXPECT_GT(look->rotationXtemp, 15.0f);
  EXPECT_FLOAT_EQ(look->rotationX, angle_before);
  EXPECT_EQ(player->transform().local_rotation(), before);

  world->set_time_scale(1.0f);
  // 10 px more is worth only about 1 degree. The view passes 5 because it now catches up with the
  // target gathered during the pause.
  touch(0, TouchPhase::moved, {510.0f, 400.0f});
  frame();
  EXPECT_GT(look->rotationX, 5.0f);
  EXPECT_NE(player->transform().local_rotation(), before);
}

TEST_F(AimLookTest, OutsidePlayModeTheLookIgnoresFingers) {
  for (int mode : {interface_mode::waiting_for_start, interface_mode::paused, interface_mode::ended}) {
    SCOPED_TRACE(mode);
    // Set by hand for each round; the next test gets play mode back from make_world.
    interface_mode::Mode = mode;
    drag(0, {300.0f, 400.0f}, 200.0f);
    EXPECT_EQ(look->slider_finger_id, -1);
    EXPECT_NEAR(look->rotationXtemp, 0.0f, 0.5f);
    lift(0, {500.0f, 400.0f});
  }
}

TEST_F(AimLookTest, TheZoomSlidersFingerNeverTurnsTheView) {
  GameObject& slider_obj = world->create_object("ZoomSlider");
  auto* slider = slider_obj.add_component<radial_slider_zoom>();
  // Tagged "gun" so that it receives the slider's zoom value and journals it.
  GameObject& gun = probe("Gun", "gun");
  (void)gun;
  // Lets the slider and the probe start before the touch arrives.
  frame();

  // The slider control's press arrives in the input step of the frame its
  // touch begins, as the interface delivers it.
  struct Press : EngineService {
    radial_slider_zoom* slider = nullptr;
    bool armed = false;
    void on_input(World&) override {
      // Fires once for each time it is armed, so a press is not repeated in later frames.
      if (armed) slider->OnPointerDown();
      armed = false;
    }
  };
  Press* press = world->add_service(std::make_unique<Press>());
  press->slider = slider;
  touch(3, TouchPhase::began, {200.0f, 400.0f});
  // Armed in the same frame the touch begins, so the slider can claim finger 3 before the look
  // takes it as a drag on the left half.
  press->armed = true;
  frame();
  EXPECT_EQ(slider->slider_finger_id, 3);
  EXPECT_EQ(look->slider_finger_id_not_move, 3);
  EXPECT_EQ(look->slider_finger_id, -1);
  touch(3, TouchPhase::moved, {200.0f, 200.0f});  // half way down from y 400
  frame();
  // 200 px down from y 400 gives 50, so one unit of the slider is 4 px.
  EXPECT_FLOAT_EQ(slider->value, 50.0f);
  EXPECT_TRUE(heard("Gun:fov 50.000000"));
  EXPECT_NEAR(look->rotationXtemp, 0.0f, 0.5f);

  lift(3, {200.0f, 200.0f});
  EXPECT_EQ(look->slider_finger_id_not_move, -1);
  EXPECT_FALSE(slider->can_save_value);

  // A later press measures from the first one of the level.
  touch(4, TouchPhase::began, {200.0f, 300.0f});
  press->armed = true;
  frame();
  touch(4, TouchPhase::moved, {200.0f, 100.0f});
  frame();
  EXPECT_FLOAT_EQ(slider->start_pos_val, 400.0f);
  // Measured from the first press at y 400: (400 - 100) / 4 = 75. Measured from this press at y
  // 300 it would be only 50.
  EXPECT_FLOAT_EQ(slider->value, 75.0f);
}

class AimSensitivityTest : public AimTest {
 protected:
  // A null pointer leaves the key unset, which is the first run. A given value is stored before
  // the frame in which the component starts and reads it.
  sensitivity_value& settings(float* stored) {
    if (stored) prefs->set_float(keys::sen_value, *stored);
    GameObject& o = world->create_object("Sensitivity");
    slider = o.add_component<Slider>();
    auto* s = o.add_component<sensitivity_value>();
    s->slider = Ref<Slider>(slider);
    frame();
    return *s;
  }
  Slider* slider = nullptr;
};

TEST_F(AimSensitivityTest, SliderStoresTwiceItsValueWithinTheLimits) {
  struct Case {
    float slider;
    float stored;
  };
  // Twice the slider value, but not below 0.1: 0.5 gives 1.0, while 0.02 would give 0.04 and is
  // raised to 0.1. The top of the slider gives 2.0.
  const Case cases[] = {{0.02f, 0.1f}, {1.0f, 2.0f}, {0.5f, 1.0f}, {0.25f, 0.5f}, {0.0f, 0.1f}};
  sensitivity_value& s = settings(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    slider->value = c.slider;
    s.on_slider_change();
    EXPECT_FLOAT_EQ(prefs->get_float(keys::sen_value), c.stored);
    EXPECT_FLOAT_EQ(MouseLook::sensitivity, c.stored);
  }
}

TEST_F(AimSensitivityTest, FirstRunStoresOneAndTheSliderShowsHalfTheStoredValue) {
  // Nothing is stored beforehand, so start has to write the default of 1 itself and set the slider
  // to half of it.
  settings(nullptr);
  EXPECT_FLOAT_EQ(prefs->get_float(keys::sen_value), 1.0f);
  EXPECT_FLOAT_EQ(slider->value, 0.5f);
  EXPECT_FLOAT_EQ(MouseLook::sensitivity, 1.0f);
}

TEST_F(AimSensitivityTest, StoredSettingIsShownAndApplied) {
  // 1.6 is shown as 0.8 on the slider, while the look uses the full stored value.
  float stored = 1.6f;
  settings(&stored);
  EXPECT_FLOAT_EQ(slider->value, 0.8f);
  EXPECT_FLOAT_EQ(MouseLook::sensitivity, 1.6f);
}

TEST_F(AimSensitivityTest, SensitivityScalesTheLook) {
  GameObject& p = world->create_object("Player");
  auto* look = p.add_component<MouseLook>();
  look->noiseX = look->noiseY = 0.0f;  // the drift would blur the ratio
  camera->field_of_view = 60.0f;
  // Set directly on the class, since this test has no settings component to load it.
  MouseLook::sensitivity = 2.0f;
  frame();
  touch(0, TouchPhase::began, {300.0f, 400.0f});
  // The touch needs its own frame first, so that the next one sees a move of exactly 100 px.
  frame();
  touch(0, TouchPhase::moved, {400.0f, 400.0f});
  frame();
  // 100 px at 0.1 degree each, doubled by the sensitivity, is 20 degrees. With the noise off the
  // result can be compared exactly and not just within half a degree.
  EXPECT_FLOAT_EQ(look->rotationXtemp, 100.0f * 0.1f * 2.0f);
}

}  // namespace
}  // namespace brack::test
