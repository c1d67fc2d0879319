#include "app/engine_setup.h"

#include <memory>

#include "app/desktop_keys.h"
#include "app/interruption.h"
#include "app/windowed_loop.h"
#include "core/player_options.h"
#include "core/stored_keys.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/sdl_input.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/services/device_screen.h"
#include "platform/ui/ui_system.h"

namespace brack {

namespace {

// The render preset: the command line's, else the one the player chose.
int effective_quality(const AppOptions& options, World& world) {
  return options.quality.value_or(option_value(world.prefs(), keys::quality_preset));
}

}  // namespace

void add_engine_services(World& world, const AppOptions& options, std::unique_ptr<EngineService> recorder) {
  // Input first: SDL events, then the interface, which takes touches that
  // land on widgets before behaviours read the touch list.
  // The 3D view renders before the interface, which draws over it.
  if (!world.headless() && options.replay.empty()) world.add_service(std::make_unique<SdlInputService>());
  if (recorder) world.add_service(std::move(recorder));
  world.add_service(std::make_unique<DesktopKeys>());
  if (!world.headless())
    world.add_service(std::make_unique<Renderer>())->set_quality(render_quality_preset(effective_quality(options, world)));
  world.add_service(std::make_unique<UiSystem>());
  world.add_service(std::make_unique<Physics>());
  AudioSystem::install(world);
  world.add_service(std::make_unique<Navigation>());
  world.add_service(std::make_unique<AnimationSystem>());
  // The screen wishes (never sleep, orientation, frame rate) the menus set.
  world.add_service(std::make_unique<DeviceScreen>());
}

bool run_windowed_app(World& world, const AppOptions& options,
                      const std::function<void(long long)>& after_frame, const std::vector<float>& frame_times) {
  WindowedRun run;
  run.size = options.size;
  run.fullscreen = options.fullscreen;
  if (options.frames) {
    if (*options.frames == 0) return true;  // nothing to show
    run.frames = *options.frames;
  }
  run.fixed_dt = options.fixed_dt.value_or(0.0f);
  run.frame_times = frame_times;
  if (!frame_times.empty() && run.frames <= 0) run.frames = static_cast<long long>(frame_times.size());
  run.screenshot = options.screenshot;
  const std::optional<int> flag_cap = options.fps_cap;
  run.frame_cap = [&world, flag_cap](int device_target) {
    return effective_frame_cap(flag_cap, stored_option(world.prefs(), keys::frame_cap), device_target);
  };
  run.on_open = [&world](Window& window) {
    // Gamepads: SDL reports the ones plugged in as they are found.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      log().warning(std::string("no gamepads: ") + SDL_GetError());
    if (auto* input = world.service<SdlInputService>())
      window.add_event_listener([input](const SDL_Event& e) { input->handle(e); });
    // Switching away from the game silences it, as a phone does, and pauses
    // a level being played.
    window.add_focus_listener([&world](bool focused) {
      if (auto* audio = world.service<AudioSystem>()) audio->set_paused(!focused);
      focus_changed(world, focused);
    });
  };
  run.before_close = [&world] {
    if (auto* ui = world.service<UiSystem>()) ui->release_gl();
  };
  run.on_frame = [&world, &after_frame, &options, applied = -1](int frame) mutable {
    if (after_frame) after_frame(frame);
    // A quality picked on the options panel shows from the next frame.
    if (auto* renderer = world.service<Renderer>()) {
      const int quality = effective_quality(options, world);
      if (quality != applied) renderer->set_quality(render_quality_preset(quality));
      applied = quality;
    }
    // With mouse look on, the right button turns the view and is no finger
    // (captured, no button is one: see DesktopKeys).
    if (auto* input = world.service<SdlInputService>())
      input->feed().right_button_finger = option_value(world.prefs(), keys::mouse_look) == 0;
  };
  return run_windowed(world, run) == 0;
}

}  // namespace brack
