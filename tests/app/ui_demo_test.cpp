// The interface demo scene loads from content and plays: a tap on the start
// button reaches the HUD behaviour, the zoom slider's value shows in its
// text, the round timer fills.
#include <gtest/gtest.h>

#include "app/demo/ui_demo_hud.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/ui/ui_test_support.h"

namespace brack::test {
namespace {

class UiDemo : public WorldTest {};

TEST_F(UiDemo, SceneLoadsAndItsWidgetsWork) {
  ContentLibrary content(ContentLibrary::default_root());
  WorldOptions options;
  options.content = &content;
  options.screen_size = {1920, 1080};
  World world(options);
  // The feed is added before the UI system so that a frame's touches are already there when the
  // widgets look for them.
  auto* feed = world.add_service(std::make_unique<TouchFeed>());
  world.add_service(std::make_unique<UiSystem>());
  LogCapture logged;
  ASSERT_TRUE(world.load_scene_now("ui_demo")) << (logged.lines().empty() ? "" : logged.lines().back());
  // One long frame gives the timer half a second of scene time, which must fill it by an eighth,
  // 0.125.
  world.frame(0.5f);

  auto* hud = world.find_by_path("Canvas/Hud")->get_component<ui_demo_hud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->zoom_text->text, "Zoom 40");
  EXPECT_NEAR(hud->timer->fill_amount, 0.125f, 1e-4f);

  // Taken from the laid-out rectangle rather than written as numbers, so moving the button in the
  // content doesn't break the tap.
  const Vec2 start = world.find_by_path("Canvas/Hud/StartButton")->get_component<UIRect>()->screen_rect().center();
  // A tap takes two frames, press then release, with the same finger at the same point; the click
  // is counted after both.
  feed->pending = {{0, TouchPhase::began, start}};
  world.frame(0.016f);
  feed->pending = {{0, TouchPhase::ended, start}};
  world.frame(0.016f);
  EXPECT_EQ(hud->clicks, 1);
  EXPECT_TRUE(logged.contains("ui demo: start pressed (1)"));

  // Press the bottom of the vertical zoom slider: its minimum.
  const Rect zoom = world.find_by_path("Canvas/Hud/ZoomSlider")->get_component<UIRect>()->screen_rect();
  // One unit above the lower edge keeps the press inside the slider. It uses finger 1, apart from
  // the finger 0 of the tap.
  feed->pending = {{1, TouchPhase::began, {zoom.center().x, zoom.min.y + 1.0f}}};
  world.frame(0.016f);
  EXPECT_EQ(hud->zoom_text->text, "Zoom 10");
  // The same finger goes on without lifting, so this is a drag of the press above, from the lowest
  // value, 10, to the highest, 60.
  feed->pending = {{1, TouchPhase::moved, {zoom.center().x, zoom.max.y}}};
  world.frame(0.016f);
  EXPECT_EQ(hud->zoom_text->text, "Zoom 60");
  // The handle went to the top with the value.
  const Rect handle = world.find_by_path("Canvas/Hud/ZoomSlider/Handle")->get_component<UIRect>()->screen_rect();
  EXPECT_NEAR(handle.center().y, zoom.max.y, 0.5f);
}

TEST_F(UiDemo, BadWidgetFieldsNameFileAndPath) {
  ContentLibrary content(ContentLibrary::default_root());
  // Each case pairs a faulty component with the JSON path its error must name. In a list of calls
  // the path includes the index: the second case fails at /on_click/1 because that entry has a
  // target but no method.
  struct Case {
    const char* component;
    const char* problem;
  } cases[] = {
      {R"({"type": "Button", "on_click": {"target": "Nowhere", "method": "x"}})", "/on_click/target"},
      {R"({"type": "Button", "on_click": [{"method": "x"}, {"target": "Root"}]})", "/on_click/1"},
      {R"({"type": "Button", "on_click": {"method": "x", "arg": {"thing": 1}}})", "/on_click/arg"},
      {R"({"type": "Slider", "on_value_changed": 3})", "/on_value_changed"},
      {R"({"type": "Button", "on_click": {"method": "x", "when": 1}})", "/on_click/when"},
      {R"({"type": "Image", "fill_method": "round"})", "/fill_method"},
      {R"({"type": "Text", "alignment": 9})", "/alignment"},
      {R"({"type": "Canvas", "screen_match_mode": true})", "/screen_match_mode"},
  };
  for (const Case& c : cases) {
    // Wraps the component in a scene with a single object, "Root", so a target of "Root" can be
    // found and "Nowhere" can't.
    const std::string text = std::string(R"({"objects": [{"name": "Root", "components": [)") +
                             c.component + "]}]}";
    // Declared inside the loop so that a message from an earlier case can't satisfy this one.
    std::string error;
    // The text is parsed from memory; the path given here serves to show up in the error, as
    // checked below.
    auto scene = content.parse_scene_text(text, "bad", "scenes/bad.json", error);
    EXPECT_EQ(scene, nullptr) << c.component;
    EXPECT_NE(error.find("scenes/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace brack::test
