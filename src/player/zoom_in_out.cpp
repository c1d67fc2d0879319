/*
 * Each frame, a key press or a finger lifting over the button's rectangle becomes one step of the
 * shared Gun::IndexZoom.
 */
#include "player/zoom_in_out.h"

#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"
#include "player/Gun.h"

namespace brack {

void ZoomInOut::reflect(TypeBuilder<ZoomInOut>& t) {
  t.field("btnType", &ZoomInOut::btnType)
      .field("guiBtn", &ZoomInOut::guiBtn)
      .field("imgSimple", &ZoomInOut::imgSimple)
      .field("imgActive", &ZoomInOut::imgActive);
}
BRACK_REGISTER(ZoomInOut)

void ZoomInOut::show_active(bool active) {
  if (imgActive) imgActive->set_active(active);
  if (imgSimple) imgSimple->set_active(!active);
}

void ZoomInOut::update() {
  GameObject& widget = guiBtn ? *guiBtn : game_object();
  const UIRect* rect = widget.get_component<UIRect>();
  // Returning here also skips the keys, so a widget without a UIRect ignores them too.
  if (!rect) return;
  // E and Q (a gamepad's right and left shoulder) step like a lifted finger.
  const Input& input = world().input();
  const bool in = btnType == ButtonType::zoomIn;
  // Key and shoulder pressed in the same frame give one step, not two, and leave the images alone.
  if (input.key_down(in ? "E" : "Q") || input.key_down(in ? "Pad RightShoulder" : "Pad LeftShoulder")) step();
  for (const Touch& touch : world().input().touches()) {
    // A lift counts by where it ends, even if the finger was pressed elsewhere.
    if (!rect->contains_screen_point(touch.position)) continue;
    if (touch.phase == TouchPhase::began) {
      show_active(true);
    } else if (touch.phase == TouchPhase::ended) {
      show_active(false);
      step();
    }
  }
}

void ZoomInOut::step() {
  int& index = Gun::IndexZoom;
  if (btnType == ButtonType::zoomOut) {
    // Testing before changing stops the step at the ends: 1 goes to 0, then stays 0.
    if (index > 0) --index;
  } else if (index < kHighestStep) {
    ++index;
  }
}

}  // namespace brack
