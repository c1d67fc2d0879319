#include "vehicles/Mini_map_follow.h"

#include <cmath>

#include "platform/core/world.h"

namespace brack {

void Mini_map_follow::reflect(TypeBuilder<Mini_map_follow>& t) { t.field("player", &Mini_map_follow::player); }
BRACK_REGISTER(Mini_map_follow)

void Mini_map_follow::late_update() {
  if (!player) return;
  const Transform& p = player->transform();
  const Vec3 at = p.position();
  transform().set_position(Vec3(at.x, transform().position().y, at.z));
  // The yaw from where the player faces: Euler angles of a pitched view can
  // come back with the yaw folded into the other axes.
  const Vec3 f = p.forward();
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  transform().set_euler_angles(Vec3(kLookDown, yaw, 0.0f));
}

}  // namespace brack
