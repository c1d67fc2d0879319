/*
 * Attaches once at start; the self check keeps the carrier from becoming its own parent.
 */
#include "vehicles/go_into_heli.h"

namespace brack {

BRACK_REGISTER(go_into_heli)

void go_into_heli::start() {
  GameObject* carrier = find_with_tag("player_heli");
  if (carrier && carrier != &game_object()) game_object().set_parent(carrier, true);
}

}  // namespace brack
