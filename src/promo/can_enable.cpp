/*
 * Applies the release gate and then the country test, either of which deactivates the object.
 * Nothing here activates it again; that is left to whoever enables it.
 */
#include "promo/can_enable.h"

#include "core/outside_links.h"
#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "promo/read_date.h"

namespace brack {

void can_enable::reflect(TypeBuilder<can_enable>& t) {
  t.field("is_language_changer_button", &can_enable::is_language_changer_button)
      .field("can_show_without_date", &can_enable::can_show_without_date);
}
BRACK_REGISTER(can_enable)

void can_enable::start() { check(); }
void can_enable::on_enable() { check(); }

void can_enable::check() {
  // Any one of the three flags lets the control through, but it must still pass the country test.
  if (!can_show_without_date && !read_date::dev_release && !is_language_changer_button) {
    game_object().set_active(false);
    return;
  }
  const std::string country = world().prefs().get_string(keys::which_country);
  if (!start_up_flags::ignore_country && country == "Pakistan") game_object().set_active(false);
}

}  // namespace brack
