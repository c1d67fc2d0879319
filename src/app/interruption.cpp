#include "app/interruption.h"

#include "core/interface_mode.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

void focus_changed(World& world, bool focused) {
  if (focused) return;
  // Only a level in play: the start panel, a pause or an end panel already
  // stand still.
  if (interface_mode::Mode == interface_mode::playing) {
    if (GameObject* gui = world.find_with_tag("ingamegui")) {
      world.send(*gui, "pause_btn");
      log().info("interrupted: the level is paused");
    }
  }
  if (!world.prefs().flush()) log().warning("interrupted: the store could not write everything yet");
}

}  // namespace brack
