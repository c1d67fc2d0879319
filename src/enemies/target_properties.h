// The kind of cover a firing-position marker offers.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class target_properties : public Behaviour {
  BRACK_BEHAVIOUR(target_properties)
 public:
  static void reflect(TypeBuilder<target_properties>& t);

  GameObject* get_pillar_new_destination() const { return pillar_new_destination.get(); }

  bool is_blocker = false;  // low cover: crouch behind it
  bool is_pillar = false;   // tall cover: wait behind it, side-step to fire
  ObjectRef pillar_new_destination;
};

}  // namespace brack
