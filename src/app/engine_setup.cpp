#include "app/engine_setup.h"

#include <memory>

#include "app/windowed_loop.h"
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

void add_engine_services(World& world, const AppOptions& options) {
  // Input first: SDL events, then the interface, which takes touches that
  // land on widgets before behaviours read the touch list.
  // The 3D view renders before the interface, which draws over it.
  if (!world.headless()) {
    world.add_service(std::make_unique<SdlInputService>());
    world.add_service(std::make_unique<Renderer>())->set_quality(render_quality_preset(options.quality));
  }
  world.add_service(std::make_unique<UiSystem>());
  world.add_service(std::make_unique<Physics>());
  AudioSystem::install(world);
  world.add_service(std::make_unique<Navigation>());
  world.add_service(std::make_unique<AnimationSystem>());
  // The screen wishes (never sleep, orientation, frame rate) the menus set.
  world.add_service(std::make_unique<DeviceScreen>());
}

bool run_windowed_app(World& world, const AppOptions& options,
                      const std::function<void(long long)>& after_frame) {
  WindowedRun run;
  run.size = options.size;
  run.fullscreen = options.fullscreen;
  if (options.frames) {
    if (*options.frames == 0) return true;  // nothing to show
    run.frames = *options.frames;
  }
  run.fixed_dt = options.fixed_dt.value_or(0.0f);
  run.screenshot = options.screenshot;
  run.on_open = [&world](Window& window) {
    if (auto* input = world.service<SdlInputService>())
      window.add_event_listener([input](const SDL_Event& e) { input->handle(e); });
    // Switching away from the game silences it, as a phone does.
    window.add_focus_listener([&world](bool focused) {
      if (auto* audio = world.service<AudioSystem>()) audio->set_paused(!focused);
    });
  };
  run.before_close = [&world] {
    if (auto* ui = world.service<UiSystem>()) ui->release_gl();
  };
  run.on_frame = [&after_frame](int frame) {
    if (after_frame) after_frame(frame);
  };
  return run_windowed(world, run) == 0;
}

}  // namespace brack
