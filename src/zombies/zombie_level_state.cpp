#include "zombies/zombie_level_state.h"

#include "enemies/soldier_common.h"
#include "platform/core/class_wide.h"

namespace brack::zombie_level {

namespace {
// The freeze flag's home until the power-ups own it; registered under the
// power-ups' name so the state dump shows it where a player expects it.
bool is_freez = false;
[[maybe_unused]] const bool registered = [] {
  ClassWide::instance().add({"store_item_controller.is_freez", [] { is_freez = false; },
                             [] { return nlohmann::json(is_freez); }});
  return true;
}();
}  // namespace

bool kill_cam_running() { return soldier::golden_bullet_active(); }

bool freeze_on() { return is_freez; }

void set_freeze(bool on) { is_freez = on; }

}  // namespace brack::zombie_level
