#include "enemies/soldier_common.h"

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace brack::soldier {

void face(Transform& self, const Vec3& target) {
  Vec3 at = target;
  at.y = self.position().y;
  const Vec3 d = at - self.position();
  if (d.x * d.x + d.z * d.z < 1e-8f) return;
  self.look_at(at);
}

Vec3 quick_shot_aim(const Vec3& camera) {
  // Integer draws are half-open, so 2 is the bound that lets 1 come up.
  const float x = static_cast<float>(random().range(-2, 2));
  const float y = random().range(-1.5f, 0.5f);
  return camera + Vec3(x, y, 0.0f);
}

void report_missing(const GameObject& soldier, const std::string& type_name) {
  log().warning(soldier.name() + ": " + type_name + " is not found");
}

}  // namespace brack::soldier
