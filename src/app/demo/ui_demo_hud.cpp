/*
 * Turns interface messages into effects: a press is counted and becomes a sound, and a zoom value
 * is stored, then passed to the camera and the label. start() runs the zoom path once with the
 * stored value, so both agree with it before the slider moves. The references may be unset, and
 * each is tested before use.
 */
#include "app/demo/ui_demo_hud.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void ui_demo_hud::reflect(TypeBuilder<ui_demo_hud>& t) {
  t.field("zoom_text", &ui_demo_hud::zoom_text)
      .field("timer", &ui_demo_hud::timer)
      .field("timer_speed", &ui_demo_hud::timer_speed)
      .field("clicks", &ui_demo_hud::clicks)
      .field("zoom_value", &ui_demo_hud::zoom_value)
      .field("camera", &ui_demo_hud::camera)
      .field("clicker", &ui_demo_hud::clicker)
      .field("click_sound", &ui_demo_hud::click_sound)
      .message<&ui_demo_hud::start_pressed>("start_pressed")
      .message<&ui_demo_hud::zoom_changed>("zoom_changed");
}
BRACK_REGISTER(ui_demo_hud)

void ui_demo_hud::start() { zoom_changed(zoom_value); }

void ui_demo_hud::update() {
  if (!timer) return;
  // The remainder carries over, which keeps the pace even: 0.9 plus half a second at 0.25 is
  // 1.025, stored as 0.025.
  timer->fill_amount = std::fmod(timer->fill_amount + delta_time() * timer_speed, 1.0f);
}

void ui_demo_hud::start_pressed(const std::string& which) {
  ++clicks;
  log().info("ui demo: " + which + " pressed (" + std::to_string(clicks) + ")");
  // Playing its own click takes both a source and a sound; with either one unset, the press falls
  // through to the camera.
  if (clicker && !click_sound.empty()) {
    clicker->play_one_shot(click_sound);
    return;
  }
  // Otherwise the click sound is the main camera's business.
  if (GameObject* main_camera = find_with_tag("MainCamera"))
    send(*main_camera, "play_click_sound", None{}, true);
}

void ui_demo_hud::zoom_changed(float value) {
  zoom_value = value;
  if (camera) camera->field_of_view = value;
  if (!zoom_text) return;
  char buf[32];
  // Rounding is for display only; the camera and zoom_value keep the fraction.
  std::snprintf(buf, sizeof buf, "Zoom %.0f", static_cast<double>(value));
  zoom_text->text = buf;
}

}  // namespace brack
