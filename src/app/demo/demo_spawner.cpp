/*
 * Keeps a repeating call to spawn_crate running from start() until the number of crates made
 * reaches the cap or a stop_spawning message arrives. Each crate is sent its running number, and
 * crate_landed takes such a number back and tallies it. The repeat is known by its name, so the
 * string must be the same where it is started, tested and cancelled.
 */
#include "app/demo/demo_spawner.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

void demo_spawner::reflect(TypeBuilder<demo_spawner>& t) {
  t.field("crate", &demo_spawner::crate)
      .field("interval", &demo_spawner::interval)
      .field("spread", &demo_spawner::spread)
      .field("max_crates", &demo_spawner::max_crates)
      .field("spawned", &demo_spawner::spawned)
      .field("landed", &demo_spawner::landed)
      .message<&demo_spawner::spawn_crate>("spawn_crate")
      .message<&demo_spawner::crate_landed>("crate_landed")
      .message<&demo_spawner::stop_spawning>("stop_spawning");
}
BRACK_REGISTER(demo_spawner)

void demo_spawner::start() { invoke_repeating("spawn_crate", interval, interval); }

void demo_spawner::spawn_crate() {
  // Tested before spawning, so the repeat ends one interval after the last crate: with max_crates
  // at 5 and no failures, the sixth call stops it.
  if (spawned >= max_crates) {
    stop_spawning();
    return;
  }
  const Vec3 at = transform().position() +
                  Vec3(random().range(-spread, spread), 0.0f, random().range(-spread, spread));
  GameObject* made = world().instantiate(crate, at, Quat(1.0f, 0.0f, 0.0f, 0.0f), &game_object());
  // A failed instantiate leaves the count alone, so no number is skipped and the next repeat tries
  // again.
  if (!made) return;
  ++spawned;
  made->set_name("Crate" + std::to_string(spawned));
  send(*made, "set_number", spawned);
  log().info("demo: crate " + std::to_string(spawned) + " dropped");
}

void demo_spawner::crate_landed(int crate_number) {
  ++landed;
  log().info("demo: crate " + std::to_string(crate_number) + " landed (" + std::to_string(landed) + " so far)");
}

void demo_spawner::stop_spawning() {
  // The cap and the message both lead here; this test keeps a second call from logging another
  // stop.
  if (!is_invoking("spawn_crate")) return;
  cancel_invoke("spawn_crate");
  log().info("demo: spawner stopped after " + std::to_string(spawned) + " crates");
}

}  // namespace brack
