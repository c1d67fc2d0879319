#include "hud/kill_cam_hud.h"

#include "core/interface_mode.h"
#include "core/level_state.h"
#include "platform/core/game_object.h"

namespace brack {

void kill_cam_hud::reflect(TypeBuilder<kill_cam_hud>& t) {
  t.field("hidden_during_kill_cam", &kill_cam_hud::hidden_during_kill_cam)
      .field("put_away", &kill_cam_hud::put_away)
      .field("kill_cam_seen", &kill_cam_hud::kill_cam_seen);
}
BRACK_REGISTER(kill_cam_hud)

void kill_cam_hud::late_update() {
  const bool running = level_state::is_golden_bullet;
  if (running == kill_cam_seen) return;
  kill_cam_seen = running;
  if (running) {
    // Only what is showing now is put away, so a panel closed meanwhile
    // stays closed when the camera is back.
    put_away.clear();
    for (const ObjectRef& o : hidden_during_kill_cam) {
      if (o && o->active_self()) {
        o->set_active(false);
        put_away.push_back(o);
      }
    }
  } else {
    // A level that ended meanwhile has its end panel up: the HUD stays away.
    if (interface_mode::Mode != interface_mode::ended)
      for (const ObjectRef& o : put_away)
        if (o) o->set_active(true);
    put_away.clear();
  }
}

}  // namespace brack
