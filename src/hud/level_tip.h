// The first level's hint: it shows when play starts and goes for good with
// the first fight (the first alarm of the enemy) or the first panel that
// opens over play (pause, store, the end of the level).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class level_tip : public Behaviour {
  BRACK_BEHAVIOUR(level_tip)
 public:
  static void reflect(TypeBuilder<level_tip>& t);

  bool done = false;  // the tip has gone for this level

  void late_update() override;
};

}  // namespace brack
