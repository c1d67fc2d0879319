// Ties a zombie's hit reactions to its health: it sits on the health bar
// object the zombie's enemy_damage reports every hit to ("change_health"),
// and a hit that leaves the zombie alive plays the reaction of whichever of
// the zombie's behaviours is acting (the jumper's entrance or the melee
// attack).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class zombie_hit_binding : public Behaviour {
  BRACK_BEHAVIOUR(zombie_hit_binding)
 public:
  static void reflect(TypeBuilder<zombie_hit_binding>& t);

  void change_health(int health);
};

}  // namespace brack
