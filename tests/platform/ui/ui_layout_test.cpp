// Anchors, pivots and canvas scaling give the pixel rectangles a screen
// author expects, on the reference screen and on screens of other shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui_test_support.h"

namespace brack::test {
namespace {

void expect_rect(const Rect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
  EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

TEST(CanvasScale, MatchesWidthHeightBlendShrinkAndExpand) {
  struct Case {
    Vec2 screen;
    ScreenMatchMode mode;
    float match;
    float expected;
  } cases[] = {
      {{1280, 800}, ScreenMatchMode::match_width_or_height, 0.5f, 1.0f},
      {{2560, 1600}, ScreenMatchMode::match_width_or_height, 0.3f, 2.0f},
      {{1920, 1080}, ScreenMatchMode::match_width_or_height, 0.0f, 1.5f},
      {{1920, 1080}, ScreenMatchMode::match_width_or_height, 1.0f, 1.35f},
      {{1920, 1080}, ScreenMatchMode::match_width_or_height, 0.5f, std::sqrt(1.5f * 1.35f)},
      {{1920, 1080}, ScreenMatchMode::shrink, 0.5f, 1.35f},
      {{1920, 1080}, ScreenMatchMode::expand, 0.5f, 1.5f},
      {{0, 0}, ScreenMatchMode::shrink, 0.5f, 1.0f},  // a minimised window
  };
  for (const Case& c : cases)
    EXPECT_NEAR(canvas_scale_factor(c.screen, {1280, 800}, CanvasScaleMode::scale_with_screen_size,
                                    c.mode, c.match, 1.0f),
                c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " mode " << int(c.mode) << " match " << c.match;
}

class UiLayout : public UiTest {};

TEST_F(UiLayout, AnchorsAndPivotsGiveScreenRectsOnThreeScreens) {
  GameObject& corner = widget("Corner", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100});
  GameObject& inset = widget("Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, &corner);
  GameObject& bar = widget("Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 80});
  GameObject& mid = widget("Mid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {100, 50});

  struct Screen {
    Vec2 size;
    ScreenMatchMode mode;
    float match;
    Rect corner, inset, bar, mid;
  } screens[] = {
      // The reference screen: canvas units are pixels.
      {{1280, 800}, ScreenMatchMode::match_width_or_height, 0.5f,
       {{1060, 20}, {1260, 120}}, {{1070, 30}, {1250, 110}},
       {{20, 710}, {1260, 790}}, {{650, 410}, {750, 460}}},
      // 16:9 following the width: scale 1.5, the canvas is 1280x720 units.
      {{1920, 1080}, ScreenMatchMode::match_width_or_height, 0.0f,
       {{1590, 30}, {1890, 180}}, {{1605, 45}, {1875, 165}},
       {{30, 945}, {1890, 1065}}, {{975, 555}, {1125, 630}}},
      // 2:1 shrunk to fit: scale 1, the canvas is wider than the reference.
      {{1600, 800}, ScreenMatchMode::shrink, 0.5f,
       {{1380, 20}, {1580, 120}}, {{1390, 30}, {1570, 110}},
       {{20, 710}, {1580, 790}}, {{810, 410}, {910, 460}}},
  };
  for (const Screen& s : screens) {
    world->set_screen_size(s.size);
    canvas->screen_match_mode = s.mode;
    canvas->match = s.match;
    const std::string at = std::to_string(int(s.size.x)) + "x" + std::to_string(int(s.size.y));
    expect_rect(corner.get_component<UIRect>()->screen_rect(), s.corner.min, s.corner.max, "corner " + at);
    expect_rect(inset.get_component<UIRect>()->screen_rect(), s.inset.min, s.inset.max, "inset " + at);
    expect_rect(bar.get_component<UIRect>()->screen_rect(), s.bar.min, s.bar.max, "bar " + at);
    expect_rect(mid.get_component<UIRect>()->screen_rect(), s.mid.min, s.mid.max, "mid " + at);
  }
}

TEST_F(UiLayout, ScaleAndRotationActAroundThePivotAndCarryToChildren) {
  // A popup pinned by its bottom-left corner grows from that corner.
  GameObject& popup = widget("Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200});
  GameObject& label = widget("Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &popup);
  label.add_component<Image>();
  popup.transform().set_local_scale({0.5f, 0.5f, 1.0f});
  expect_rect(popup.get_component<UIRect>()->screen_rect(), {640, 400}, {840, 500}, "popup at half");
  expect_rect(label.get_component<UIRect>()->screen_rect(), {640, 400}, {840, 500}, "label follows");
  EXPECT_EQ(UiSystem::hit_test(*world, {830, 490}), &label);
  EXPECT_EQ(UiSystem::hit_test(*world, {1000, 580}), nullptr);  // inside the full size only

  // At scale 0 (the first frame of a popup) nothing can be touched.
  popup.transform().set_local_scale({0.0f, 0.0f, 1.0f});
  EXPECT_EQ(UiSystem::hit_test(*world, {640, 400}), nullptr);

  // A quarter turn about a centred pivot swaps the bounds' width and height.
  GameObject& knob = widget("Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {100, 20});
  knob.transform().set_local_euler_angles({0, 0, 90});
  expect_rect(knob.get_component<UIRect>()->screen_rect(), {630, 150}, {650, 250}, "turned knob");
  EXPECT_TRUE(knob.get_component<UIRect>()->contains_screen_point({640, 245}));
  EXPECT_FALSE(knob.get_component<UIRect>()->contains_screen_point({685, 200}));  // where it was unturned
}

TEST_F(UiLayout, InactiveAndDisabledWidgetsNeitherDrawNorCatch) {
  Button& b = button_at("Play", {640, 400});
  ASSERT_EQ(UiSystem::hit_test(*world, {640, 400}), &b.game_object());
  b.game_object().set_active(false);
  EXPECT_EQ(UiSystem::hit_test(*world, {640, 400}), nullptr);
  b.game_object().set_active(true);
  b.set_enabled(false);
  b.game_object().get_component<Image>()->set_enabled(false);
  EXPECT_EQ(UiSystem::hit_test(*world, {640, 400}), nullptr);
  // A graphic that does not catch touches lets them through.
  b.game_object().get_component<Image>()->set_enabled(true);
  b.game_object().get_component<Image>()->raycast_target = false;
  EXPECT_EQ(UiSystem::hit_test(*world, {640, 400}), nullptr);
}

// A graphic fading out (a damage flash eased towards nothing) stops drawing
// once it is too faint to change a pixel of an 8-bit screen, not only at 0.
TEST_F(UiLayout, GraphicsTooFaintToChangeAPixelAreNotDrawn) {
  Image* flash = widget("Flash", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).add_component<Image>();
  Panel* panel = widget("Panel", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}).add_component<Panel>();
  auto vertices = [&] {
    UiDrawList list;
    EXPECT_TRUE(ui->build_draw_list(*world, list));
    return list.vertices.size();
  };
  for (float a : {1.0f / 255.0f, 0.4f / 255.0f, 0.0f}) {
    flash->color.w = panel->color.w = a;
    EXPECT_EQ(vertices(), a * 255.0f >= 0.5f ? 12u : 0u) << "alpha " << a * 255.0f << "/255";
  }
}

TEST_F(UiLayout, CanvasesStackBySortOrder) {
  Button& low = button_at("Low", {640, 400});
  GameObject& top_canvas = world->create_object("Overlay");
  Canvas* overlay = top_canvas.add_component<Canvas>();
  GameObject& cover = world->create_object("Cover", &top_canvas);
  cover.add_component<UIRect>()->fill_parent();
  cover.add_component<Panel>();
  EXPECT_EQ(UiSystem::hit_test(*world, {640, 400}), &cover);
  overlay->sort_order = -1;  // now drawn first, under the button
  EXPECT_EQ(UiSystem::hit_test(*world, {640, 400}), &low.game_object());
}

}  // namespace
}  // namespace brack::test
