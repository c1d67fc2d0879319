#include "player/tutorial_state.h"

#include <nlohmann/json.hpp>

#include "platform/core/class_wide.h"

namespace brack {

bool tutorial_state::is_tut_running = false;

// Registered under the tutorial's name: that is where the rest of the game
// (and the state dump) knows it.
static detail::ClassWideRegistrar<bool> brack_class_wide_tutorial_is_tut_running(
    "tutorial.is_tut_running", &tutorial_state::is_tut_running);

}  // namespace brack
