/*
 * Looks up class-wide values by their registered name and reads them as flags; an unknown name
 * counts as false.
 */
#include "vehicles/level_flags.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/class_wide.h"

namespace brack::vehicle_flags {

namespace {
// Class-wide flags are all registered before the first frame.
bool class_wide_flag(std::string_view name) {
  for (const auto& entry : ClassWide::instance().entries()) {
    if (entry.name != name) continue;
    const nlohmann::json v = entry.dump();
    // The type is checked first because get<bool>() throws on a value that is not a boolean.
    return v.is_boolean() && v.get<bool>();
  }
  return false;
}
}  // namespace

bool kill_cam_running() { return class_wide_flag("golden_effect_controller.is_golden_bullet"); }
bool tutorial_running() { return class_wide_flag("tutorial.is_tut_running"); }

}  // namespace brack::vehicle_flags
