// A soldier already at its post: leaves its parent when enabled and fires at
// once, one bullet per shooting state, 5 to 14 states a volley, and keeps
// firing after the level has ended.
#pragma once

#include "enemies/enemy_attacker.h"

namespace brack {

class enemy_attacking_active_sol : public enemy_attacker {
  BRACK_BEHAVIOUR(enemy_attacking_active_sol)
 public:
  static void reflect(TypeBuilder<enemy_attacking_active_sol>& t);
  enemy_attacking_active_sol();
};

}  // namespace brack
