// Clears the kill-cam's freeze when a level starts, so a level left in the
// middle of a golden shot does not begin frozen.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class golden_bullet_setter : public Behaviour {
  BRACK_BEHAVIOUR(golden_bullet_setter)
 public:
  void start() override;
};

}  // namespace brack
