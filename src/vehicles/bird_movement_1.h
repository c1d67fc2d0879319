// Flies the player's helicopter (and any other flyer) round the loop of "heli_wandering_pos".
#pragma once

#include "vehicles/loop_flyer.h"

namespace brack {

class bird_movement_1 : public loop_flyer {
  BRACK_BEHAVIOUR(bird_movement_1)
 public:
  static void reflect(TypeBuilder<bird_movement_1>& t);
  bird_movement_1();
};

}  // namespace brack
