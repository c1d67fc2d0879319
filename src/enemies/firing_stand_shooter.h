// The shots of the patrol soldier (enemy_movement1). Its movement runs it
// between firing positions and plays the firing stand there but fires
// nothing itself; this fires one bullet each time the soldier's animator
// enters a state tagged "firing_stand_tag", with the same shot as the
// simple attackers (scatter around the camera, every fifth bullet exact).
// Frozen by the kill-cam and by the end of the level; a corpse never fires.
//
// Scene fields: `anim_controller` (found among the children when empty),
// `bullet_template`, `bullet_fire_pos`.
#pragma once

#include "enemies/enemy_attacker.h"

namespace brack {

class firing_stand_shooter : public enemy_attacker {
  BRACK_BEHAVIOUR(firing_stand_shooter)
 public:
  static void reflect(TypeBuilder<firing_stand_shooter>& t);
  firing_stand_shooter();

  bool in_firing_stand = false;  // the stand seen last frame

  void start() override;
  void update() override;

  static constexpr const char* kStandTag = "firing_stand_tag";
};

}  // namespace brack
