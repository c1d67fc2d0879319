/*
 * Shows the stored level of one weapon stat and sells the next one. awake builds the key and
 * creates its value, and show_level turns that value into the bar, the price label, the button
 * state and next_invent_no. upgrade_pressed then works from the label and next_invent_no, so
 * show_level must run before a press and again after each purchase.
 */
#include "menus/inventory.h"

#include "core/stored_keys.h"
#include "menus/shop_wallet.h"
#include "menus/show_values.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack {

void inventory::reflect(TypeBuilder<inventory>& t) {
  using I = inventory;
  t.field("inventory_name", &I::inventory_name)
      .field("weapon_number", &I::weapon_number)
      .field("initial_value", &I::initial_value)
      .field("final_value", &I::final_value)
      .field("upgrade_price_text", &I::upgrade_price_text)
      .field("upgrade_btn", &I::upgrade_btn)
      .field("not_enough_coinobj", &I::not_enough_coinobj)
      .field("bar_image", &I::bar_image)
      .field("upgrade_prices", &I::upgrade_prices)
      .field("weapon_name", &I::weapon_name)
      .field("next_invent_no", &I::next_invent_no)
      .message<&I::upgrade_pressed>("upgrade_pressed");
}
BRACK_REGISTER(inventory)

void inventory::awake() {
  // The key combines weapon number and stat name, so both must be set before awake.
  weapon_name = keys::weapon_upgrade(weapon_number, inventory_name);
  create_if_missing(world().prefs(), weapon_name, initial_value);
}

void inventory::on_enable() { show_level(); }

void inventory::show_level() {
  const int level = world().prefs().get_int(weapon_name);
  // Level 3 fills 3 x 0.2 = 0.6 of the bar.
  if (bar_image) bar_image->fill_amount = static_cast<float>(level) * kFillPerLevel;
  const auto next = static_cast<std::size_t>(level + 1);
  // At level 1 the price is entry 2, so the list needs at least three entries. A negative stored
  // level never reaches the list.
  if (level < final_value && level >= 0 && next < upgrade_prices.size()) {
    if (upgrade_price_text) upgrade_price_text->text = std::to_string(upgrade_prices[next]);
    if (upgrade_btn) upgrade_btn->set_active(true);
    next_invent_no = level + 1;
    return;
  }
  if (level < final_value)
    log().warning("inventory: " + weapon_name + " has no price for level " + std::to_string(level + 1));
  // The last level and a missing price end the same way: no button, and a label without a price.
  if (upgrade_btn) upgrade_btn->set_active(false);
  if (upgrade_price_text) upgrade_price_text->text = kUpgraded;
  next_invent_no = level;
}

void inventory::upgrade_pressed() {
  PrefStore& store = world().prefs();
  // The amount charged is parsed from the label that show_level wrote; without a label nothing can
  // be bought.
  const std::optional<int> price =
      upgrade_price_text ? shop_wallet::price_in(upgrade_price_text->text) : std::nullopt;
  // "UPGRADED" carries no price: nothing left to buy.
  if (!price || next_invent_no <= store.get_int(weapon_name)) return;
  // The level is stored only once the payment has succeeded.
  if (shop_wallet::pay(store, *price)) {
    store.set_int(weapon_name, next_invent_no);
    show_level();
    show_values::refresh_all(world());
  } else if (not_enough_coinobj) {
    not_enough_coinobj->set_active(true);
  }
}

}  // namespace brack
