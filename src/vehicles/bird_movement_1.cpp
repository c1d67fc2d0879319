/*
 * Hands loop_flyer the helicopter's settings; the flying itself is done by the base.
 */
#include "vehicles/bird_movement_1.h"

namespace brack {

namespace {
loop_flyer::Variant helicopter_variant() {
  loop_flyer::Variant v;
  v.container_tag = "heli_wandering_pos";
  v.shows_enemy_on_choice = true;
  v.still_on_level_1 = false;
  return v;
}
}  // namespace

// The base has no default constructor, so the variant must be passed here.
bird_movement_1::bird_movement_1() : loop_flyer(helicopter_variant()) {}

void bird_movement_1::reflect(TypeBuilder<bird_movement_1>& t) { reflect_flyer(t); }
BRACK_REGISTER(bird_movement_1)

}  // namespace brack
