/*
 * Tests each touch against the button's rectangle every frame: a touch that begins inside shows
 * the active image, and one that ends inside restores the simple image and moves the shared
 * IndexZoom by one step. The index is held between 0 and kHighestStep here, so further taps at
 * either end change nothing.
 */
#include "player/zoom_in_out.h"

#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"
#include "player/gun_zoom.h"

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
  if (!rect) return;
  for (const Touch& touch : world().input().touches()) {
    if (!rect->contains_screen_point(touch.position)) continue;
    if (touch.phase == TouchPhase::began) {
      show_active(true);
    } else if (touch.phase == TouchPhase::ended) {
      show_active(false);
      int& index = gun_zoom_shared::IndexZoom;
      if (btnType == ButtonType::zoomOut) {
        if (index > 0) --index;
      } else if (index < kHighestStep) {
        ++index;
      }
    }
  }
}

}  // namespace brack
