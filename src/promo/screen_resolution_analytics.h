// Sends "ScreenResolution " (the trailing blank is part of the name) with the
// screen's "Width*Height" on its first frame.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class screen_resolution_analytics : public Behaviour {
  BRACK_BEHAVIOUR(screen_resolution_analytics)
 public:
  void start() override;
};

}  // namespace brack
