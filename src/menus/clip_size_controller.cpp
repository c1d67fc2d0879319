/*
 * Makes sure the weapon's clip-size level is stored, then redraws the markers, button and price
 * from it at each showing. A level changed while the panel is up appears at the next showing.
 */
#include "menus/clip_size_controller.h"

#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"

namespace brack {

void clip_size_controller::reflect(TypeBuilder<clip_size_controller>& t) {
  using C = clip_size_controller;
  t.field("weapon_number", &C::weapon_number)
      .field("initial_value", &C::initial_value)
      .field("final_value", &C::final_value)
      .field("upgrade_price_text", &C::upgrade_price_text)
      .field("upgrade_btn", &C::upgrade_btn)
      .field("blips", &C::blips)
      .field("upgrade_prices", &C::upgrade_prices)
      .field("weapon_name", &C::weapon_name);
}
BRACK_REGISTER(clip_size_controller)

void clip_size_controller::awake() {
  weapon_name = std::to_string(weapon_number);
  create_if_missing(world().prefs(), keys::weapon_upgrade(weapon_number, keys::clipsize), initial_value);
}

void clip_size_controller::on_enable() {
  const int level = world().prefs().get_int(keys::weapon_upgrade(weapon_number, keys::clipsize));
  // The marker at the level's own index is lit too: level 1 shows blips 0 and 1.
  for (int i = 0; i < static_cast<int>(blips.size()); ++i)
    if (const ObjectRef& blip = blips[static_cast<std::size_t>(i)]) blip->set_active(i <= level);
  const auto next = static_cast<std::size_t>(level + 1);
  // At level 1 with final_value 3 and four prices, the button shows with upgrade_prices[2]; at
  // level 3 it goes and the price is blank.
  const bool more = level < final_value && level >= 0 && next < upgrade_prices.size();
  if (upgrade_btn) upgrade_btn->set_active(more);
  if (upgrade_price_text) upgrade_price_text->text = more ? std::to_string(upgrade_prices[next]) : "";
}

}  // namespace brack
