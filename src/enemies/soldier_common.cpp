#include "enemies/soldier_common.h"

#include "platform/core/log.h"

namespace brack::soldier {

void face(Transform& self, const Vec3& target) {
  Vec3 at = target;
  at.y = self.position().y;
  const Vec3 d = at - self.position();
  if (d.x * d.x + d.z * d.z < 1e-8f) return;
  self.look_at(at);
}

void report_missing(const GameObject& soldier, const std::string& type_name) {
  log().warning(soldier.name() + ": " + type_name + " is not found");
}

}  // namespace brack::soldier
