// The more-games screen: each showing shows the next of its panels, cycling;
// the position is class-wide, so it carries across scene loads.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class more_games : public Behaviour {
  BRACK_BEHAVIOUR(more_games)
 public:
  static void reflect(TypeBuilder<more_games>& t);
  std::vector<ObjectRef> games_panels;
  static int counter;

  void on_enable() override;
};

}  // namespace brack
