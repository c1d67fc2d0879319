// The mobile-performance pass of a level: on its first frame every mesh of
// the scene stops casting and receiving shadows, and every mesh collider
// goes (the level's hit and walk shapes are boxes and capsules).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class env_component_toner : public Behaviour {
  BRACK_BEHAVIOUR(env_component_toner)
 public:
  static void reflect(TypeBuilder<env_component_toner>&) {}

  void start() override;
};

}  // namespace brack
