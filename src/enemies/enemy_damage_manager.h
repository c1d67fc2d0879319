// A plain damage sink: targets that only need to soak up hits and vanish
// (firing-range boards, crates) carry this instead of a soldier's health.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class enemy_damage_manager : public Behaviour {
  BRACK_BEHAVIOUR(enemy_damage_manager)
 public:
  static void reflect(TypeBuilder<enemy_damage_manager>& t);

  float total_health = 100.0f;

  void damage_is(float amount);
};

}  // namespace brack
