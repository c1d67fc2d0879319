/*
 * Keeps a value within a range and maps it to and from a position along the widget. Touches arrive
 * in pointer_down and drag, go through follow to a 0..1 position, and reach set_value, which
 * clamps, re-anchors the fill and handle and then sends the change. awake and
 * set_value_without_notify clamp and re-anchor in the same way but send nothing.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/ui_rect.h"

namespace brack {

void Slider::reflect(TypeBuilder<Slider>& t) {
  reflect_selectable(t);
  t.field("min_value", &Slider::min_value)
      .field("max_value", &Slider::max_value)
      .field("value", &Slider::value)
      .field("whole_numbers", &Slider::whole_numbers)
      .field("direction", &Slider::direction)
      .field("fill_rect", &Slider::fill_rect)
      .field("handle_rect", &Slider::handle_rect)
      .field("on_value_changed", &Slider::on_value_changed)
      .field("dragging", &Slider::dragging);
}
BRACK_REGISTER(Slider)

void Slider::awake() {
  // Must come before clamped, since std::clamp is undefined when its low bound is above its high
  // one.
  if (max_value < min_value) {
    log().error("Slider on \"" + game_object().path() + "\": max_value is below min_value; swapped");
    std::swap(min_value, max_value);
  }
  value = clamped(value);
  sync_visuals();
}

float Slider::clamped(float v) const {
  // NaN would pass through std::clamp unchanged, so non-finite input, infinities included, becomes
  // min_value.
  if (!std::isfinite(v)) v = min_value;
  v = std::clamp(v, min_value, max_value);
  if (whole_numbers) v = std::round(v);
  return v;
}

void Slider::set_value_without_notify(float v) {
  value = clamped(v);
  sync_visuals();
}

void Slider::set_value(float v) {
  const float before = value;
  set_value_without_notify(v);
  // Compared after clamping and rounding, so dragging past an end or within one whole step sends
  // nothing.
  if (value != before) on_value_changed.invoke(game_object(), value);
}

float Slider::normalized_value() const {
  if (max_value <= min_value) return 0.0f;
  return std::clamp((value - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) {
  set_value(min_value + (max_value - min_value) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::sync_visuals() {
  const float t = normalized_value();
  const bool horizontal =
      direction == SliderDirection::left_to_right || direction == SliderDirection::right_to_left;
  const bool reversed =
      direction == SliderDirection::right_to_left || direction == SliderDirection::top_to_bottom;
  const int axis = horizontal ? 0 : 1;
  if (fill_rect)
    if (UIRect* r = fill_rect->get_component<UIRect>()) {
      // At t 0.25 a reversed fill spans 0.75 to 1 and a forward one 0 to 0.25; anchors on the
      // other axis stay as they were.
      r->anchor_min[axis] = reversed ? 1.0f - t : 0.0f;
      r->anchor_max[axis] = reversed ? 1.0f : t;
    }
  if (handle_rect)
    if (UIRect* r = handle_rect->get_component<UIRect>()) {
      r->anchor_min[axis] = r->anchor_max[axis] = reversed ? 1.0f - t : t;
    }
}

void Slider::follow(const PointerEvent& e) {
  const Rect& rect = e.frame.rect;
  const Vec2 local = e.frame.to_local_point(e.position);
  const bool horizontal =
      direction == SliderDirection::left_to_right || direction == SliderDirection::right_to_left;
  const float span = horizontal ? rect.width() : rect.height();
  if (span <= 0.0f) return;
  float t = horizontal ? (local.x - rect.min.x) / span : (local.y - rect.min.y) / span;
  // A touch 50 units into a 200-unit width gives 0.25, or 0.75 for right_to_left.
  if (direction == SliderDirection::right_to_left || direction == SliderDirection::top_to_bottom)
    t = 1.0f - t;
  set_normalized_value(t);
}

void Slider::pointer_down(const PointerEvent& e) {
  UiSelectable::pointer_down(e);
  if (!interactable) return;
  dragging = true;
  follow(e);
}

void Slider::drag(const PointerEvent& e) {
  if (!interactable || !dragging) return;
  follow(e);
}

// dragging is cleared in pressing_changed, when pressing_ is zero.
void Slider::pointer_up(const PointerEvent& e) { UiSelectable::pointer_up(e); }

}  // namespace brack
