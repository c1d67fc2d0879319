// A soldier posted on an island tower: it does not patrol, and the alarm
// sends it straight to enemy_attacking_tower.
#pragma once

#include "enemies/enemy_movement_route.h"

namespace brack {

class enemy_movement_tower_island final : public enemy_movement_route {
  BRACK_BEHAVIOUR(enemy_movement_tower_island)
 public:
  static void reflect(TypeBuilder<enemy_movement_tower_island>& t) { reflect_common(t); }

 protected:
  void first_frame() override {}
  void after_alarm_reaction(bool was_walking) override;
};

}  // namespace brack
