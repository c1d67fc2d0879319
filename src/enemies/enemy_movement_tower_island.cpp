/*
 * Drops the base class's idle test, so an alarm reaching this hook hands over at once.
 */
#include "enemies/enemy_movement_tower_island.h"

#include "enemies/enemy_attacking_tower.h"

namespace brack {

BRACK_REGISTER(enemy_movement_tower_island)

void enemy_movement_tower_island::after_alarm_reaction(bool) {
  set_bool("being_hit", false);
  hand_to<enemy_attacking_tower>(true);
}

}  // namespace brack
