#include "core/interface_mode.h"

#include <nlohmann/json.hpp>

#include "platform/core/class_wide.h"

namespace brack {

int interface_mode::Mode = interface_mode::playing;

// Registered under the interface's name: that is where the rest of the game
// (and the state dump) knows it.
static detail::ClassWideRegistrar<int> brack_class_wide_InGameGUI_Mode("InGameGUI.Mode",
                                                                       &interface_mode::Mode);

}  // namespace brack
