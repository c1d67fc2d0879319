#include "enemies/soldier_common.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/foreign_behaviours.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace brack::soldier {

bool golden_bullet_active() {
  // Class-wide fields are all registered before the first frame; look the
  // entry up once.
  static const int index = [] {
    const auto& entries = ClassWide::instance().entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].name == "golden_effect_controller.is_golden_bullet") return static_cast<int>(i);
    return -1;
  }();
  if (index < 0) return false;
  const nlohmann::json v = ClassWide::instance().entries()[static_cast<std::size_t>(index)].dump();
  return v.is_boolean() && v.get<bool>();
}

void face(Transform& self, const Vec3& target) {
  Vec3 at = target;
  at.y = self.position().y;
  const Vec3 d = at - self.position();
  if (d.x * d.x + d.z * d.z < 1e-8f) return;
  self.look_at(at);
}

Behaviour* hand_over(GameObject& soldier, std::string_view type_name, int spawn_id) {
  Behaviour* b = foreign::find_behaviour(soldier, type_name);
  if (!b) {
    log().warning(soldier.name() + ": " + std::string(type_name) + " is not found");
    return nullptr;
  }
  // The id goes in first, so the attacker's first frame already knows its route.
  b->type().dispatch(*b, Name("my_spawn_id"), Value(spawn_id));
  b->set_enabled(true);
  return b;
}

}  // namespace brack::soldier
