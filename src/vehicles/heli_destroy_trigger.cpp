/*
 * Ignores contacts on other layers, then messages its own object to explode and the sound object,
 * if found, to play.
 */
#include "vehicles/heli_destroy_trigger.h"

namespace brack {

BRACK_REGISTER(heli_destroy_trigger)

void heli_destroy_trigger::on_collision_enter(const Contact& contact) {
  if (contact.layer != kCrashLayer) return;
  send(game_object(), "explode_barrel_rocket");
  if (GameObject* cues = find_with_tag("interactive_sound")) send(*cues, "play_blast_shot", None{}, true);
}

}  // namespace brack
