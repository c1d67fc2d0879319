/*
 * Adds hit reactions to the shared attack, which it runs with the default variant.
 */
#include "enemies/enemy_attacking_1.h"

namespace brack {

enemy_attacking_1::enemy_attacking_1() : enemy_attacker(Variant{}) {}

void enemy_attacking_1::reflect(TypeBuilder<enemy_attacking_1>& t) {
  reflect_attacker(t);
  t.message<&enemy_attacking_1::play_hit_2>("play_hit_2")
      .message<&enemy_attacking_1::make_hit_false>("make_hit_false");
}
BRACK_REGISTER(enemy_attacking_1)

void enemy_attacking_1::play_hit_2() {
  if (!is_running) {
    // Shooting or crouching: only a flinch, the volley goes on.
    set_bool("being_hit", true);
    invoke("make_hit_false", kHitFlashSeconds);
    return;
  }
  // The run pauses until the animator has entered and left the hit state; check_end_state() then
  // clears being_hit and sets the soldier running again.
  is_running = false;
  set_bool("being_hit", true);
  await(kHitState);
}

void enemy_attacking_1::make_hit_false() {
  set_bool("being_hit", false);
}

}  // namespace brack
