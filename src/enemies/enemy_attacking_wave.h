// The wave soldier's attack: runs to its attack route like enemy_attacking_1,
// then fires one bullet per shooting state, one state a volley, and keeps
// firing after the level has ended.
#pragma once

#include "enemies/enemy_attacker.h"

namespace brack {

class enemy_attacking_wave : public enemy_attacker {
  BRACK_BEHAVIOUR(enemy_attacking_wave)
 public:
  static void reflect(TypeBuilder<enemy_attacking_wave>& t);
  enemy_attacking_wave();
};

}  // namespace brack
