// An object that switches itself off `disable_after` seconds after it is
// shown (a hit marker, a short notice).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class diable_after : public Behaviour {
  BRACK_BEHAVIOUR(diable_after)
 public:
  static void reflect(TypeBuilder<diable_after>& t);

  float disable_after = 1.5f;

  void on_enable() override;
  void disable();
};

}  // namespace brack
