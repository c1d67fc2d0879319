/*
 * Acts only when the interface mode enters or leaves paused or ended: entering hides the active
 * configured objects and records them in put_away, leaving shows those again.
 */
#include "hud/panel_cover.h"

#include "core/interface_mode.h"
#include "platform/core/game_object.h"

namespace brack {

void panel_cover::reflect(TypeBuilder<panel_cover>& t) {
  t.field("hidden_under_panels", &panel_cover::hidden_under_panels)
      .field("put_away", &panel_cover::put_away)
      .field("covered", &panel_cover::covered);
}
BRACK_REGISTER(panel_cover)

void panel_cover::late_update() {
  const int mode = interface_mode::Mode;
  // Going from paused to ended keeps this true, so put_away is not rebuilt while its objects are
  // hidden.
  const bool now = mode == interface_mode::paused || mode == interface_mode::ended;
  if (now == covered) return;
  covered = now;
  if (now) {
    put_away.clear();
    for (const ObjectRef& o : hidden_under_panels) {
      if (o && o->active_self()) {
        o->set_active(false);
        put_away.push_back(o);
      }
    }
    return;
  }
  for (const ObjectRef& o : put_away)
    if (o) o->set_active(true);
  put_away.clear();
}

}  // namespace brack
