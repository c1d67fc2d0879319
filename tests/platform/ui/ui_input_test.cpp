// Touches become widget events finger by finger; clicks, held state and
// slider drags reach the game through their scene bindings.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/ui_test_support.h"

namespace brack::test {
namespace {

class UiInput : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    receiver = &world->create_object("Menu");
    receiver->add_component<UiProbe>();
  }
  GameObject* receiver = nullptr;
};

TEST_F(UiInput, ButtonTakesOnlyTheFingerThatBeganOnItAndTheTouchListKeepsBoth) {
  Button& b = button_at("Fire", {1100, 150});
  b.on_click_calls.calls.push_back(call(*receiver, "take_int", 7));
  b.on_pointer_down.calls.push_back(call(*receiver, "fingers_seen"));

  touch(0, TouchPhase::began, {300, 400});   // the look finger, off the button
  touch(1, TouchPhase::began, {1100, 150});  // on the button
  frame();
  EXPECT_EQ(world->input().touch_count(), 2);
  EXPECT_EQ(ui->finger_owner(1), &b.game_object());
  EXPECT_FALSE(ui->finger_taken(0));
  EXPECT_TRUE(b.held);
  EXPECT_EQ(b.pressing(), 1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"fingers 2"}));

  // The look finger drags across the button and lifts on it: not a click.
  touch(0, TouchPhase::moved, {1100, 160});
  frame();
  touch(0, TouchPhase::ended, {1100, 160});
  frame();
  EXPECT_EQ(b.pressing(), 1);
  EXPECT_TRUE(b.held);
  EXPECT_EQ(journal().size(), 1u);

  // The button's own finger lifts over it: one click with its argument.
  touch(1, TouchPhase::ended, {1110, 140});
  frame();
  EXPECT_FALSE(b.held);
  EXPECT_EQ(journal(), (std::vector<std::string>{"fingers 2", "int 7"}));
  frame();
  EXPECT_EQ(world->input().touch_count(), 0);
  EXPECT_FALSE(ui->finger_taken(1));
}

TEST_F(UiInput, ClickNeedsTheLiftOverTheSameButtonAndAnInteractableOne) {
  Button& b = button_at("Play", {640, 400});
  b.on_click_calls.calls.push_back(call(*receiver, "ping"));

  // Slid off before lifting: no click.
  touch(3, TouchPhase::began, {640, 400});
  frame();
  touch(3, TouchPhase::moved, {640, 700});
  frame();
  touch(3, TouchPhase::ended, {640, 700});
  frame();
  // Canceled by the system: no click.
  touch(3, TouchPhase::began, {640, 400});
  frame();
  touch(3, TouchPhase::canceled, {640, 400});
  frame();
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(b.held);

  // Not interactable: the button still keeps the touch from what is behind,
  // but neither holds nor clicks.
  b.interactable = false;
  touch(3, TouchPhase::began, {640, 400});
  frame();
  EXPECT_FALSE(b.held);
  EXPECT_EQ(ui->finger_owner(3), &b.game_object());
  touch(3, TouchPhase::ended, {640, 400});
  frame();
  EXPECT_TRUE(journal().empty());
}

TEST_F(UiInput, ClickSendsEachCallWithItsArgument) {
  GameObject& hud = world->create_object("Hud");
  Button& b = button_at("Buy", {640, 400});
  b.on_click_calls.calls = {call(*receiver, "take_string", std::string("medic")),
                            call(*receiver, "take_float", 2.5f),
                            call(*receiver, "take_object", ObjectRef(&hud)),
                            call(*receiver, "take_int", 2.0f)};  // float to an int method
  ASSERT_TRUE(UiSystem::click(b.game_object()));  // a script's click
  EXPECT_EQ(journal(), (std::vector<std::string>{"string medic", "float 2.500000",
                                                 "object Hud", "int 2"}));

  // A method nobody has, and a target that is gone, are logged, not fatal.
  journal().clear();
  LogCapture logged;
  b.on_click_calls.calls = {call(*receiver, "no_such_method"), call(hud, "ping")};
  world->destroy(hud);
  EXPECT_TRUE(UiSystem::click(b.game_object()));
  EXPECT_TRUE(logged.contains("no_such_method"));
  EXPECT_TRUE(logged.contains("no longer exists"));
  EXPECT_TRUE(journal().empty());

  // A hidden button cannot be clicked by a script either.
  b.game_object().set_active(false);
  EXPECT_FALSE(UiSystem::click(b.game_object()));
}

TEST_F(UiInput, TopMostWidgetTakesTheTouch) {
  Button& behind = button_at("Behind", {640, 400});
  behind.on_click_calls.calls.push_back(call(*receiver, "take_int", 1));
  // A label on the button passes its touch to the button.
  GameObject& label = widget("Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &behind.game_object());
  label.add_component<Text>()->raycast_target = true;
  touch(0, TouchPhase::began, {640, 400});
  frame();
  EXPECT_EQ(ui->finger_owner(0), &behind.game_object());
  touch(0, TouchPhase::ended, {640, 400});
  frame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"int 1"}));

  // A panel opened over it swallows the touch.
  journal().clear();
  GameObject& pause = world->create_object("Pause", &canvas->game_object());
  pause.add_component<UIRect>()->fill_parent();
  pause.add_component<Panel>()->color = Color(0.0f);  // invisible, still in front
  touch(0, TouchPhase::began, {640, 400});
  frame();
  EXPECT_EQ(ui->finger_owner(0), &pause);
  EXPECT_FALSE(behind.held);
  touch(0, TouchPhase::ended, {640, 400});
  frame();
  EXPECT_TRUE(journal().empty());
}

// Two fingers in one frame: the first closes a panel, the second lands on
// what the panel was covering.
TEST_F(UiInput, LaterTouchesSeeWhatEarlierOnesChanged) {
  Button& behind = button_at("Behind", {300, 400});
  GameObject& overlay = world->create_object("Overlay", &canvas->game_object());
  overlay.add_component<UIRect>()->fill_parent();
  overlay.add_component<Panel>();
  overlay.add_component<UiProbe>();
  Button& close = button_at("Close", {1000, 700}, &overlay);
  close.on_click_calls.calls.push_back(call(overlay, "hide"));

  touch(0, TouchPhase::began, {1000, 700});
  frame();
  touch(0, TouchPhase::ended, {1000, 700});
  touch(1, TouchPhase::began, {300, 400});
  frame();
  EXPECT_FALSE(overlay.active_self());
  EXPECT_EQ(ui->finger_owner(1), &behind.game_object());
  EXPECT_TRUE(behind.held);
}

TEST_F(UiInput, ButtonHiddenWhileHeldLetsGo) {
  Button& fire = button_at("Fire", {640, 400});
  fire.on_click_calls.calls.push_back(call(*receiver, "ping"));
  touch(0, TouchPhase::began, {640, 400});
  frame();
  ASSERT_TRUE(fire.held);
  fire.game_object().set_active(false);  // the HUD hides at the end of a level
  frame();
  EXPECT_FALSE(fire.held);
  EXPECT_FALSE(ui->finger_taken(0));
  fire.game_object().set_active(true);
  touch(0, TouchPhase::ended, {640, 400});
  frame();
  EXPECT_TRUE(journal().empty());
}

TEST_F(UiInput, SliderFollowsItsFingerAndSendsEachChange) {
  GameObject& o = widget("Zoom", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40});
  o.add_component<Image>();
  GameObject& fill = widget("Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, &o);
  Slider* s = o.add_component<Slider>();
  s->min_value = 10.0f;
  s->max_value = 50.0f;
  s->value = 10.0f;
  s->fill_rect = ObjectRef(&fill);
  s->on_value_changed.calls.push_back(call(*receiver, "take_float"));    // gets the value
  s->on_value_changed.calls.push_back(call(*receiver, "take_int", 5));   // gets its own argument
  s->on_pointer_down.calls.push_back(call(*receiver, "ping"));

  touch(2, TouchPhase::began, {200, 120});  // a quarter along
  frame();
  EXPECT_FLOAT_EQ(s->value, 20.0f);
  EXPECT_TRUE(s->dragging);
  EXPECT_EQ(journal(), (std::vector<std::string>{"ping", "float 20.000000", "int 5"}));
  EXPECT_NEAR(fill.get_component<UIRect>()->screen_rect().max.x, 200.0f, 0.01f);

  journal().clear();
  touch(2, TouchPhase::moved, {400, 300});  // three quarters; off the bar vertically still drags
  frame();
  EXPECT_FLOAT_EQ(s->value, 40.0f);
  touch(2, TouchPhase::moved, {900, 300});  // past the end: clamped
  frame();
  EXPECT_FLOAT_EQ(s->value, 50.0f);
  touch(2, TouchPhase::stationary, {900, 300});  // no change, no call
  frame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"float 40.000000", "int 5",
                                                 "float 50.000000", "int 5"}));
  touch(2, TouchPhase::ended, {900, 300});
  frame();
  EXPECT_FALSE(s->dragging);

  // Whole numbers round; setting from code without notice sends nothing.
  journal().clear();
  s->whole_numbers = true;
  s->set_value(33.4f);
  EXPECT_FLOAT_EQ(s->value, 33.0f);
  s->set_value_without_notify(12.0f);
  EXPECT_EQ(journal(), (std::vector<std::string>{"float 33.000000", "int 5"}));
}

TEST_F(UiInput, VerticalSliderReadsFromTheBottom) {
  GameObject& o = widget("Sens", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {40, 400});
  Slider* s = o.add_component<Slider>();
  s->direction = SliderDirection::bottom_to_top;
  touch(0, TouchPhase::began, {120, 400});
  frame();
  EXPECT_FLOAT_EQ(s->value, 0.75f);
  s->direction = SliderDirection::top_to_bottom;
  touch(0, TouchPhase::moved, {120, 400.5f});
  frame();
  EXPECT_NEAR(s->value, 0.25f, 0.01f);
}

// A popup made from a live one keeps its bindings: calls into the popup go to
// the copy, calls out of it to the same outside object, calls to itself stay
// on itself.
TEST_F(UiInput, ClonedPopupRebindsInsideAndKeepsOutsideTargets) {
  GameObject& popup = widget("Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  popup.add_component<UiProbe>();
  GameObject& close = widget("Close", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, &popup);
  close.add_component<UiProbe>();
  Button* b = close.add_component<Button>();
  UiCall to_self;
  to_self.method = "take_string";
  to_self.arg = std::string("self");
  b->on_click_calls.calls = {call(popup, "take_int", 1), call(*receiver, "take_int", 2), to_self};
  popup.set_active(false);

  GameObject* copy = world->instantiate(popup, Vec3(0.0f), Quat(1, 0, 0, 0), &canvas->game_object());
  ASSERT_NE(copy, nullptr);
  copy->set_active(true);
  GameObject* copy_close = copy->find_child("Close");
  ASSERT_NE(copy_close, nullptr);
  const auto& calls = copy_close->get_component<Button>()->on_click_calls.calls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].target.get(), copy);
  EXPECT_EQ(calls[1].target.get(), receiver);
  EXPECT_FALSE(calls[2].target_set);

  touch(0, TouchPhase::began, {640, 400});
  frame();
  EXPECT_EQ(ui->finger_owner(0), copy_close);
  touch(0, TouchPhase::ended, {640, 400});
  frame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"int 1", "int 2", "string self"}));
}

}  // namespace
}  // namespace brack::test
