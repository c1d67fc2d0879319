/*
 * Places its object on a circle in the parent's x-z plane from an angle that frame time advances,
 * while a routine begun in start() toggles the lamp on a timer of its own.
 */
#include "app/demo/demo_orbiter.h"

#include <cmath>

#include "platform/core/world.h"

namespace brack {

void demo_orbiter::reflect(TypeBuilder<demo_orbiter>& t) {
  t.field("radius", &demo_orbiter::radius)
      .field("degrees_per_second", &demo_orbiter::degrees_per_second)
      .field("angle", &demo_orbiter::angle)
      .field("blink_seconds", &demo_orbiter::blink_seconds)
      .field("lamp", &demo_orbiter::lamp)
      .field("blinks", &demo_orbiter::blinks)
      .message<&demo_orbiter::set_speed>("set_speed");
}
BRACK_REGISTER(demo_orbiter)

void demo_orbiter::start() { start_routine(blink()); }

void demo_orbiter::update() {
  // Wrapping keeps the angle small, so float precision holds over a long run: 350 plus half a
  // second at 45 degrees per second is 372.5, stored as 12.5.
  angle = std::fmod(angle + degrees_per_second * delta_time(), 360.0f);
  const float r = glm::radians(angle);
  transform().set_local_position(Vec3(std::cos(r) * radius, transform().local_position().y, std::sin(r) * radius));
}

Routine demo_orbiter::blink() {
  for (;;) {
    co_await wait_seconds(blink_seconds);
    // Looked up anew after each wait; with no lamp, the toggle and the count are skipped but the
    // loop goes on.
    if (GameObject* l = lamp.get()) {
      l->set_active(!l->active_self());
      ++blinks;
    }
  }
}

}  // namespace brack
