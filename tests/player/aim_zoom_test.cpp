// The scope: the slider threshold at 0.05, the field of view the slider
// sweeps, scope steps and the overlays the toggle swaps.
#include <gtest/gtest.h>

#include "player/aim_fixture.h"
#include "player/camera_controller.h"
#include "player/gun_zoom.h"
#include "player/zoom_in_out.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace brack::test {
namespace {

class AimZoomTest : public AimTest {
 protected:
  void SetUp() override {
    AimTest::SetUp();
    player = &probe("Player", "Player");
    probe("Fade", "fade");
    gun_obj = &world->create_object("Gun", player);
    gun = gun_obj->add_component<aim_stand_in_gun>();
    gun->ZoomFOVLists = {30.0f, 20.0f, 10.0f};
    ctx.gun_object = gun_obj;
    ctx.view_camera = camera;
    gun_zoom_shared::Zooming = true;
  }
  GameObject* player = nullptr;
  GameObject* gun_obj = nullptr;
  aim_stand_in_gun* gun = nullptr;
  gun_zoom_context ctx;
};

TEST_F(AimZoomTest, SliderThresholdAtExactlyFiveHundredthsBothWays) {
  struct Case {
    const char* what;
    bool called_before;
    float slider;  // 0..100
    bool called_after;
    bool fades;
    bool leaves_zoom;  // "zoom_pressed" up and "now_move" to the player
  };
  const Case cases[] = {
      {"not entered from below at exactly 0.05", false, 5.0f, false, false, false},
      {"entered just above the line", false, 5.1f, true, true, false},
      {"below the line from below stays out", false, 4.9f, false, false, false},
      {"zero from below stays out", false, 0.0f, false, false, false},
      {"left from above at exactly 0.05", true, 5.0f, false, true, true},
      {"just above the line from above stays in", true, 5.1f, true, false, false},
      {"well inside stays in", true, 60.0f, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal().clear();
    gun->called = c.called_before;
    gun->fov_radial_slider_value(c.slider);
    gun->zoom_view(ctx);
    EXPECT_EQ(gun->called, c.called_after);
    EXPECT_EQ(heard("Fade:fade_in"), c.fades);
    EXPECT_EQ(heard("Player:zoom_pressed"), c.leaves_zoom);
    EXPECT_EQ(heard("Player:now_move"), c.leaves_zoom);
  }
}

TEST_F(AimZoomTest, SliderSweepsTheFieldOfViewFromFortyDownToFifteen) {
  struct Case {
    int zoom_level;  // game_data.zoom
    float slider;
    float fov;
  };
  const Case cases[] = {
      {1, 0.0f, 40.0f},  {1, 100.0f, 15.0f}, {1, 50.0f, 27.5f},
      {1, -20.0f, 45.0f},  // below 0 widens past 40
      {1, 140.0f, 5.0f},   // above 100 narrows past 15
      {2, 100.0f, 10.0f},  // a better scope reaches further
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom_level << " slider " << c.slider);
    gun->zoom_threshold = static_cast<float>(c.zoom_level) * 5.0f + 20.0f;
    gun->fov_radial_slider_value(c.slider);
    camera->field_of_view = 60.0f;
    gun->zoom_view(ctx);
    EXPECT_FLOAT_EQ(camera->field_of_view, c.fov);
  }
}

TEST_F(AimZoomTest, UnzoomedViewEasesBackATenthOfTheGapPerFrame) {
  gun_zoom_shared::Zooming = false;
  gun->fovTemp = 60.0f;
  camera->field_of_view = 20.0f;
  gun->zoom_view(ctx);
  EXPECT_FLOAT_EQ(camera->field_of_view, 24.0f);
  for (int i = 0; i < 200; ++i) gun->zoom_view(ctx);
  EXPECT_NEAR(camera->field_of_view, 60.0f, 1e-3f);
}

TEST_F(AimZoomTest, SensitivityAndNoiseFollowTheScope) {
  camera_controller* cc = world->create_object("Rig").add_component<camera_controller>();
  ctx.controller = cc;
  gun_zoom_shared::IndexZoom = 1;  // step fov 20
  gun->zoom_view(ctx);
  EXPECT_FLOAT_EQ(gun->MouseSensitiveZoom, 1.0f * 0.16f / 10.0f * 20.0f);
  gun->zoom_view(ctx);
  EXPECT_FLOAT_EQ(cc->sensitivityXMult, gun->MouseSensitiveZoom);
  EXPECT_TRUE(cc->Noise);
  gun_zoom_shared::Zooming = false;
  gun->zoom_view(ctx);
  EXPECT_FLOAT_EQ(cc->sensitivityYMult, gun->MouseSensitive);
  EXPECT_FALSE(cc->Noise);
}

TEST_F(AimZoomTest, ScopeStepsStayInsideTheList) {
  gun_zoom_shared::IndexZoom = 0;
  gun->zoom_delta(-1, true);
  EXPECT_EQ(gun_zoom_shared::IndexZoom, 0);
  for (int i = 0; i < 5; ++i) gun->zoom_delta(1, true);
  EXPECT_EQ(gun_zoom_shared::IndexZoom, 2);  // last index of three steps
  gun->zoom_delta(1, false);                 // an inactive gun does nothing
  gun->zoom_delta(0, false);
  EXPECT_EQ(gun_zoom_shared::IndexZoom, 2);
  gun->zoom_delta(0, true);  // zero counts as out
  EXPECT_EQ(gun_zoom_shared::IndexZoom, 1);
}

TEST_F(AimZoomTest, ToggleSwapsTheOverlaysByGunKind) {
  GameObject& scope = world->create_object("Scope");
  GameObject& normal = world->create_object("Normal");
  ctx.zoom_panel = &scope;
  ctx.non_zoom_panel = &normal;
  struct Case {
    const char* what;
    bool machine_gun, semi_auto, rocket;
    bool scope_shown, normal_shown;
  };
  const Case cases[] = {
      {"bolt-action sniper", false, false, false, true, false},
      {"semi-automatic rifle", false, true, false, false, false},
      {"rocket launcher", false, false, true, false, false},
      {"machine gun keeps its panels", true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gun_zoom_shared::Zooming = false;
    scope.set_active(false);
    normal.set_active(true);
    ctx.is_machine_gun = c.machine_gun;
    ctx.SemiAuto = c.semi_auto;
    ctx.is_rocket_launcher = c.rocket;
    gun->zoom_toggle(ctx);
    EXPECT_TRUE(gun_zoom_shared::Zooming);
    EXPECT_TRUE(gun->zoom_pressed);
    EXPECT_EQ(scope.active_self(), c.scope_shown);
    EXPECT_EQ(normal.active_self(), c.normal_shown);
    gun->zoom_toggle(ctx);  // and off again: always back to the normal overlay
    EXPECT_FALSE(gun_zoom_shared::Zooming);
    EXPECT_FALSE(gun->zoom_pressed);
    EXPECT_FALSE(scope.active_self());
    EXPECT_TRUE(normal.active_self());
  }
}

TEST_F(AimZoomTest, StepButtonsCountLiftsOverThemUpToThree) {
  GameObject& canvas = world->create_object("Canvas");
  canvas.add_component<Canvas>();
  auto button = [&](const char* name, ZoomInOut::ButtonType type, Vec2 at) -> GameObject& {
    GameObject& o = world->create_object(name, &canvas);
    UIRect* r = o.add_component<UIRect>();
    r->anchor_min = r->anchor_max = {0.0f, 0.0f};
    r->anchored_position = at;
    r->size_delta = {100.0f, 100.0f};
    o.add_component<ZoomInOut>()->btnType = type;
    return o;
  };
  button("In", ZoomInOut::ButtonType::zoomIn, {1000.0f, 300.0f});
  button("Out", ZoomInOut::ButtonType::zoomOut, {1000.0f, 100.0f});
  gun_zoom_shared::IndexZoom = 0;
  auto tap = [&](Vec2 at) {
    touch(0, TouchPhase::began, at);
    frame();
    touch(0, TouchPhase::ended, at);
    frame();
  };
  for (int i = 0; i < 5; ++i) tap({1000.0f, 300.0f});
  EXPECT_EQ(gun_zoom_shared::IndexZoom, 3);
  tap({600.0f, 300.0f});  // nowhere near a button
  EXPECT_EQ(gun_zoom_shared::IndexZoom, 3);
  for (int i = 0; i < 5; ++i) tap({1000.0f, 100.0f});
  EXPECT_EQ(gun_zoom_shared::IndexZoom, 0);
}

}  // namespace
}  // namespace brack::test
