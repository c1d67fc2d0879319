/*
 * Flies an aircraft over the player and strikes the enemies once. start places it behind the
 * player, plans the end point beyond and schedules make_runable; once can_move is set, update
 * flies the line and triggers the strike on its first moving frame. Enemies take damage at once,
 * while soldiers are killed one after another by a routine.
 */
#include "vehicles/air_strike_movement.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void air_strike_movement::reflect(TypeBuilder<air_strike_movement>& t) {
  using A = air_strike_movement;
  t.field("player_trans", &A::player_trans)
      .field("start_pos", &A::start_pos)
      .field("final_pos", &A::final_pos)
      .field("can_move", &A::can_move)
      .field("call_destruction", &A::call_destruction)
      .field("soldiers", &A::soldiers)
      .field("soldier_index", &A::soldier_index)
      .message<&A::make_runable>("make_runable");
}
BRACK_REGISTER(air_strike_movement)

void air_strike_movement::start() {
  GameObject* player = find_with_tag("Player");
  if (!player) {
    log().warning("Player not found");
    // Without a player there is no sweep, but the object must still be removed.
    destroy(game_object(), kLifetime);
    return;
  }
  player_trans = player->ref();
  // The sweep runs along the aircraft's own heading as it was created.
  const Vec3 d = transform().inverse_transform_direction(Vec3(0.0f, 0.0f, 1.0f));
  const Vec3 at = player->transform().position();
  // With d = (0, 0, 1) and the player at z = 50, the sweep runs from 50 - kBehind to 50 + kBeyond.
  // Both ends are fixed here, so a player who moves later does not bend it.
  start_pos = at - kBehind * d;
  final_pos = at + kBeyond * d;
  transform().set_position(start_pos);
  // Looking at its own position would give no direction.
  if (at != start_pos) transform().look_at(at);
  if (GameObject* cues = find_with_tag("interactive_sound")) send(*cues, "play_request_air_support", None{}, true);
  // Called by name after the delay, so the string must match the message registered in reflect.
  invoke("make_runable", kRunUp);
  destroy(game_object(), kLifetime);
}

void air_strike_movement::update() {
  if (!can_move || !player_trans) return;
  transform().set_position(move_towards(transform().position(), final_pos, kSpeed * delta_time()));
  // The flag limits the strike to one, while the movement above goes on every frame.
  if (call_destruction) return;
  call_destruction = true;
  strike();
}

void air_strike_movement::strike() {
  for (GameObject* enemy : world().find_all_with_tag("Enemy")) send(*enemy, "damage_is", kStrikeDamage, true);
  start_routine(kill_soldiers());
}

Routine air_strike_movement::kill_soldiers() {
  soldiers.clear();
  // The list is taken once, so soldiers who appear during the routine are not included.
  for (GameObject* soldier : world().find_all_with_tag("enemy_soldier")) soldiers.push_back(soldier->ref());
  for (soldier_index = 0; soldier_index < static_cast<int>(soldiers.size()); ++soldier_index) {
    // A soldier gone by other means keeps its slot.
    if (const ObjectRef& soldier = soldiers[static_cast<std::size_t>(soldier_index)])
      send(*soldier, "die_with_air_strike", None{}, true);
    // The wait applies to empty slots too: if the third of five soldiers is gone, the fourth still
    // dies three gaps after the first.
    co_await wait_seconds(kSoldierGap);
  }
}

}  // namespace brack
