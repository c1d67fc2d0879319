/*
 * Copies the tagged object's rotation once; without one, nothing turns.
 */
#include "vehicles/heli_to_look.h"

namespace brack {

BRACK_REGISTER(heli_to_look)

void heli_to_look::start() {
  if (GameObject* look = find_with_tag("lookingpos")) transform().set_rotation(look->transform().rotation());
}

}  // namespace brack
