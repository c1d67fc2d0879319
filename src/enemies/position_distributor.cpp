/*
 * Hands out wander markers by pairing each entry of wandering_pos with a lock at the same index,
 * true while the marker is lent.
 */
#include "enemies/position_distributor.h"

#include "enemies/enemy_movement1.h"

namespace brack {

void position_distributor::reflect(TypeBuilder<position_distributor>& t) {
  t.field("wandering_pos", &position_distributor::wandering_pos)
      .field("pos_free_lock_wand", &position_distributor::pos_free_lock_wand)
      .field("counter_wand", &position_distributor::counter_wand)
      .field("locks_built", &position_distributor::locks_built);
}
BRACK_REGISTER(position_distributor)

void position_distributor::start() {
  pool::build_locks(pos_free_lock_wand, locks_built, wandering_pos.size());
}

bool position_distributor::get_random_position(enemy_movement1& move_script, int recieve) {
  // A soldier placed before the pool may ask before the pool's first frame.
  pool::build_locks(pos_free_lock_wand, locks_built, wandering_pos.size());
  // The draw comes before recieve is freed, so the marker a soldier still holds locked cannot be
  // drawn: holding 0 of markers 0 to 2, with the others free, it gets 1 or 2 and then 0 unlocks.
  if (!pool::lend(wandering_pos, pos_free_lock_wand, recieve, counter_wand)) return false;
  move_script.set_next_firing_pos(wandering_pos[static_cast<std::size_t>(counter_wand)],
                                  counter_wand);
  return true;
}

}  // namespace brack
