/*
 * Configures the shared attack for a soldier that stands and fires, and overrides none of its
 * hooks.
 */
#include "enemies/enemy_attacking_active_sol.h"

namespace brack {

namespace {
enemy_attacker::Variant active_sol_variant() {
  enemy_attacker::Variant v;
  v.runs_first = false;
  // The registry serves only the run to a route, which this soldier does not start with.
  v.registry_at_creation = false;
  v.detaches_when_enabled = true;
  v.stops_at_level_end = false;
  v.volley_min = 5;
  v.volley_max = 14;
  v.simple_shots = true;
  v.muzzle_seconds = 0.0f;
  v.slows_animation = false;
  return v;
}
}  // namespace

enemy_attacking_active_sol::enemy_attacking_active_sol() : enemy_attacker(active_sol_variant()) {}

void enemy_attacking_active_sol::reflect(TypeBuilder<enemy_attacking_active_sol>& t) {
  reflect_attacker(t);
}
BRACK_REGISTER(enemy_attacking_active_sol)

}  // namespace brack
