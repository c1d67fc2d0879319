/*
 * Turns a landing message into an explosion and a delayed area hit. rocket_hit() moves the object
 * to the impact, and rocket_strike() reads the centre back from the transform after its wait.
 */
#include "vehicles/rocket_damage_controller.h"

#include "platform/core/world.h"

namespace brack {

void rocket_damage_controller::reflect(TypeBuilder<rocket_damage_controller>& t) {
  using R = rocket_damage_controller;
  t.field("explosion", &R::explosion)
      .field("min_explode_distance", &R::min_explode_distance)
      .field("max_explode_distance", &R::max_explode_distance)
      .field("damage_is", &R::damage_is)
      .message<&R::rocket_hit>("rocket_hit");
}
BRACK_REGISTER(rocket_damage_controller)

void rocket_damage_controller::rocket_hit(Vec3 pos) {
  transform().set_position(pos);
  if (explosion) world().instantiate(explosion, pos, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  start_routine(rocket_strike());
}

Routine rocket_damage_controller::rocket_strike() {
  co_await next_frame();
  const Vec3 at = transform().position();
  for (GameObject* soldier : world().find_all_with_tag("enemy_soldier")) {
    const float d = glm::distance(soldier->transform().position(), at);
    // Both tests are strict. With the default radii of 0 and 15 no distance is below 0, so a
    // soldier at 10 takes 50.
    if (d < min_explode_distance) {
      damage_is = kInnerDamage;
      send(*soldier, "damage_is", kInnerDamage, true);
    } else if (d < max_explode_distance) {
      send(*soldier, "damage_is", kOuterDamage, true);
    }
  }
}

}  // namespace brack
