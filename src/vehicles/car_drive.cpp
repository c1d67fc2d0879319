#include "vehicles/car_drive.h"

#include <algorithm>

#include "platform/core/world.h"
#include "vehicles/moving_car_script.h"

namespace brack {

void car_drive::reflect(TypeBuilder<car_drive>& t) { t.field("speed", &car_drive::speed); }
BRACK_REGISTER(car_drive)

void car_drive::update() {
  auto* steer = game_object().get_component<moving_car_script>();
  if (!steer || steer->stop_for_seconds || !steer->target_transform) return;
  Vec3 to = steer->target_transform->transform().position() - transform().position();
  to.y = 0.0f;  // it drives on the ground; the route's points may sit a little higher or lower
  const float left = glm::length(to);
  if (left < 1e-4f) return;
  const float step = std::min(left, std::max(0.0f, speed) * delta_time());
  transform().set_position(transform().position() + to / left * step);
}

}  // namespace brack
