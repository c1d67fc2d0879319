/*
 * Lends firing positions from a pool with locks, and looks up where a spawn id's attack route
 * begins.
 */
#include "enemies/dest_positions.h"

#include "enemies/enemy_movement1.h"

namespace brack {

void dest_positions::reflect(TypeBuilder<dest_positions>& t) {
  t.field("dest_pos", &dest_positions::dest_pos)
      .field("array_class_of_trans", &dest_positions::array_class_of_trans)
      .field("pos_free_lock_fired", &dest_positions::pos_free_lock_fired)
      .field("counter_fired", &dest_positions::counter_fired)
      .field("locks_built", &dest_positions::locks_built);
}
BRACK_REGISTER(dest_positions)

void dest_positions::start() { pool::build_locks(pos_free_lock_fired, locks_built, dest_pos.size()); }

bool dest_positions::get_random_position_for_firing(enemy_movement1& movement_script,
                                                    int recieve) {
  // A request can arrive before start() has run on this object, so the locks are seen to here too.
  pool::build_locks(pos_free_lock_fired, locks_built, dest_pos.size());
  if (!pool::lend(dest_pos, pos_free_lock_fired, recieve, counter_fired)) return false;
  // lend() has left the index of the lent position in counter_fired; the soldier gets it too, so
  // that it can name the position it gives back.
  movement_script.set_next_firing_pos_for_firing(dest_pos[static_cast<std::size_t>(counter_fired)],
                                                 counter_fired);
  return true;
}

GameObject* dest_positions::attack_position(int spawn_id) const {
  // An id of -1, the default in enemy_attacker, gives null here.
  const class_of_trans* route = route_at(array_class_of_trans, spawn_id);
  if (!route || route->trasn.empty()) return nullptr;
  return route->trasn.front().get();
}

}  // namespace brack
