// Sends "Level_Complete" with the level number when the level-complete panel shows.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class level_complete_analytics : public Behaviour {
  BRACK_BEHAVIOUR(level_complete_analytics)
 public:
  void on_enable() override;
};

}  // namespace brack
