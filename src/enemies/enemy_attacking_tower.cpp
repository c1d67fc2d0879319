/*
 * Uses the pause between volleys to move the soldier along its own points. shoot_pos_int names the
 * next slot; it is read when a volley ends and again after the crouch, and moves on only when a
 * walk is requested.
 */
#include "enemies/enemy_attacking_tower.h"

namespace brack {

namespace {
enemy_attacker::Variant tower_variant() {
  enemy_attacker::Variant v;
  v.runs_first = false;
  v.registry_at_creation = false;
  v.volley_min = 2;
  v.volley_max = 4;
  v.muzzle_seconds = 0.05f;
  return v;
}
}  // namespace

enemy_attacking_tower::enemy_attacking_tower() : enemy_attacker(tower_variant()) {}

void enemy_attacking_tower::reflect(TypeBuilder<enemy_attacking_tower>& t) {
  reflect_attacker(t);
  t.field("shoot_point", &enemy_attacking_tower::shoot_point)
      .field("shoot_pos_int", &enemy_attacking_tower::shoot_pos_int);
}
BRACK_REGISTER(enemy_attacking_tower)

bool enemy_attacking_tower::next_shoot_point_exists() const {
  // An index outside the list counts as no point, just like an empty slot.
  return shoot_pos_int >= 0 && static_cast<std::size_t>(shoot_pos_int) < shoot_point.size() &&
         static_cast<bool>(shoot_point[static_cast<std::size_t>(shoot_pos_int)]);
}

void enemy_attacking_tower::request_for_next_attacking_pos() {
  if (shoot_point.empty()) return;
  if (shoot_pos_int < 0 || static_cast<std::size_t>(shoot_pos_int) >= shoot_point.size())
    shoot_pos_int = 0;
  target_transform = shoot_point[static_cast<std::size_t>(shoot_pos_int)];
  ++shoot_pos_int;
  // Wraps round, so two points are visited as 0, 1, 0 and so on.
  if (static_cast<std::size_t>(shoot_pos_int) >= shoot_point.size()) shoot_pos_int = 0;
  move_to_next_pos();
}

void enemy_attacking_tower::move_to_next_pos() {
  enemy_attacker::move_to_next_pos();
  // start_attack() turned this on for the volley.
  set_bool("hide", false);
}

void enemy_attacking_tower::after_full_volley() {
  if (next_shoot_point_exists())
    set_bool("hide", false);
  else
    set_bool("one_farme", true);
}

void enemy_attacking_tower::after_crouch() {
  if (next_shoot_point_exists()) {
    request_for_next_attacking_pos();
    return;
  }
  // The index stays put here, so the soldier keeps firing from this spot as long as the slot is
  // empty.
  start_attack();
  set_bool("one_farme", true);
}

}  // namespace brack
