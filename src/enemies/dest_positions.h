// The firing-position registry on the "dest_pos" object: lends soldiers in
// firing mode free firing positions, and holds one attack route per spawn id.
#pragma once

#include <vector>

#include "enemies/class_of_trans.h"
#include "enemies/pool_locks.h"
#include "platform/core/type_registry.h"

namespace brack {

class enemy_movement1;

class dest_positions : public Behaviour {
  BRACK_BEHAVIOUR(dest_positions)
 public:
  static void reflect(TypeBuilder<dest_positions>& t);
  void start() override;

  // Lends a firing position to `movement_script` through its
  // set_next_firing_pos_for_firing, freeing `recieve`. False when none is
  // free: nothing changes.
  bool get_random_position_for_firing(enemy_movement1& movement_script, int recieve);

  // The first position of the attack route of `spawn_id`; null when the id
  // has no route or the route is empty.
  GameObject* attack_position(int spawn_id) const;

  std::vector<ObjectRef> dest_pos;
  std::vector<class_of_trans> array_class_of_trans;
  std::vector<bool> pos_free_lock_fired;
  int counter_fired = 0;
  bool locks_built = false;
};

}  // namespace brack
