/*
 * Relays a health report above zero to the zombie_movement and zombie_attacking that a parent
 * lookup finds, provided they are active and enabled.
 */
#include "zombies/zombie_hit_binding.h"

#include "zombies/zombie_attacking.h"
#include "zombies/zombie_movement.h"

namespace brack {

void zombie_hit_binding::reflect(TypeBuilder<zombie_hit_binding>& t) {
  t.message<&zombie_hit_binding::change_health>("change_health");
}
BRACK_REGISTER(zombie_hit_binding)

void zombie_hit_binding::change_health(int health) {
  if (health <= 0) return;
  if (auto* jumper = game_object().get_component_in_parent<zombie_movement>())
    if (jumper->is_active_and_enabled()) jumper->hit_play_2();
  // Not an else: if both behaviours are enabled, both are called.
  if (auto* melee = game_object().get_component_in_parent<zombie_attacking>())
    if (melee->is_active_and_enabled()) melee->play_hit_2();
}

}  // namespace brack
