#include "app/engine_setup.h"

#include <memory>

#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/sdl_input.h"
#include "platform/nav/navigation.h"
#include "platform/ui/ui_system.h"

namespace brack {

void add_engine_services(World& world, const AppOptions&) {
  // Input first: SDL events, then the interface, which takes touches that
  // land on widgets before behaviours read the touch list.
  if (!world.headless()) world.add_service(std::make_unique<SdlInputService>());
  world.add_service(std::make_unique<UiSystem>());
  AudioSystem::install(world);
  world.add_service(std::make_unique<Navigation>());
  world.add_service(std::make_unique<AnimationSystem>());
}

bool run_windowed_app(World&, const AppOptions&, const std::function<void(long long)>&) {
  log().error("this build has no window yet: run with --headless");
  return false;
}

}  // namespace brack
