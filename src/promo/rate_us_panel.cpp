/*
 * Handles the button presses of the rating and exit panels, each reached by the message name
 * registered in reflect. Opening the store goes through one shared handler that also hides the
 * panel; the in-game variant adds a stored flag to it.
 */
#include "promo/rate_us_panel.h"

#include "core/outside_links.h"
#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"

namespace brack {

void rate_us_panel::reflect(TypeBuilder<rate_us_panel>& t) {
  t.message<&rate_us_panel::rate_us_pressed>("rate_us_pressed")
      .message<&rate_us_panel::rate_us_ingame_pressed>("rate_us_ingame_pressed")
      .message<&rate_us_panel::close_ingame_pressed>("close_ingame_pressed")
      .message<&rate_us_panel::close_main_menu_pressed>("close_main_menu_pressed");
}
BRACK_REGISTER(rate_us_panel)

void rate_us_panel::rate_us_pressed() {
  // Before the menus have set the links there is nothing to open.
  if (!outside_links::rate_us_link.empty()) world().platform().open_url(outside_links::rate_us_link);
  // The panel closes even when there was no link to open.
  game_object().set_active(false);
}

void rate_us_panel::rate_us_ingame_pressed() {
  rate_us_pressed();
  // Stored in the preferences, so other code can tell that the in-level button was used.
  world().prefs().set_int(keys::rate_us_pressed, 1);
}

void rate_us_panel::close_ingame_pressed() { game_object().set_active(false); }

void rate_us_panel::close_main_menu_pressed() {
  world().platform().quit();
  world().request_quit();
}

}  // namespace brack
