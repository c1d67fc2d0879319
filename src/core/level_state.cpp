#include "core/level_state.h"

#include <nlohmann/json.hpp>

#include "platform/core/class_wide.h"

namespace brack {

bool level_state::is_golden_bullet = false;
bool level_state::is_tut_running = false;
bool level_state::is_freez = false;

// Registered under their writers' names: that is where the rest of the game
// (and the state dump) knows them.
static detail::ClassWideRegistrar<bool> brack_class_wide_golden_effect_controller_is_golden_bullet(
    "golden_effect_controller.is_golden_bullet", &level_state::is_golden_bullet);
static detail::ClassWideRegistrar<bool> brack_class_wide_tutorial_is_tut_running(
    "tutorial.is_tut_running", &level_state::is_tut_running);

}  // namespace brack
