#include "hud/head_shot_blip.h"

#include "platform/core/game_object.h"

namespace brack {

void head_shot_blip::reflect(TypeBuilder<head_shot_blip>& t) {
  t.field("seconds", &head_shot_blip::seconds).message<&head_shot_blip::hide>("hide");
}
BRACK_REGISTER(head_shot_blip)

void head_shot_blip::on_enable() {
  cancel_invoke("hide");
  invoke("hide", seconds);
}

// Delayed calls are skipped while the object is inactive, so a marker hidden
// early by someone else must not carry its old timer into the next showing.
void head_shot_blip::on_disable() { cancel_invoke("hide"); }

void head_shot_blip::hide() { game_object().set_active(false); }

}  // namespace brack
