// The record on each waypoint of a loop: how fast to fly towards it, and
// whether reaching it alerts the enemy, loses the level or ends a boost.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class speed_giver : public Behaviour {
  BRACK_BEHAVIOUR(speed_giver)
 public:
  static void reflect(TypeBuilder<speed_giver>& t);

  float speed = 0.1f;
  bool can_alert = false;
  bool can_fail_level = false;
  bool interjection_point = false;
};

}  // namespace brack
