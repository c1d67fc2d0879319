// Building blocks of the harness's scripts (--script): touches, clicks,
// messages, stored values and labelled dumps at given frames, and where the
// level's widgets sit on the screen, read from the game's own dump.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "support/dump_view.h"
#include "support/run_game.h"

namespace brack::test::script {

using nlohmann::json;

// A finger at (x, y) in screen pixels, origin bottom-left.
json touch(int frame, int finger, const char* phase, double x, double y);
json click(int frame, const std::string& path);
json dump(int frame, const std::string& label);
json pref_int(int frame, const std::string& key, int value);
// A named message to the objects tagged `tag` (all of them when `all`).
json send_tagged(int frame, const std::string& tag, const std::string& message, const json& arg = json(),
                 bool all = false);
// A script of `actions`.
json of(const json& actions);

// The level's start button, pressed once the level has loaded.
inline constexpr const char* kStartButton = "Canvas/StartPanel/StartButton";
inline constexpr const char* kFireButton = "Canvas/Hud/FireButton";

// Where a finger lands on the fire button of level 1's HUD on the default
// headless screen, as a short run's dump shows it. Asked of the binary once
// per test process.
struct Point {
  int x = 0;
  int y = 0;
};
Point fire_button_centre();

}  // namespace brack::test::script
