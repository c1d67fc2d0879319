/*
 * Turns the animator's state tag into single shots by comparing it each frame with the last one
 * seen, leaving the aim and the shot itself to enemy_attacker as stand_variant sets it up.
 */
#include "enemies/firing_stand_shooter.h"

namespace brack {

namespace {
enemy_attacker::Variant stand_variant() {
  enemy_attacker::Variant v;
  v.runs_first = false;
  v.registry_at_creation = false;
  v.simple_shots = true;
  v.muzzle_seconds = 0.0f;
  v.slows_animation = false;
  return v;
}
}  // namespace

firing_stand_shooter::firing_stand_shooter() : enemy_attacker(stand_variant()) {}

void firing_stand_shooter::reflect(TypeBuilder<firing_stand_shooter>& t) {
  using S = firing_stand_shooter;
  t.field("anim_controller", &S::anim_controller)
      .field("bullet_template", &S::bullet_template)
      .field("bullet_fire_pos", &S::bullet_fire_pos)
      .field("cam_transform", &S::cam_transform)
      .field("player_transform", &S::player_transform)
      .field("bullet_count", &S::bullet_count)
      .field("in_firing_stand", &S::in_firing_stand);
}
BRACK_REGISTER(firing_stand_shooter)

void firing_stand_shooter::start() {
  if (GameObject* p = find_with_tag("Player")) player_transform = p->ref();
  if (GameObject* c = find_with_tag("MainCamera")) cam_transform = c->ref();
}

void firing_stand_shooter::update() {
  // Returning here leaves in_firing_stand untouched, so a stand entered during a freeze and still
  // held when it ends counts as new then and fires its one bullet.
  if (game_object().compare_tag("dead_soldier") || frozen()) return;
  const bool stand = anim_controller && anim_controller->is_tag(kStandTag);
  if (stand && !in_firing_stand) fire_bullet(simple_aim_point());
  in_firing_stand = stand;
}

}  // namespace brack
