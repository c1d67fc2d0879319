// The wander pool on the "dest_wand" object: lends patrolling soldiers free
// wander positions so that no two of them walk to the same marker.
#pragma once

#include <vector>

#include "enemies/pool_locks.h"
#include "platform/core/type_registry.h"

namespace brack {

class enemy_movement1;

class position_distributor : public Behaviour {
  BRACK_BEHAVIOUR(position_distributor)
 public:
  static void reflect(TypeBuilder<position_distributor>& t);
  void start() override;

  // Lends a wander position to `move_script` through its
  // set_next_firing_pos, freeing `recieve` (-1: holds none). False when no
  // position is free: nothing changes and the soldier keeps its own.
  bool get_random_position(enemy_movement1& move_script, int recieve);

  std::vector<ObjectRef> wandering_pos;
  std::vector<bool> pos_free_lock_wand;
  int counter_wand = 0;
  bool locks_built = false;
};

}  // namespace brack
