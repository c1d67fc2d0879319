#include "player/fps_input_controller.h"

#include "core/interface_mode.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"
#include "player/gun_handdle.h"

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

void FPSInputController::shoot_pressed() {
  if (gunHanddle) gunHanddle->Shoot();
}

void FPSInputController::zoom_pressed() {
  if (gunHanddle) gunHanddle->Zoom();
}

}  // namespace brack
