#include "platform/services/device_screen.h"

#include <SDL.h>

namespace brack {

namespace {
// SDL's names for the orientations a phone build allows.
const char* sdl_orientations(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::portrait: return "Portrait";
    case ScreenOrientation::landscape_left: return "LandscapeLeft";
    case ScreenOrientation::landscape_right: return "LandscapeRight";
    case ScreenOrientation::any: break;
  }
  return "";
}
}  // namespace

const char* screen_orientation_name(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::portrait: return "portrait";
    case ScreenOrientation::landscape_left: return "landscape_left";
    case ScreenOrientation::landscape_right: return "landscape_right";
    case ScreenOrientation::any: break;
  }
  return "any";
}

void DeviceScreen::on_render(World&) {
  if (never_sleep_ != applied_never_sleep_) {
    if (never_sleep_) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
    applied_never_sleep_ = never_sleep_;
  }
  if (orientation_ != applied_orientation_) {
    // Read by SDL when a phone window is (re)created; on the desktop it is a no-op.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, sdl_orientations(orientation_));
    applied_orientation_ = orientation_;
  }
}

}  // namespace brack
