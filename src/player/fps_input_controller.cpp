#include "player/fps_input_controller.h"

#include "core/interface_mode.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"
#include "player/Gun.h"
#include "player/gun_handdle.h"
#include "player/radial_slider_zoom.h"

namespace brack {

void FPSInputController::reflect(TypeBuilder<FPSInputController>& t) {
  t.field("gunHanddle", &FPSInputController::gunHanddle)
      .field("zoom_slider", &FPSInputController::zoom_slider)
      .field("called", &FPSInputController::called)
      .field("native_width", &FPSInputController::native_width)
      .field("native_height", &FPSInputController::native_height)
      .field("rx", &FPSInputController::rx)
      .field("ry", &FPSInputController::ry)
      .field("gui", &FPSInputController::gui)
      .field("pad_scope", &FPSInputController::pad_scope)
      .message<&FPSInputController::shoot_pressed>("shoot_pressed")
      .message<&FPSInputController::zoom_pressed>("zoom_pressed");
}
BRACK_REGISTER(FPSInputController)

void FPSInputController::start() {
  if (!gunHanddle)
    if (auto* h = game_object().get_component<GunHanddle>()) gunHanddle = Ref<GunHanddle>(h);
  if (GameObject* g = find_with_tag("ingamegui")) gui = g->ref();
  rx = world().screen_size().x / native_width;
  ry = world().screen_size().y / native_height;
}

void FPSInputController::update() {
  if (interface_mode::Mode == interface_mode::playing) desktop_keys();
  if (interface_mode::Mode != interface_mode::playing || !zoom_slider) return;
  const float v = zoom_slider->value;
  // The same edge as the arc slider: exactly 0.05 is the unzoomed side both
  // ways, so the scope is entered only above it and left on reaching it, and
  // a slider resting on the line does not toggle the scope every frame.
  if ((v > kScopeEdge && !called) || (v <= kScopeEdge && called)) {
    zoom_pressed();
    if (GameObject* fade = find_with_tag("fade")) send(*fade, "fade_in");
    called = !called;
  }
}

void FPSInputController::desktop_keys() {
  const Input& input = world().input();
  // Escape (a gamepad's start) is the pause button.
  if (input.key_down("Escape") || input.key_down("Pad Start")) {
    if (gui) send(*gui, "pause_btn");
    return;
  }
  // R (a gamepad's X) is the reload button.
  if ((input.key_down("R") || input.key_down("Pad X")) && gunHanddle) gunHanddle->Reload();
  // The wheel: up puts the scope up, then drags the zoom arc in; down
  // drags it out and at its end takes the scope down.
  if (const float wheel = input.axis("Wheel"); wheel != 0.0f) {
    auto* arc = world().find_object_of_type<radial_slider_zoom>();
    if (!Gun::Zooming) {
      if (wheel > 0.0f) zoom_pressed();
    } else if (wheel < 0.0f && (!arc || arc->value <= 0.0f)) {
      zoom_pressed();
    } else if (arc) {
      arc->nudge(wheel * kWheelStep);
    }
  }
  // A gamepad's left trigger holds the scope up.
  const bool trigger = input.axis("Pad LeftTrigger") > 0.5f;
  if (trigger != pad_scope) {
    pad_scope = trigger;
    if (trigger != Gun::Zooming) zoom_pressed();
  }
}

void FPSInputController::shoot_pressed() {
  if (gunHanddle) gunHanddle->Shoot();
}

void FPSInputController::zoom_pressed() {
  if (gunHanddle) gunHanddle->Zoom();
}

}  // namespace brack
