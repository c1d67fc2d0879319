// Boards its object onto the carrier on the first frame: it becomes a child
// of the object tagged "player_heli", keeping where it stands, and rides
// along from then on.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class go_into_heli : public Behaviour {
  BRACK_BEHAVIOUR(go_into_heli)
 public:
  static void reflect(TypeBuilder<go_into_heli>&) {}
  void start() override;
};

}  // namespace brack
