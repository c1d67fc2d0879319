/*
 * Configures the shared attack for short volleys of simple shots, keeping the default run to the
 * attack route.
 */
#include "enemies/enemy_attacking_wave.h"

namespace brack {

namespace {
enemy_attacker::Variant wave_variant() {
  enemy_attacker::Variant v;
  v.stops_at_level_end = false;
  v.volley_min = 1;
  // Equal bounds fix the draw: range(1, 2) can only give 1.
  v.volley_max = 1;
  v.simple_shots = true;
  v.muzzle_seconds = 0.0f;
  v.slows_animation = false;
  return v;
}
}  // namespace

enemy_attacking_wave::enemy_attacking_wave() : enemy_attacker(wave_variant()) {}

void enemy_attacking_wave::reflect(TypeBuilder<enemy_attacking_wave>& t) {
  reflect_attacker(t);
}
BRACK_REGISTER(enemy_attacking_wave)

}  // namespace brack
