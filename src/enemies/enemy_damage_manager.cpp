/*
 * Subtracts each hit from a float total and destroys the object once nothing is left.
 */
#include "enemies/enemy_damage_manager.h"

#include "platform/core/world.h"

namespace brack {

void enemy_damage_manager::reflect(TypeBuilder<enemy_damage_manager>& t) {
  t.field("total_health", &enemy_damage_manager::total_health)
      .message<&enemy_damage_manager::damage_is>("damage_is");
}
BRACK_REGISTER(enemy_damage_manager)

void enemy_damage_manager::damage_is(float amount) {
  // Further hits after the fatal one must not destroy the object twice.
  if (game_object().destroyed()) return;
  total_health -= amount;
  if (total_health <= 0.0f) destroy(game_object());
}

}  // namespace brack
