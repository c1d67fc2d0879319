// The foot soldier's attack: runs to the first point of its spawn id's attack
// route, then fires volleys of 5 to 7 shooting states, crouching between them,
// and plays a hit reaction when hit on the way. Its movement behaviour enables
// it (disabled in the template) once the soldier has noticed the player.
#pragma once

#include "enemies/enemy_attacker.h"

namespace brack {

class enemy_attacking_1 : public enemy_attacker {
  BRACK_BEHAVIOUR(enemy_attacking_1)
 public:
  static void reflect(TypeBuilder<enemy_attacking_1>& t);
  enemy_attacking_1();

  // A hit that leaves the soldier alive (from its enemy_damage).
  void play_hit_2();
  void make_hit_false();

  static constexpr float kHitFlashSeconds = 0.2f;
};

}  // namespace brack
