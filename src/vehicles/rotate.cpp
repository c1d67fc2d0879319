/*
 * Turns its object a little further each frame; an axis name that matches none of the five turns
 * nothing and logs a warning every frame.
 */
#include "vehicles/rotate.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void rotate::reflect(TypeBuilder<rotate>& t) {
  t.field("rotate_along", &rotate::rotate_along).field("speed", &rotate::speed);
}
BRACK_REGISTER(rotate)

void rotate::update() {
  // With speed 10 and a frame of 0.02 seconds, "x" turns 0.2 degrees and "y" the full 10.
  const float per_second = speed * delta_time();
  if (rotate_along == "y") transform().rotate(Vec3(0.0f, speed, 0.0f));  // a step a frame, whatever the rate
  else if (rotate_along == "x") transform().rotate(Vec3(per_second, 0.0f, 0.0f));
  else if (rotate_along == "z") transform().rotate(Vec3(0.0f, 0.0f, per_second));
  else if (rotate_along == "-x") transform().rotate(Vec3(-per_second, 0.0f, 0.0f));
  else if (rotate_along == "-z") transform().rotate(Vec3(0.0f, 0.0f, -per_second));
  else log().warning("please! check your cordinate for rotating for " + game_object().name());
}

}  // namespace brack
