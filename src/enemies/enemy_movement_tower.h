// A soldier (or zombie) that acts at once: on its first frame, or on landing
// for a paratrooper, it runs to its place (pos_to_shoot) and starts
// enemy_attacking_tower there; a zombie with no place is handed to its
// zombie_attacking. A soldier with neither stays watching from its tower
// until the level's alarm, and fights from there after it.
#pragma once

#include "enemies/enemy_movement_route.h"

namespace brack {

class enemy_movement_tower final : public enemy_movement_route {
  BRACK_BEHAVIOUR(enemy_movement_tower)
 public:
  static void reflect(TypeBuilder<enemy_movement_tower>& t);
  void awake() override;

  ObjectRef pos_to_shoot;
  bool move = false;
  bool is_para = false;
  float step = 0.0f;
  // The first frame's own start_action has run; any later one is an alarm.
  bool first_frame_done = false;

  // A zombie on a tower fights with its own melee (found by its type name).
  static constexpr const char* kZombieMelee = "zombie_attacking";

  // A paratrooper on the ground: from now on it acts like any tower soldier,
  // starting at once. Alarms that reach it in the air are ignored.
  void landed();

 protected:
  void first_frame() override;
  void after_alarm_reaction(bool was_walking) override;
  void hand_over_after_reaction() override;
  void before_frame() override;
};

}  // namespace brack
