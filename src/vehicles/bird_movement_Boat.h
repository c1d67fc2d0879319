// Flies the player's boat round the loop of "boat_wandering_pos"; it stays at its mooring on level 1.
#pragma once

#include "vehicles/loop_flyer.h"

namespace brack {

class bird_movement_Boat : public loop_flyer {
  BRACK_BEHAVIOUR(bird_movement_Boat)
 public:
  static void reflect(TypeBuilder<bird_movement_Boat>& t);
  bird_movement_Boat();
};

}  // namespace brack
