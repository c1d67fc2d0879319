// The view rig around the gun: the crosshair colour, the kick and the gun
// camera, the weapon bob, the hold-to-fire button and the plain zoom slider.
#include <gtest/gtest.h>

#include "core/interface_mode.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "player/aim_fixture.h"
#include "player/camera_controller.h"
#include "player/continous_clicked.h"
#include "player/fps_input_controller.h"
#include "player/gun_crosshair.h"
#include "player/gun_handdle.h"
#include "player/gun_sway.h"

namespace brack::test {
namespace {

class AimRigTest : public AimTest {};

TEST_F(AimRigTest, CrosshairTurnsRedOverASoldierGreenOverAnythingElseAndKeepsItsColourOverSky) {
  world->add_service(std::make_unique<Physics>());
  camera->game_object().transform().set_position({0.0f, 0.0f, 0.0f});
  GameObject& soldier = world->create_object("Soldier");
  soldier.set_tag("enemy_soldier");
  GameObject& body = world->create_object("Body", &soldier);
  body.set_tag("body");
  body.add_component<BoxCollider>()->size = Vec3(2.0f);
  soldier.transform().set_position({0.0f, 0.0f, 100.0f});
  GameObject& wall = world->create_object("Wall");
  wall.add_component<BoxCollider>()->size = Vec3(2.0f);
  wall.transform().set_position({0.0f, 0.0f, 400.0f});
  GameObject& own = world->create_object("OwnRig");  // the player's layer is looked through
  own.set_layer(kPlayerLayer);
  own.add_component<BoxCollider>()->size = Vec3(1.0f);
  own.transform().set_position({0.0f, 0.0f, 3.0f});
  Image* hair = world->create_object("Crosshair").add_component<Image>();
  frame();

  hair->color = Color{1.0f};
  update_crosshair(*world, hair, false);
  EXPECT_EQ(hair->color, kCrosshairEnemy);

  soldier.set_active(false);
  update_crosshair(*world, hair, false);  // the wall at 400, within 1500
  EXPECT_EQ(hair->color, kCrosshairOther);

  hair->color = Color{1.0f};
  update_crosshair(*world, hair, true);  // a semi-automatic sees 250 only
  EXPECT_EQ(hair->color, Color{1.0f});
}

TEST_F(AimRigTest, KickDecaysByATwentiethAFrameAndHideGunSwitchesTheGunCamera) {
  GameObject& look = world->create_object("Look");
  GameObject& view = world->create_object("View", &look);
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
  world->send(view, "HideGun", false);
  EXPECT_FALSE(gun_cam->enabled());
  world->send(view, "HideGun", true);
  EXPECT_TRUE(gun_cam->enabled());
}

TEST_F(AimRigTest, BobFollowsTheCarriersSpeed) {
  struct Case {
    float speed, amplitude, frequency;
  };
  // s = speed / 2, clamped to 10.
  const Case cases[] = {{0.0f, 0.05f, 0.0f}, {1.9f, 0.05f, 0.0f}, {2.0f, 0.1f, 1.0f},
                        {4.0f, 0.1f, 1.0f},  {4.1f, 0.2f, 1.4f}, {100.0f, 0.2f, 1.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    const gun_sway::Bob b = gun_sway::bob_for_speed(c.speed);
    EXPECT_FLOAT_EQ(b.amplitude, c.amplitude);
    EXPECT_FLOAT_EQ(b.frequency, c.frequency);
  }
}

TEST_F(AimRigTest, SwayMovesTheGunAroundItsRestPoseAndTheCarrierIsMeasured) {
  GameObject& carrier = world->create_object("Carrier");
  GameObject& look = world->create_object("Look", &carrier);
  GameObject& view = world->create_object("View", &look);
  auto* cc = view.add_component<camera_controller>();
  GameObject& gun = world->create_object("Gun", &view);
  gun.transform().set_local_position({0.2f, -0.1f, 0.5f});
  gun_sway sway;
  sway.capture_rest(gun.transform());
  frame();
  for (int i = 0; i < 30; ++i) {
    carrier.transform().translate({0.1f, 0.0f, 0.0f});  // 6 units a second sideways
    frame();
    sway.sway_step(gun.transform(), *cc, 0.02f, world->time().time);
  }
  EXPECT_NEAR(cc->carrier_speed(), 6.0f, 1e-3f);
  EXPECT_NEAR(cc->direction.x, 1.0f, 1e-4f);
  const Vec3 off = gun.transform().local_position() - sway.positionTemp;
  EXPECT_LT(glm::length(off), 0.2f * 0.4f);
  EXPECT_GT(glm::length(off), 0.0f);
  // Leaning into the travel: the roll heads toward direction.x * 7 degrees.
  EXPECT_GT(to_euler_degrees(gun.transform().local_rotation()).z, 1.0f);
}

TEST_F(AimRigTest, HeldFireButtonFiresEveryFrameAndMissingPiecesAreLogged) {
  GameObject& player = world->create_object("Player");
  player.set_tag("Player");
  GameObject& gun_obj = world->create_object("Gun", &player);
  auto* gun = gun_obj.add_component<aim_stand_in_gun>();
  auto* holder = player.add_component<GunHanddle>();
  holder->Guns = {gun_obj.ref()};
  auto* input = player.add_component<FPSInputController>();
  GameObject& fire = world->create_object("Fire");
  Button* button = fire.add_component<Button>();
  fire.add_component<continous_clicked>();
  prefs->set_int("weapon_sel_1", 0);
  frame();
  EXPECT_EQ(input->gunHanddle.get(), holder);
  button->held = true;
  frames(5);
  EXPECT_EQ(gun->shots, 5);
  button->held = false;
  frames(3);
  EXPECT_EQ(gun->shots, 5);

  LogCapture capture;
  make_world();
  world->create_object("Fire").add_component<continous_clicked>();
  frame();
  EXPECT_TRUE(capture.contains("Player object is not found"));
}

TEST_F(AimRigTest, PlainZoomSliderTogglesTheScopeOnceEachWay) {
  GameObject& player = world->create_object("Player");
  player.set_tag("Player");
  GameObject& gun_obj = world->create_object("Gun", &player);
  auto* gun = gun_obj.add_component<aim_stand_in_gun>();
  auto* holder = player.add_component<GunHanddle>();
  holder->Guns = {gun_obj.ref()};
  prefs->set_int("weapon_sel_1", 0);
  auto* input = player.add_component<FPSInputController>();
  Slider* slider = world->create_object("ZoomSlider").add_component<Slider>();
  input->zoom_slider = Ref<Slider>(slider);
  probe("Fade", "fade");
  frame();
  struct Step {
    float value;
    int zooms;
    bool called;
  };
  const Step steps[] = {{0.05f, 0, false}, {0.3f, 1, true}, {0.3f, 1, true},
                        {0.05f, 2, false}, {0.05f, 2, false}, {0.0f, 2, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    slider->value = s.value;
    frame();
    EXPECT_EQ(gun->zooms, s.zooms);
    EXPECT_EQ(input->called, s.called);
  }
  interface_mode::Mode = interface_mode::paused;
  slider->value = 0.5f;
  frame();
  EXPECT_EQ(gun->zooms, 2);
}

}  // namespace
}  // namespace brack::test
