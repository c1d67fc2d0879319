/*
 * Schedules a single delayed knock_over call in start(), which hands the push to the Ragdoll on
 * the same object; the call can also come earlier or later as a message.
 */
#include "app/demo/physics_demo_ragdoll_starter.h"

#include "platform/core/log.h"
#include "platform/physics/ragdoll.h"

namespace brack {

void physics_demo_ragdoll_starter::reflect(TypeBuilder<physics_demo_ragdoll_starter>& t) {
  t.field("delay", &physics_demo_ragdoll_starter::delay)
      .field("push", &physics_demo_ragdoll_starter::push)
      .field("hit_part", &physics_demo_ragdoll_starter::hit_part)
      .field("fallen", &physics_demo_ragdoll_starter::fallen)
      .message<&physics_demo_ragdoll_starter::knock_over>("knock_over");
}
BRACK_REGISTER(physics_demo_ragdoll_starter)

void physics_demo_ragdoll_starter::start() { invoke("knock_over", delay); }

void physics_demo_ragdoll_starter::knock_over() {
  // The delayed call and a message may both arrive, and the flag lets just one of them start the
  // ragdoll.
  if (fallen) return;
  Ragdoll* ragdoll = game_object().get_component<Ragdoll>();
  if (!ragdoll) {
    log().error("physics demo: \"" + game_object().path() + "\" has no Ragdoll");
    return;
  }
  // Set only after a Ragdoll was found, so a call that failed for lack of one can be repeated.
  fallen = true;
  ragdoll->start({hit_part}, push);
  log().info("ragdoll " + game_object().name() + " falls");
}

}  // namespace brack
