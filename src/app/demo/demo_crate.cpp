/*
 * Lifts a crate above its placed position, drops it back over fall_seconds, reports the landing
 * upwards and destroys the crate after linger_seconds, all in one routine begun by start.
 */
#include "app/demo/demo_crate.h"

#include "platform/core/world.h"

namespace brack {

void demo_crate::reflect(TypeBuilder<demo_crate>& t) {
  t.field("drop_height", &demo_crate::drop_height)
      .field("fall_seconds", &demo_crate::fall_seconds)
      .field("linger_seconds", &demo_crate::linger_seconds)
      .field("number", &demo_crate::number)
      .field("has_landed", &demo_crate::has_landed)
      .message<&demo_crate::set_number>("set_number");
}
BRACK_REGISTER(demo_crate)

void demo_crate::start() { start_routine(fall()); }

Routine demo_crate::fall() {
  const Vec3 ground = transform().position();
  const Vec3 top = ground + Vec3(0.0f, drop_height, 0.0f);
  transform().set_position(top);
  // Frame by frame down to the ground, in scaled time.
  for (float t = 0.0f; t < fall_seconds; t += delta_time()) {
    transform().set_position(lerp(top, ground, t / fall_seconds));
    co_await next_frame();
  }
  // The loop ends before t / fall_seconds reaches 1, so this closes the last gap; with
  // fall_seconds at zero it is the whole fall.
  transform().set_position(ground);
  has_landed = true;
  world().send_upwards(game_object(), "crate_landed", number);
  co_await wait_seconds(linger_seconds);
  destroy(game_object());
}

}  // namespace brack
