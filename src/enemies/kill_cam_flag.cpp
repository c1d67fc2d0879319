#include "enemies/kill_cam_flag.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/class_wide.h"

namespace brack {

namespace {
constexpr std::string_view kFlagName = "golden_effect_controller.is_golden_bullet";

const ClassWide::Entry* flag_entry() {
  // Class-wide fields register before main, but a test may add one later, so
  // keep looking until it is there.
  static const ClassWide::Entry* found = nullptr;
  static std::size_t seen = static_cast<std::size_t>(-1);
  const auto& entries = ClassWide::instance().entries();
  if (seen == entries.size()) return found;
  found = nullptr;
  seen = entries.size();
  for (const auto& e : entries)
    if (e.name == kFlagName) found = &e;
  return found;
}
}  // namespace

bool golden_bullet_active() {
  const ClassWide::Entry* e = flag_entry();
  if (!e) return false;
  const nlohmann::json v = e->dump();
  return v.is_boolean() && v.get<bool>();
}

}  // namespace brack
