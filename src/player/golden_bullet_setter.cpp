/*
 * Resets the shared level_state::is_golden_bullet flag in this object's start.
 */
#include "player/golden_bullet_setter.h"

#include "core/level_state.h"

namespace brack {

BRACK_REGISTER(golden_bullet_setter)

void golden_bullet_setter::start() {
  level_state::is_golden_bullet = false;
}

}  // namespace brack
