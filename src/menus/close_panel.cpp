/*
 * Sends the click to the tagged camera before hiding its own object; without such a camera the box
 * still closes.
 */
#include "menus/close_panel.h"

#include "platform/core/world.h"

namespace brack {

void close_panel::reflect(TypeBuilder<close_panel>& t) { t.message<&close_panel::close>("close"); }
BRACK_REGISTER(close_panel)

void close_panel::close() {
  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "Click");
  game_object().set_active(false);
}

}  // namespace brack
