/*
 * Hands loop_flyer the boat's settings, which differ from the helicopter's in all three values.
 */
#include "vehicles/bird_movement_Boat.h"

namespace brack {

namespace {
loop_flyer::Variant boat_variant() {
  loop_flyer::Variant v;
  v.container_tag = "boat_wandering_pos";
  v.shows_enemy_on_choice = false;
  v.still_on_level_1 = true;
  return v;
}
}  // namespace

bird_movement_Boat::bird_movement_Boat() : loop_flyer(boat_variant()) {}

// Without this call "increase_speed" and "next_pt" would not be registered for this type.
void bird_movement_Boat::reflect(TypeBuilder<bird_movement_Boat>& t) { reflect_flyer(t); }
BRACK_REGISTER(bird_movement_Boat)

}  // namespace brack
