// The hovering carrier: it stands where it is, level, on its first frame.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class heli_static_movement : public Behaviour {
  BRACK_BEHAVIOUR(heli_static_movement)
 public:
  static void reflect(TypeBuilder<heli_static_movement>&) {}
  void start() override;
};

}  // namespace brack
