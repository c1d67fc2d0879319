/*
 * Aims once at the target's position in start(); a tagged object replaces a `look` set beforehand,
 * which otherwise serves.
 */
#include "vehicles/lookat.h"

#include "platform/core/world.h"

namespace brack {

void lookat::reflect(TypeBuilder<lookat>& t) { t.field("look", &lookat::look); }
BRACK_REGISTER(lookat)

void lookat::start() {
  if (GameObject* target = find_with_tag("look")) look = target->ref();
  if (look) transform().look_at(look->transform().position());
}

}  // namespace brack
