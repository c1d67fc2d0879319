/*
 * Each enabling schedules disable by its message name, so the name registered in reflect must
 * match the one given to invoke.
 */
#include "vehicles/diable_after.h"

#include "platform/core/world.h"

namespace brack {

void diable_after::reflect(TypeBuilder<diable_after>& t) {
  t.field("disable_after", &diable_after::disable_after).message<&diable_after::disable>("disable");
}
BRACK_REGISTER(diable_after)

void diable_after::on_enable() { invoke("disable", disable_after); }

void diable_after::disable() { game_object().set_active(false); }

}  // namespace brack
