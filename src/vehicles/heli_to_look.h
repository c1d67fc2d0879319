// Turns its object, on the first frame, the way the object tagged
// "lookingpos" faces.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class heli_to_look : public Behaviour {
  BRACK_BEHAVIOUR(heli_to_look)
 public:
  static void reflect(TypeBuilder<heli_to_look>&) {}
  void start() override;
};

}  // namespace brack
