// Wiring of the engine services and the windowed run: which services a run
// gets, in which order, and the loop that drives a window.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "platform/core/service.h"

namespace brack {

class World;

// The scene a run opens when --scene does not name one.
inline constexpr std::string_view kStartUpScene = "start_up";
// The scene every level is played in; --level opens it.
inline constexpr std::string_view kLevelScene = "assult_scene";

// Adds the services every run has (physics, navigation, animation, audio,
// interface), in frame order. `recorder`, when given, goes in after the
// input feeds and before the interface takes touches. A replay gets no SDL
// input: its input is the recording's.
void add_engine_services(World& world, const AppOptions& options,
                         std::unique_ptr<EngineService> recorder = nullptr);

// Opens the window and runs frames until --frames or a quit; calls
// `after_frame` after each. False when no window could be opened.
// `frame_times`, when not empty, are the seconds of each frame (a replay).
bool run_windowed_app(World& world, const AppOptions& options,
                      const std::function<void(long long frame)>& after_frame,
                      const std::vector<float>& frame_times = {});

}  // namespace brack
