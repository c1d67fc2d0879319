// Keeps the object it sits on alive for the whole run: the first copy is
// carried across scene loads, and any copy that arrives later with a
// (re)loaded scene removes itself at once.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class infinite_object : public Behaviour {
  BRACK_BEHAVIOUR(infinite_object)
 public:
  static void reflect(TypeBuilder<infinite_object>& t);

  static bool objCreated;

  void awake() override;
};

}  // namespace brack
