#include "enemies/enemy_movement_tower.h"

#include "enemies/enemy_attacking_tower.h"
#include "enemies/soldier_common.h"
#include "platform/core/behaviour_by_name.h"

namespace brack {

namespace {
constexpr float kAtPlace = 5.0f;
}

void enemy_movement_tower::reflect(TypeBuilder<enemy_movement_tower>& t) {
  reflect_common(t);
  t.field("pos_to_shoot", &enemy_movement_tower::pos_to_shoot)
      .field("move", &enemy_movement_tower::move)
      .field("is_para", &enemy_movement_tower::is_para)
      .field("step", &enemy_movement_tower::step)
      .field("first_frame_done", &enemy_movement_tower::first_frame_done);
}
BRACK_REGISTER(enemy_movement_tower)

void enemy_movement_tower::awake() {
  // Placed under the tower (or the carrier that drops it) in the content; it
  // moves on its own from here.
  game_object().set_parent(nullptr, true);
}

void enemy_movement_tower::first_frame() {
  // A paratrooper acts once it has landed.
  if (!is_para) start_action();
  first_frame_done = true;
}

void enemy_movement_tower::landed() {
  if (!is_para) return;
  is_para = false;
  start_action();
}

void enemy_movement_tower::after_alarm_reaction(bool) {
  // Still under its canopy: the landing starts it.
  if (is_para) return;
  set_bool("being_hit", false);
  if (pos_to_shoot) {
    set_bool("running", true);
    move = true;
    return;
  }
  if (set_behaviour_enabled(game_object(), kZombieMelee, true)) return;
  // Neither a place to run to nor a zombie's melee: it holds its fire until
  // the alarm (a later start_action), then fights from here rather than
  // stand idle for the rest of the level.
  if (!first_frame_done) return;
  soldier::hand_over<enemy_attacking_tower>(game_object(), my_spawn_id_is);
}

void enemy_movement_tower::hand_over_after_reaction() {
  soldier::hand_over<enemy_attacking_tower>(game_object(), my_spawn_id_is);
}

void enemy_movement_tower::before_frame() {
  if (!pos_to_shoot || !move) return;
  step = speed * delta_time();
  const Vec3 goal = pos_to_shoot->transform().position();
  transform().set_position(move_towards(transform().position(), goal, step));
  soldier::face(transform(), goal);
  if (glm::distance(transform().position(), goal) > kAtPlace) return;
  hand_to<enemy_attacking_tower>(true);
  move = false;
}

}  // namespace brack
