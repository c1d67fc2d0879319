// The windowed game's platform: links go to SDL's own URL opener (the
// system browser or store application), after the allowed-scheme check of
// PlatformServices; nothing passes through a shell.
#pragma once

#include "platform/services/platform_services.h"

namespace brack {

class SdlPlatform : public PlatformServices {
 protected:
  bool launch(const std::string& url) override;
};

}  // namespace brack
