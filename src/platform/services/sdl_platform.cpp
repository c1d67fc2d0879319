/*
 * Opens links through SDL, turning a non-zero return into a logged error and a false for open_url.
 */
#include "platform/services/sdl_platform.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace brack {

bool SdlPlatform::launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    log().error("platform: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  log().info("platform: opening " + url);
  return true;
}

}  // namespace brack
