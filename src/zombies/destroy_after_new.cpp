/*
 * Gives its object a limited life and reports the end of it to the maker. method_making_me()
 * stores who that is, and on_destroy() lets it throw acid again.
 */
#include "zombies/destroy_after_new.h"

#include "platform/core/world.h"
#include "zombies/zombie_attacking.h"

namespace brack {

void destroy_after_new::reflect(TypeBuilder<destroy_after_new>& t) {
  t.field("time_to_destroy", &destroy_after_new::time_to_destroy)
      .field("made_obj", &destroy_after_new::made_obj)
      .message<&destroy_after_new::method_making_me>("method_making_me");
}
BRACK_REGISTER(destroy_after_new)

void destroy_after_new::start() { destroy(game_object(), time_to_destroy); }

void destroy_after_new::method_making_me(ObjectRef maker) { made_obj = maker; }

void destroy_after_new::on_destroy() {
  GameObject* maker = made_obj.get();
  // The maker may never have been set or may have gone first; then nobody is told.
  if (!maker || maker->destroyed()) return;
  if (auto* attacker = maker->get_component<zombie_attacking>()) attacker->can_throw_acid = true;
  // A path mover that dropped the acid flies on to its next waypoint.
  send(*maker, "next_pt", None{}, true);
}

}  // namespace brack
