// The scope as the aiming side drives it: the arc slider's line at 0.05, the
// field of view it sweeps, the view rig following the scope, and the
// scope-step buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "player/Gun.h"
#include "player/aim_fixture.h"
#include "player/camera_controller.h"
#include "player/gun_fixture.h"
#include "player/zoom_in_out.h"

namespace brack::test {
namespace {

class AimScopeTest : public GunTest {
 protected:
  void SetUp() override {
    GunTest::SetUp();
    make_world();
    player = &world->create_object("Player");
    player->set_tag("Player");
    player->add_component<aim_probe>();
    GameObject& f = world->create_object("Fade");
    f.set_tag("fade");
    f.add_component<aim_probe>();
    // The rig shares the object of the camera that make_gun() hands to the gun as NormalCamera, so
    // `cam` shows the field of view the gun sets.
    rig = camera->add_component<camera_controller>();
    camera->set_parent(player);
    gun = &make_gun();
    gun->ZoomFOVLists = {30.0f, 20.0f, 10.0f};
    gun->game_object().set_parent(player);
    // make_gun() returns the gun switched off. The zoom steps and the parent are set first, so
    // they are in place when it is enabled.
    gun->game_object().set_active(true);
    step(0.1f);
    cam = camera->get_component<Camera>();
  }
  // One frame of the zoomed gun with the slider at `slider`.
  void zoomed_frame(float slider) {
    Gun::Zooming = true;
    gun->fov_radial_slider_value(slider);
    // Cleared after the slider call and before the frame, so a test hears only what the frame
    // itself sends, not messages from an earlier case.
    MessageRecorder::heard().clear();
    world->frame(1.0f / 60.0f);
  }
  bool heard(const std::string& line) const { return MessageRecorder::has_heard(line); }
  GameObject* player = nullptr;
  camera_controller* rig = nullptr;
  Gun* gun = nullptr;
  Camera* cam = nullptr;
};

TEST_F(AimScopeTest, SliderLineAtExactlyFiveHundredthsBothWays) {
  struct Case {
    const char* what;
    bool called_before;
    float slider;  // 0..100; the line is at 5
    bool called_after;
    bool fades;
    bool leaves_zoom;  // "zoom_pressed" up to the player and "now_move" to it
  };
  // Exactly 5 belongs to the outside, whichever side the slider comes from. The fade plays on a
  // crossing in either direction, while the two player messages go out only on leaving.
  const Case cases[] = {
      {"not entered from below at exactly 0.05", false, 5.0f, false, false, false},
      {"entered just above the line", false, 5.1f, true, true, false},
      {"zero from below stays out", false, 0.0f, false, false, false},
      {"left from above at exactly 0.05", true, 5.0f, false, true, true},
      {"just above the line from above stays in", true, 5.1f, true, false, false},
      {"well inside stays in", true, 60.0f, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world, so the side the slider comes from is forced here instead of being
    // left over from the case before.
    gun->called = c.called_before;
    zoomed_frame(c.slider);
    EXPECT_EQ(gun->called, c.called_after);
    EXPECT_EQ(heard("Fade:fade_in"), c.fades);
    EXPECT_EQ(heard("Player:zoom_pressed"), c.leaves_zoom);
    EXPECT_EQ(heard("Player:now_move"), c.leaves_zoom);
  }
}

TEST_F(AimScopeTest, SliderSweepsTheFieldOfViewFromFortyDownToFifteen) {
  struct Case {
    int zoom_level;  // game_data.zoom: threshold = level * 5 + 20
    float slider;
    float fov;
  };
  // The field of view is 40 - slider / 100 * threshold, with no clamping. Level 1 has threshold
  // 25, so 50 gives 40 - 12.5 = 27.5 and 140 gives 40 - 35 = 5. Level 2 has threshold 30, so 100
  // gives 10.
  const Case cases[] = {
      {1, 0.0f, 40.0f},  {1, 100.0f, 15.0f}, {1, 50.0f, 27.5f},
      {1, -20.0f, 45.0f},  // below 0 widens past 40
      {1, 140.0f, 5.0f},   // above 100 narrows past 15
      {2, 100.0f, 10.0f},  // a better scope reaches further
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom_level << " slider " << c.slider);
    gun->zoom_threshold = static_cast<float>(c.zoom_level) * 5.0f + 20.0f;
    gun->called = true;
    zoomed_frame(c.slider);
    EXPECT_NEAR(cam->field_of_view, c.fov, 1e-4f);
  }
}

TEST_F(AimScopeTest, ViewRigFollowsTheScope) {
  Gun::IndexZoom = 1;  // step fov 20
  gun->called = true;
  zoomed_frame(50.0f);
  // With a second frame the check does not depend on whether the gun or the rig updates first.
  zoomed_frame(50.0f);
  EXPECT_TRUE(rig->Noise);
  // This is 0.32, worked out from the chosen step's field of view; the slider's 50 plays no part
  // in it.
  EXPECT_FLOAT_EQ(gun->MouseSensitiveZoom, 0.16f / 10.0f * 20.0f);
  EXPECT_FLOAT_EQ(rig->sensitivityXMult, gun->MouseSensitiveZoom);
  Gun::Zooming = false;
  world->frame(1.0f / 60.0f);
  EXPECT_FALSE(rig->Noise);
  EXPECT_FLOAT_EQ(rig->sensitivityYMult, gun->MouseSensitive);
}

class AimStepButtonTest : public AimTest {};

TEST_F(AimStepButtonTest, StepButtonsCountLiftsOverThemUpToThree) {
  GameObject& canvas = world->create_object("Canvas");
  canvas.add_component<Canvas>();
  auto button = [&](const char* name, ZoomInOut::ButtonType type, Vec2 at) -> GameObject& {
    GameObject& o = world->create_object(name, &canvas);
    UIRect* r = o.add_component<UIRect>();
    // Both anchors sit on the same corner, so size_delta is the full size and the position counts
    // from that corner. The two buttons are 200 apart and 100 high, so they cannot overlap.
    r->anchor_min = r->anchor_max = {0.0f, 0.0f};
    r->anchored_position = at;
    r->size_delta = {100.0f, 100.0f};
    o.add_component<ZoomInOut>()->btnType = type;
    return o;
  };
  button("In", ZoomInOut::ButtonType::zoomIn, {1000.0f, 300.0f});
  button("Out", ZoomInOut::ButtonType::zoomOut, {1000.0f, 100.0f});
  Gun::IndexZoom = 0;
  auto tap = [&](Vec2 at) {
    // Press and lift fall in separate frames, so the button sees the finger go down before it
    // comes up.
    touch(0, TouchPhase::began, at);
    frame();
    touch(0, TouchPhase::ended, at);
    frame();
  };
  // Five taps against four possible values run into the limit each way: up stops at 3, and down
  // stops at 0.
  for (int i = 0; i < 5; ++i) tap({1000.0f, 300.0f});
  EXPECT_EQ(Gun::IndexZoom, 3);
  tap({600.0f, 300.0f});  // nowhere near a button
  EXPECT_EQ(Gun::IndexZoom, 3);
  for (int i = 0; i < 5; ++i) tap({1000.0f, 100.0f});
  EXPECT_EQ(Gun::IndexZoom, 0);
}

}  // namespace
}  // namespace brack::test
