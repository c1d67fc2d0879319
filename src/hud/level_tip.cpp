/*
 * Checks after each frame's updates whether the hint may stay; once `done` is set, a tip shown
 * again goes at the next check.
 */
#include "hud/level_tip.h"

#include "core/interface_mode.h"
#include "platform/core/game_object.h"
#include "player/Gun.h"

namespace brack {

void level_tip::reflect(TypeBuilder<level_tip>& t) { t.field("done", &level_tip::done); }
BRACK_REGISTER(level_tip)

void level_tip::late_update() {
  if (!done && !Gun::flag_alarmed && interface_mode::Mode == interface_mode::playing) return;
  done = true;
  game_object().set_active(false);
}

}  // namespace brack
