// The view rig around the gun: the kick and the gun camera, the carrier's
// motion it measures, the hold-to-fire button and the plain zoom slider.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/interface_mode.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "player/aim_fixture.h"
#include "player/camera_controller.h"
#include "player/Gun.h"
#include "player/continous_clicked.h"
#include "player/fps_input_controller.h"
#include "player/gun_fixture.h"
#include "player/gun_handdle.h"

namespace brack::test {
namespace {

class AimRigTest : public AimTest {};

TEST_F(AimRigTest, KickDecaysByATwentiethAFrameAndHideGunSwitchesTheGunCamera) {
  GameObject& look = world->create_object("Look");
  GameObject& view = world->create_object("View", &look);
  // The first frame runs before stunY is set, so the two checked frames show pure decay. Each
  // keeps 95 percent of what was left, not a fixed amount: 10 * 0.95 = 9.5, then 9.5 * 0.95 =
  // 9.025.
  auto* cc = view.add_component<camera_controller>();
  GameObject& gun_view = world->create_object("GunView", &view);
  Camera* gun_cam = gun_view.add_component<Camera>();
  cc->gun_camera = gun_view.ref();
  frame();
  cc->stunY = 10.0f;
  frame();
  EXPECT_FLOAT_EQ(cc->stunY, 9.5f);
  frame();
  EXPECT_FLOAT_EQ(cc->stunY, 9.025f);
  // The bool is the camera's new enabled state, despite the message's name: false switches the gun
  // camera off and true brings it back.
  world->send(view, "HideGun", false);
  EXPECT_FALSE(gun_cam->enabled());
  world->send(view, "HideGun", true);
  EXPECT_TRUE(gun_cam->enabled());
}

// A shot throws the view aside and back in a moment: the shake is there in
// the first frames, swings both ways, and has gone after its time while the
// slower upward kick is still settling. The next shot throws the other way.
TEST_F(AimRigTest, AShotShakesTheViewBrieflyAndTheNextShotTheOtherWay) {
  GameObject& look = world->create_object("Look");
  GameObject& view = world->create_object("View", &look);
  auto* cc = view.add_component<camera_controller>();
  frame();
  cc->kick(10.0f);
  EXPECT_FLOAT_EQ(cc->stunY, 10.0f);
  float most = 0.0f, least = 0.0f;
  int frames_shaking = 0;
  // Thirty frames are half a second, long enough for the shake to end while stunY is still large:
  // 10 * 0.95^30 is about 2.1, above the bound of 1 checked below.
  for (int i = 0; i < 30; ++i) {
    frame();
    const float yaw = to_euler_degrees(view.transform().local_rotation()).y;
    most = std::max(most, cc->shake_offset.x);
    least = std::min(least, cc->shake_offset.x);
    if (cc->shake > 0.0f) ++frames_shaking;
    if (i == 2) {
      // Euler yaw may come back as 359.5 where the offset says -0.5, so remainder() folds the
      // difference into -180 to 180 before comparing. Nothing else turns the view here, so its yaw
      // must equal the offset.
      EXPECT_NEAR(std::remainder(yaw - cc->shake_offset.x, 360.0f), 0.0f, 1e-3f) << "the shake turns the view";
    }
  }
  EXPECT_GT(most - least, 0.5f) << "a sniper's shot shakes by a visible degree or so";
  // The swing is bounded by kick strength times shake_scale, the same product that shake_strength
  // is checked against after the second kick.
  EXPECT_LT(most, 10.0f * cc->shake_scale + 1e-3f);
  EXPECT_LE(frames_shaking, 10) << "the shake is short";
  EXPECT_EQ(cc->shake_offset, Vec2(0.0f));
  EXPECT_NEAR(std::remainder(to_euler_degrees(view.transform().local_rotation()).y, 360.0f), 0.0f, 1e-3f);
  EXPECT_GT(cc->stunY, 1.0f) << "the upward kick settles more slowly";

  // Read before the second kick, because kick() itself flips the side. A weaker kick also replaces
  // the strength instead of adding to the last one.
  const float first_side = cc->shake_side;
  cc->kick(3.0f);
  EXPECT_EQ(cc->shake_side, -first_side);
  EXPECT_NEAR(cc->shake_strength, 3.0f * cc->shake_scale, 1e-6f);
}

TEST_F(AimRigTest, TheCarriersMotionAndTheLooksTurnAreMeasured) {
  GameObject& carrier = world->create_object("Carrier");
  GameObject& look = world->create_object("Look", &carrier);
  GameObject& view = world->create_object("View", &look);
  auto* cc = view.add_component<camera_controller>();
  // Turned before the first frame, so the 90 degrees become the baseline and do not show up in
  // rotationDif.
  look.transform().set_local_rotation(euler_degrees({0.0f, 90.0f, 0.0f}));
  frame();
  for (int i = 0; i < 5; ++i) {
    // A frame lasts 1/60 s, so 0.1 units a frame gives 0.1 * 60 = 6. The direction checked below
    // has unit length, whatever the size of the step.
    carrier.transform().translate({0.1f, 0.0f, 0.0f});  // 6 units a second along world x
    frame();
  }
  EXPECT_NEAR(cc->carrier_speed(), 6.0f, 1e-3f);
  // Facing +x, travel along x is straight ahead in the look's own frame.
  EXPECT_NEAR(cc->direction.z, 1.0f, 1e-4f);
  EXPECT_NEAR(cc->rotationDif.y, 0.0f, 1e-4f);
  look.transform().set_local_rotation(euler_degrees({0.0f, 93.0f, 0.0f}));
  carrier.transform().translate({0.1f, 0.0f, 0.0f});
  frame();
  // The turn is measured in degrees since the previous frame, 93 - 90 = 3, not as a rate per
  // second.
  EXPECT_NEAR(cc->rotationDif.y, 3.0f, 1e-3f);
  // The carrier stays put in this frame, so a fresh measure could not give 6. The check passes
  // because a frame without elapsed time keeps the old values.
  world->set_time_scale(0.0f);
  frame();  // paused: the last measures stand
  EXPECT_NEAR(cc->carrier_speed(), 6.0f, 1e-3f);
}

// SetUp() leaves a world with a tagged player but no gun. A test that calls make_world() again
// must create a new player before hand(), which attaches its components to the current one.
class AimFireTest : public GunTest {
 protected:
  void SetUp() override {
    GunTest::SetUp();
    make_world();
    player = &world->create_object("Player");
    player->set_tag("Player");
    prefs->set_int("weapon_sel_1", 0);
  }
  // Parents the gun to the player and fills Guns before any frame runs, then steps 0.1 s so the
  // components can start and find each other. Afterwards input->gunHanddle points at holder.
  Gun& hand(bool semi_auto) {
    gun = &make_gun(semi_auto);
    gun->game_object().set_parent(player);
    holder = player->add_component<GunHanddle>();
    holder->Guns = {Ref<Gun>(gun)};
    input = player->add_component<FPSInputController>();
    step(0.1f);
    return *gun;
  }
  GameObject* player = nullptr;
  Gun* gun = nullptr;
  GunHanddle* holder = nullptr;
  FPSInputController* input = nullptr;
};

TEST_F(AimFireTest, HeldFireButtonFiresAtTheGunsOwnRate) {
  struct Case {
    const char* what;
    bool semi_auto;
    float held;
    int shots;
  };
  // Semi-automatic: one every 0.2 s; bolt-action: then 0.8 s cooling down.
  const Case cases[] = {{"semi-automatic", true, 0.99f, 5}, {"bolt-action", false, 0.75f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_world();
    player = &world->create_object("Player");
    player->set_tag("Player");
    Gun& g = hand(c.semi_auto);
    EXPECT_EQ(input->gunHanddle.get(), holder);
    GameObject& fire = world->create_object("Fire");
    Button* button = fire.add_component<Button>();
    fire.add_component<continous_clicked>();
    step(0.05f);
    const int missed_before = g.bullet_missed;
    button->held = true;
    step(c.held);
    button->held = false;
    // Every shot goes into the empty range, so each one is a miss.
    EXPECT_EQ(g.bullet_missed - missed_before, c.shots);
    const int after = g.bullet_missed;
    // One second outlasts both the 0.2 s gap and the 0.8 s cooldown, so a shot still pending after
    // release would be counted here.
    step(1.0f);
    EXPECT_EQ(g.bullet_missed, after);
  }
}

TEST_F(AimFireTest, FireButtonWithoutThePlayerIsLogged) {
  LogCapture capture;
  // Replaces the world from SetUp(), which has a player in it. The log capture is already open by
  // then.
  make_world();
  world->create_object("Fire").add_component<continous_clicked>();
  world->frame(1.0f / 60.0f);
  EXPECT_TRUE(capture.contains("Player object is not found"));
}

TEST_F(AimFireTest, PlainZoomSliderTogglesTheScopeOnceEachWay) {
  hand(false);
  Slider* slider = world->create_object("ZoomSlider").add_component<Slider>();
  input->zoom_slider = Ref<Slider>(slider);
  struct Step {
    float value;
    bool zooming;
    bool called;
  };
  // The repeated 0.3 row is the point of the table: toggling on each frame above the threshold
  // would close the scope again. The called flag remembers that the slider has opened it, and
  // clears when the value drops back to 0.05.
  const Step steps[] = {{0.05f, false, false}, {0.3f, true, true},   {0.3f, true, true},
                        {0.05f, false, false}, {0.05f, false, false}, {0.0f, false, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    slider->value = s.value;
    world->frame(1.0f / 60.0f);
    EXPECT_EQ(Gun::Zooming, s.zooming);
    EXPECT_EQ(input->called, s.called);
  }
  // A value of 0.5 is well past the 0.3 that zoomed above, so it is the paused mode that keeps the
  // scope closed.
  interface_mode::Mode = interface_mode::paused;
  slider->value = 0.5f;
  world->frame(1.0f / 60.0f);
  EXPECT_FALSE(Gun::Zooming);
}

}  // namespace
}  // namespace brack::test
