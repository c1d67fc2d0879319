// Scripted runs press widgets the way a player does: a {"click": path}
// action and a scripted tap both end in the button's calls.
#include <gtest/gtest.h>

#include "app/script.h"
#include "platform/core/log.h"
#include "platform/ui/ui_test_support.h"

namespace brack::test {
namespace {

class UiScript : public WorldTest {};

TEST_F(UiScript, ClicksAndTapsReachButtons) {
  World world;
  std::vector<ScriptAction> actions;
  std::string error;
  ASSERT_TRUE(parse_script(nlohmann::json::parse(R"({"actions": [
      {"frame": 0, "click": "Canvas/Play"},
      {"frame": 1, "touch": {"finger": 4, "phase": "began", "x": 640, "y": 400}},
      {"frame": 2, "touch": {"finger": 4, "phase": "ended", "x": 640, "y": 400}},
      {"frame": 3, "click": "Canvas/Locked"}]})"),
                           actions, error))
      << error;
  // The script feed goes first, so its touches are there when widgets look.
  world.add_service(std::make_unique<ScriptFeed>(std::move(actions)));
  world.add_service(std::make_unique<UiSystem>());

  GameObject& menu = world.create_object("Menu");
  menu.add_component<UiProbe>();
  GameObject& canvas = world.create_object("Canvas");
  canvas.add_component<Canvas>();
  auto button = [&](const char* name, Vec2 at, int arg) -> Button& {
    GameObject& o = world.create_object(name, &canvas);
    UIRect* r = o.add_component<UIRect>();
    r->anchor_min = r->anchor_max = {0, 0};
    r->anchored_position = at;
    r->size_delta = {100, 100};
    Button* b = o.add_component<Button>();
    b->on_click_calls.calls.push_back(call(menu, "take_int", arg));
    return *b;
  };
  world.set_screen_size({1280, 800});
  button("Play", {640, 400}, 1);
  button("Locked", {100, 100}, 2).interactable = false;

  LogCapture logged;
  for (int i = 0; i < 4; ++i) world.frame(1.0f / 60.0f);
  EXPECT_EQ(journal(), (std::vector<std::string>{"int 1", "int 1"}));
  EXPECT_TRUE(logged.contains("nothing to click at \"Canvas/Locked\""));
}

}  // namespace
}  // namespace brack::test
