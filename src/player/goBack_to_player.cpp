/*
 * Stays idle until start_backing, then on each update turns toward the bullet and steps toward the
 * player's current position. Both ways out, reaching the player or having none, go through arrive,
 * which clears the shared golden-bullet flag and destroys this object.
 */
#include "player/goBack_to_player.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "core/level_state.h"

namespace brack {

void goBack_to_player::reflect(TypeBuilder<goBack_to_player>& t) {
  t.field("start_going_back", &goBack_to_player::start_going_back)
      .field("speed", &goBack_to_player::speed)
      .field("target_obj", &goBack_to_player::target_obj)
      .field("player_trans", &goBack_to_player::player_trans)
      .message<&goBack_to_player::start_backing>("start_backing");
}
BRACK_REGISTER(goBack_to_player)

void goBack_to_player::start() {
  if (GameObject* player = find_with_tag("Player")) player_trans = player->ref();
}

void goBack_to_player::start_backing(const ObjectRef& bullet) {
  start_going_back = true;
  target_obj = bullet;
}

void goBack_to_player::update() {
  if (!start_going_back) return;
  Transform& t = transform();
  if (target_obj) {
    const Vec3 to = target_obj->transform().position() - t.position();
    // A zero-length vector cannot be normalized, so the old rotation is kept.
    if (glm::dot(to, to) > 1e-8f) t.set_rotation(look_rotation(glm::normalize(to)));
  }
  if (!player_trans) {
    // Nowhere to fly to; the freeze must not outlast the camera.
    log().warning("Player object is not found");
    arrive();
    return;
  }
  const Vec3 home = player_trans->transform().position();
  // At speed 300 and 0.02 s a frame this covers 6 units: from 100 away, the sixteenth step leaves
  // 4, inside kHomeDistance.
  t.set_position(move_towards(t.position(), home, speed * delta_time()));
  if (glm::distance(t.position(), home) < kHomeDistance) arrive();
}

void goBack_to_player::arrive() {
  start_going_back = false;
  level_state::is_golden_bullet = false;
  destroy(game_object());
}

}  // namespace brack
