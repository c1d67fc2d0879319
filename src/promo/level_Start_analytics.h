// Sends "Level_Start" with the level number on its first frame (the level scene).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class level_Start_analytics : public Behaviour {
  BRACK_BEHAVIOUR(level_Start_analytics)
 public:
  void start() override;
};

}  // namespace brack
