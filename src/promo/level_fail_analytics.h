// Sends "Level_Fail" with the level number when the level-failed panel shows.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class level_fail_analytics : public Behaviour {
  BRACK_BEHAVIOUR(level_fail_analytics)
 public:
  void on_enable() override;
};

}  // namespace brack
