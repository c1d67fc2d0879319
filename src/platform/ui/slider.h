// A slider: a value between min and max set by dragging along the widget.
// A touch that begins on it moves the value to the finger at once and then
// follows it; every change sends on_value_changed (calls without an argument
// get the new value). The fill and handle objects, when set, are re-anchored
// to show the value.
#pragma once

#include "platform/ui/ui_selectable.h"

namespace brack {

enum class SliderDirection { left_to_right = 0, right_to_left = 1, bottom_to_top = 2, top_to_bottom = 3 };

BRACK_UI_ENUM_CODEC(SliderDirection, "left_to_right", "right_to_left", "bottom_to_top", "top_to_bottom")

class Slider : public UiSelectable {
  BRACK_BEHAVIOUR(Slider)
 public:
  static void reflect(TypeBuilder<Slider>& t);

  float min_value = 0.0f;
  float max_value = 1.0f;
  float value = 0.0f;
  bool whole_numbers = false;
  SliderDirection direction = SliderDirection::left_to_right;
  ObjectRef fill_rect;    // stretched from the start to the value
  ObjectRef handle_rect;  // pinned at the value
  UiEvent on_value_changed;
  bool dragging = false;

  void awake() override;
  // Sets the value (clamped, rounded for whole numbers); sends
  // on_value_changed when it changed.
  void set_value(float v);
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float t);
  // Re-anchors the fill and handle to the current value.
  void sync_visuals();

  void pointer_down(const PointerEvent& e) override;
  void pointer_up(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;

 protected:
  void pressing_changed() override {
    if (pressing_ == 0) dragging = false;
  }

 private:
  float clamped(float v) const;
  void follow(const PointerEvent& e);
};

}  // namespace brack
