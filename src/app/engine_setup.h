// Wiring of the engine services and the windowed run: which services a run
// gets, in which order, and the loop that drives a window.
#pragma once

#include <functional>
#include <string_view>

#include "app/options.h"

namespace brack {

class World;

// The scene a run opens when --scene does not name one.
inline constexpr std::string_view kStartUpScene = "start_up";
// The scene every level is played in; --level opens it.
inline constexpr std::string_view kLevelScene = "assult_scene";

// Adds the services every run has (physics, navigation, animation, audio,
// interface), in frame order.
void add_engine_services(World& world, const AppOptions& options);

// Opens the window and runs frames until --frames or a quit; calls
// `after_frame` after each. False when no window could be opened.
bool run_windowed_app(World& world, const AppOptions& options,
                      const std::function<void(long long frame)>& after_frame);

}  // namespace brack
