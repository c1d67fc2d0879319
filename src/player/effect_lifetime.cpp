/*
 * Schedules the object's delayed destruction once, at start, so changing lifetime later has no
 * effect.
 */
#include "player/effect_lifetime.h"

namespace brack {

void effect_lifetime::reflect(TypeBuilder<effect_lifetime>& t) {
  t.field("lifetime", &effect_lifetime::lifetime);
}
BRACK_REGISTER(effect_lifetime)

void effect_lifetime::start() {
  if (lifetime > 0.0f) destroy(game_object(), lifetime);
}

}  // namespace brack
