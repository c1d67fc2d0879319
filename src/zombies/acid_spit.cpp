/*
 * Spawns the acid effect and then sends the player the blow's origin and its amount. The two
 * halves are independent: a missing player does not stop the effect.
 */
#include "zombies/acid_spit.h"

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void spit_acid(Behaviour& zombie, std::string_view kind, const TemplateRef& particles, const ObjectRef& from,
               const ObjectRef& player, int damage) {
  World& world = zombie.world();
  const Vec3 here = zombie.transform().position();
  if (!particles) {
    log().warning(zombie.game_object().path() + ": " + std::string(kind) + " has no acid_particles");
  } else {
    const Vec3 at = from ? from->transform().position() : here;
    if (GameObject* acid = world.instantiate(particles, at, kNoRotation))
      world.send(*acid, "method_making_me", zombie.game_object().ref());
  }
  if (player) {
    // `here` is the zombie's own position even when the acid appeared at `from`.
    world.send(*player, "damage_from", here, true);
    world.send(*player, "make_damage", damage);
  }
}

}  // namespace brack
