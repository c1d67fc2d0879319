/*
 * Books its own removal once at the start, then scales the object up frame by frame as its age
 * advances.
 */
#include "enemies/blood_splash.h"

#include "platform/core/world.h"

namespace brack {

void blood_splash::reflect(TypeBuilder<blood_splash>& t) {
  t.field("life_time", &blood_splash::life_time)
      .field("grow", &blood_splash::grow)
      .field("age", &blood_splash::age);
}
BRACK_REGISTER(blood_splash)

void blood_splash::start() {
  destroy(game_object(), life_time);
}

void blood_splash::update() {
  age += delta_time();
  // A zero life time would divide by zero, so it counts as fully grown.
  const float t = life_time > 0.0f ? clamp01(age / life_time) : 1.0f;
  transform().set_local_scale(Vec3(lerp(1.0f, grow, t)));
}

}  // namespace brack
