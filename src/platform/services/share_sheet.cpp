#include "platform/services/share_sheet.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace brack {

void DesktopShareSheet::share(const SharedMessage& message) {
  shared_.push_back(message);
  log().info("share: \"" + message.title + "\" / \"" + message.subject + "\" / \"" + message.text + "\"");
  // The clipboard needs SDL's video side, which only a windowed run has.
  if (clipboard_ && SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(message.text.c_str()) != 0)
    log().warning(std::string("share: cannot set the clipboard: ") + SDL_GetError());
}

}  // namespace brack
