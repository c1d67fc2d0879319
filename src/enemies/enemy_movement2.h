// The patrolling soldier of the wave levels: walks its spawn id's patrol
// route, idles at each point, reacts when hit or alarmed and then hands
// itself to enemy_attacking_1.
#pragma once

#include "enemies/enemy_movement_route.h"

namespace brack {

class enemy_movement2 final : public enemy_movement_route {
  BRACK_BEHAVIOUR(enemy_movement2)
 public:
  static void reflect(TypeBuilder<enemy_movement2>& t) { reflect_common(t); }
};

}  // namespace brack
