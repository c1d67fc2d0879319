// Turns its object, on the first frame, to face the object tagged "look".
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class lookat : public Behaviour {
  BRACK_BEHAVIOUR(lookat)
 public:
  static void reflect(TypeBuilder<lookat>& t);

  ObjectRef look;

  void start() override;
};

}  // namespace brack
