#include "player/radial_slider_zoom.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace brack {

void radial_slider_zoom::reflect(TypeBuilder<radial_slider_zoom>& t) {
  t.field("slider_finger_id", &radial_slider_zoom::slider_finger_id)
      .field("can_save_value", &radial_slider_zoom::can_save_value)
      .field("touch_start", &radial_slider_zoom::touch_start)
      .field("start_pos_val", &radial_slider_zoom::start_pos_val)
      .field("final_change", &radial_slider_zoom::final_change)
      .field("value", &radial_slider_zoom::value)
      .field("bar", &radial_slider_zoom::bar)
      .field("button", &radial_slider_zoom::button)
      .field("player_obj", &radial_slider_zoom::player_obj)
      .field("gun", &radial_slider_zoom::gun)
      .message<&radial_slider_zoom::OnPointerDown>("OnPointerDown");
}
BRACK_REGISTER(radial_slider_zoom)

void radial_slider_zoom::start() {
  if (GameObject* p = find_with_tag("Player")) player_obj = p->ref();
  if (GameObject* g = find_with_tag("gun")) gun = g->ref();
}

void radial_slider_zoom::send_player(std::string_view message, const Value& arg) {
  if (!player_obj) {
    // Looks again when start found no player or the stored one is gone.
    if (GameObject* p = find_with_tag("Player")) player_obj = p->ref();
  }
  if (player_obj) send(*player_obj, message, arg);
}

void radial_slider_zoom::release() {
  slider_finger_id = -1;
  can_save_value = false;
  send_player("now_move");
}

void radial_slider_zoom::late_update() {
  if (!can_save_value) return;
  const Input& input = world().input();
  if (input.touch_count() == 0) {
    release();
    return;
  }
  for (const Touch& touch : input.touches()) {
    if (touch.phase == TouchPhase::began && slider_finger_id == -1) {
      take_finger(touch);
      continue;
    }
    if (touch.finger_id != slider_finger_id) continue;
    if (touch.phase == TouchPhase::moved) {
      drag_to(touch.position.y);
    } else if (touch.phase == TouchPhase::ended || touch.phase == TouchPhase::canceled) {
      release();
      return;
    }
  }
}

void radial_slider_zoom::OnPointerDown() {
  can_save_value = true;
  // The press arrives in the input step, before any behaviour reads the
  // touches: reserving its finger now keeps the touch look from taking it
  // first, whichever of the two runs earlier in the frame.
  if (slider_finger_id != -1) return;
  for (const Touch& touch : world().input().touches())
    if (touch.phase == TouchPhase::began) {
      take_finger(touch);
      return;
    }
}

void radial_slider_zoom::take_finger(const Touch& touch) {
  slider_finger_id = touch.finger_id;
  send_player("do_not_move", touch.finger_id);
  // Every later press measures from the first one of the level.
  if (!touch_start) {
    start_pos_val = touch.position.y;
    touch_start = true;
  }
}

void radial_slider_zoom::drag_to(float y) {
  final_change = start_pos_val - y;
  const float screen_height = world().screen_size().y;
  // Works out to start_pos_val, the room below the first press. With a first press at 400, a
  // finger at 300 gives 100 * 100 / 400 = 25, and one at the bottom edge gives 100.
  const float reference_height = screen_height - (screen_height - start_pos_val);
  // A first press on the very bottom edge leaves no room to drag down into.
  if (reference_height <= 0.0f) return;
  value = final_change * 100.0f / reference_height;
  draw_arc();
  // The gun in the hand changes with the holder, so it is looked up each time.
  GameObject* g = find_with_tag("gun");
  gun = g ? g->ref() : ObjectRef{};
  if (g) send(*g, "fov_radial_slider_value", value);
}

void radial_slider_zoom::nudge(float amount) {
  value = std::clamp(value + amount, 0.0f, 99.0f);
  draw_arc();
  GameObject* g = find_with_tag("gun");
  gun = g ? g->ref() : ObjectRef{};
  if (g) send(*g, "fov_radial_slider_value", value);
}

void radial_slider_zoom::draw_arc() {
  // Outside the range the arc and the knob keep their last drawing.
  if (value < 0.0f || value >= 100.0f) return;
  // Value 50 fills 0.5 * 155 / 360, about 0.215 of the circle, and turns the knob by -77.5
  // degrees.
  const float fill = value / 100.0f * kArcDegrees / 360.0f;
  if (bar) bar->fill_amount = fill;
  if (button) button->transform().set_local_rotation(euler_degrees({0.0f, 0.0f, -fill * 360.0f}));
}

}  // namespace brack
