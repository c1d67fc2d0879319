/*
 * Flies a thrown object along a sine arc to its target, tests now and then whether it has arrived,
 * and runs the landing for its kind. A grenade strikes every tagged soldier; a rock explodes and
 * hurts the player by distance. start() records the launch point and raises `move`, and landing
 * lowers it. set_target() finds the grenade's target, while a rock flies to the value already in
 * `target`.
 */
#include "zombies/zombie_boss_throw.h"

#include <cmath>
#include <numbers>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void zombie_boss_throw::reflect(TypeBuilder<zombie_boss_throw>& t) {
  using Z = zombie_boss_throw;
  t.field("is_player_gernade", &Z::is_player_gernade)
      .field("startPos", &Z::startPos)
      .field("target", &Z::target)
      .field("height", &Z::height)
      .field("inc", &Z::inc)
      .field("counter", &Z::counter)
      .field("move", &Z::move)
      .field("player_obj", &Z::player_obj)
      .field("min_explode_distance", &Z::min_explode_distance)
      .field("max_explode_distance", &Z::max_explode_distance)
      .message<&Z::set_target>("set_target");
}
BRACK_REGISTER(zombie_boss_throw)

void zombie_boss_throw::start() {
  startPos = transform().position();
  move = true;
  if (is_player_gernade) {
    // The gun has usually told it already, right after making it.
    if (!target_told_) set_target();
  } else if (GameObject* p = find_with_tag("Player")) {
    player_obj = p->ref();
  }
}

void zombie_boss_throw::set_target() {
  // Raised even when no mark is found, so start() does not search again.
  target_told_ = true;
  if (GameObject* mark = find_with_tag("gernade_pos")) {
    target = mark->transform().position();
  } else {
    log().warning(game_object().path() + ": no \"gernade_pos\" to throw at, landing where it is");
    target = transform().position();
  }
}

void zombie_boss_throw::update() {
  if (!move) return;
  fly();
  // A late test still finds the landing, because fly() holds the object at the target once it gets
  // there.
  if (++counter < kLandingCheck) return;
  counter = 0;
  const float d = glm::distance(transform().position(), target);
  if (is_player_gernade) {
    if (d <= kGrenadeLanded) grenade_landed();
  } else if (d <= kRockLanded) {
    rock_landed();
  }
}

void zombie_boss_throw::fly() {
  // Advances per update(), not by elapsed time, and stops at 1.
  inc = std::min(inc + kFlightStep, 1.0f);
  // With a height of 4, `inc` 0.25 lifts by about 2.83, 0.5 by the full 4 at mid-flight, and 1 by
  // practically nothing.
  const float lift = height * std::sin(inc * std::numbers::pi_v<float>);
  transform().set_position(glm::mix(startPos, target, inc) + Vec3(0.0f, lift, 0.0f));
}

void zombie_boss_throw::grenade_landed() {
  move = false;
  inc = 0.0f;
  const std::vector<GameObject*> soldiers = world().find_all_with_tag("enemy_soldier");
  if (!soldiers.empty()) {
    if (GameObject* store = find_with_tag("store_item_controller")) send(*store, "make_active");
    // The list was gathered before the first strike, and one death may already have removed a
    // soldier further along.
    for (GameObject* s : soldiers)
      if (!s->destroyed()) send(*s, "die_with_air_strike", None{}, true);
  }
  destroy(game_object());
}

void zombie_boss_throw::rock_landed() {
  move = false;
  // The rock carries the explosive that blows it up and removes it; a rock
  // without one just goes.
  if (!send(game_object(), "explode_barrel", None{}, true)) destroy(game_object());
  inc = 0.0f;
  if (!player_obj) return;
  const float p = glm::distance(transform().position(), player_obj->transform().position());
  // Both limits are exclusive. With 3 and 8: a player at 2 takes kNearBlast, at 3 or 5 kFarBlast,
  // and at 8 nothing.
  if (p < max_explode_distance) send(*player_obj, "damage_from", transform().position(), true);
  if (p < min_explode_distance)
    send(*player_obj, "make_damage", kNearBlast);
  else if (p < max_explode_distance)
    send(*player_obj, "make_damage", kFarBlast);
}

}  // namespace brack
