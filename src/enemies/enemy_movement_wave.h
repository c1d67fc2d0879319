// The wave levels' patrolling soldier, step for step as enemy_movement2 but
// a type of its own: the health behaviour's hit reactions reach only
// enemy_movement2.
#pragma once

#include "enemies/enemy_movement_route.h"

namespace brack {

class enemy_movement_wave final : public enemy_movement_route {
  BRACK_BEHAVIOUR(enemy_movement_wave)
 public:
  static void reflect(TypeBuilder<enemy_movement_wave>& t) { reflect_common(t); }
};

}  // namespace brack
