#include "enemies/attack_fixture.h"

#include <nlohmann/json.hpp>

#include "platform/core/class_wide.h"

namespace brack::test {

#ifdef BRACK_TEST_HAS_KILL_CAM
void set_golden_bullet(bool on) {
  golden_effect_controller::is_golden_bullet = on;
}
#else
// Without the kill-cam in the build, a stand-in flag under its class-wide
// name, registered before any soldier looks for it.
namespace {
bool stand_in_golden_flag = false;
[[maybe_unused]] const bool stand_in_registered = [] {
  ClassWide::instance().add({"golden_effect_controller.is_golden_bullet",
                             [] { stand_in_golden_flag = false; },
                             [] { return nlohmann::json(stand_in_golden_flag); }});
  return true;
}();
}  // namespace
void set_golden_bullet(bool on) {
  stand_in_golden_flag = on;
}
#endif

}  // namespace brack::test
