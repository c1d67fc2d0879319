// A box of the menus that a button closes (the exit question, a notice):
// close() clicks and hides the object it sits on.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class close_panel : public Behaviour {
  BRACK_BEHAVIOUR(close_panel)
 public:
  static void reflect(TypeBuilder<close_panel>& t);

  void close();
};

}  // namespace brack
