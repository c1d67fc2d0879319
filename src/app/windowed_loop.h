// The desktop frame loop: opens the window, feeds its events, steps the world
// and shows each frame. Phones drive World::frame from their own callback.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace brack {

class World;
class Window;

struct WindowedRun {
  Vec2 size{1280.0f, 720.0f};
  bool fullscreen = false;
  long long frames = 0;       // 0: until the player quits
  float fixed_dt = 0.0f;      // seconds per frame; 0: real time
  std::vector<float> frame_times;  // when set, the seconds of each frame (a replay), then fixed_dt
  std::string screenshot;     // PNG of the last frame, when set
  bool vsync = true;
  int max_fps = 60;           // real-time runs never go faster; 0: no cap
  // Asked each frame for the cap in effect instead of max_fps, when set:
  // given the game's own target frame rate (0: none set).
  std::function<int(int device_target)> frame_cap;
  bool hidden = false;
  std::string title = "Brackmoor";
  // Called once the window is open (input feed and audio pause hook in here).
  std::function<void(Window&)> on_open;
  // Called after each frame with its index from 0 (state dumps).
  std::function<void(int frame)> on_frame;
  // Called while the GL context still lives, before the window closes: other
  // services that hold GL objects (the interface) free them here.
  std::function<void()> before_close;
};

// The cap a real-time loop keeps: --fps-cap when given, else the player's
// stored frame cap, else the game's own target frame rate, else 60. 0 is no cap.
int effective_frame_cap(std::optional<int> flag, std::optional<int> stored, int device_target);

// Runs until `frames` are done or the player quits. Returns 0, or 1 when the
// window cannot be opened, the renderer cannot start or the screenshot cannot
// be written. The world must be built with headless = false.
int run_windowed(World& world, const WindowedRun& run);

}  // namespace brack
