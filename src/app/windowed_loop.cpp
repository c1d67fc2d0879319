#include "app/windowed_loop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/services/device_screen.h"
#include "platform/services/platform_services.h"

namespace brack {

namespace {
// A long stall (a debugger, a dragged window) must not become one huge step.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr int kIdleWaitMs = 100;

double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

int effective_frame_cap(std::optional<int> flag, std::optional<int> stored, int device_target) {
  if (flag) return *flag;
  if (stored) return *stored;
  return device_target > 0 ? device_target : 60;
}

int run_windowed(World& world, const WindowedRun& run) {
  if (world.headless()) {
    log().error("run_windowed: the world was built headless, so nothing would be drawn");
    return 1;
  }
  Window window;
  WindowOptions options;
  options.title = run.title;
  options.size = run.size;
  options.fullscreen = run.fullscreen;
  options.vsync = run.vsync;
  options.hidden = run.hidden;
  std::string error;
  if (!window.open(options, error)) {
    log().error(error);
    return 1;
  }
  Renderer* renderer = world.service<Renderer>();
  if (!renderer) renderer = world.add_service(std::make_unique<Renderer>());
  if (!renderer->init(error)) {
    log().error("renderer: " + error);
    return 1;
  }
  world.set_screen_size(window.drawable_size());
  if (run.on_open) run.on_open(window);

  // An exact run (fixed step) never idles: a scripted run or a screenshot must
  // not hang on whether the window has the focus.
  const bool real_time = run.fixed_dt <= 0.0f && run.frame_times.empty();
  int status = 0;
  double last = seconds_now();
  for (long long frame = 0; run.frames <= 0 || frame < run.frames;) {
    if (!window.pump_events()) world.request_quit();
    if (world.quit_requested() || world.platform().quit_requested()) break;
    if (real_time && !window.has_focus()) {
      // Switched away: sleep on the event queue and do not let the clock jump.
      window.wait_events(kIdleWaitMs);
      if (window.quit_requested()) world.request_quit();
      last = seconds_now();
      continue;
    }
    const Vec2 drawable = window.drawable_size();
    if (drawable != world.screen_size() && drawable.x > 0.0f && drawable.y > 0.0f)
      world.set_screen_size(drawable);

    const double now = seconds_now();
    float dt = real_time ? std::min(static_cast<float>(now - last), kMaxFrameSeconds) : run.fixed_dt;
    if (frame < static_cast<long long>(run.frame_times.size())) dt = run.frame_times[static_cast<std::size_t>(frame)];
    last = now;
    world.frame(dt);
    if (run.on_frame) run.on_frame(static_cast<int>(frame));
    ++frame;

    const bool last_frame = (run.frames > 0 && frame >= run.frames) || world.quit_requested() ||
                            world.platform().quit_requested();
    if (last_frame && !run.screenshot.empty()) {
      if (window.save_screenshot(run.screenshot, error)) {
        log().info("screenshot written to " + run.screenshot);
      } else {
        log().error("screenshot: " + error);
        status = 1;
      }
    }
    window.present();

    // The game's own target frame rate, when it set one, caps the loop.
    int max_fps = run.max_fps;
    const auto* screen = world.service<DeviceScreen>();
    const int device_target = screen ? screen->target_frame_rate() : 0;
    if (run.frame_cap) max_fps = run.frame_cap(device_target);
    else if (device_target > 0) max_fps = device_target;
    if (real_time && max_fps > 0) {
      const double budget = 1.0 / max_fps;
      const double spent = seconds_now() - now;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  // The context goes with the window; GL objects go first.
  if (run.before_close) run.before_close();
  renderer->shutdown();
  return status;
}

}  // namespace brack
