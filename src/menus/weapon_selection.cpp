/*
 * Pages through weapon cards, sells weapons and hands the chosen one to the level. current_weapon
 * is the card on screen, while the number in game_data and the stored key record the selection.
 * Paging changes only the first; equipping, buying or playing carries it over to game_data.
 * Enabling the screen goes the other way, from game_data to the card. Upgrade levels are read from
 * the store for one weapon at a time and copied when the screen opens, a weapon is equipped or
 * play is pressed.
 */
#include "menus/weapon_selection.h"

#include <algorithm>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "menus/links.h"
#include "menus/shop_wallet.h"
#include "menus/show_values.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"
#include "platform/ui/text.h"

namespace brack {

void weapon_selection::reflect(TypeBuilder<weapon_selection>& t) {
  using W = weapon_selection;
  t.field("total_weapons", &W::total_weapons)
      .field("current_weapon", &W::current_weapon)
      .field("guns", &W::guns)
      .field("guns_activated_blip", &W::guns_activated_blip)
      .field("not_enough_coinobj", &W::not_enough_coinobj)
      .field("level_selection_panel", &W::level_selection_panel)
      .field("loading_obj", &W::loading_obj)
      .field("upgrade_panel", &W::upgrade_panel)
      .message<&W::next_weapon_btn_click>("next_weapon_btn_click")
      .message<&W::prev_weapon_btn_click>("prev_weapon_btn_click")
      .message<&W::buy_weapon>("buy_weapon")
      .message<&W::next_pressed>("next_pressed")
      .message<&W::back_pressed>("back_pressed")
      .message<&W::upgrade_weapon>("upgrade_weapon")
      .message<&W::rate_us_pressed>("rate_us_pressed")
      .message<&W::set_game_data_values>("set_game_data_values");
}
BRACK_REGISTER(weapon_selection)

void weapon_selection::awake() { total_weapons = static_cast<int>(guns.size()) - 1; }

void weapon_selection::on_enable() {
  show_values::refresh_all(world());
  // Has to run before the copy below, which relies on the current_weapon set here.
  show_selected_weapon();
  copy_stats_to_game_data();
}

// --- cards ------------------------------------------------------------------------

void weapon_selection::show_card(int weapon_no, bool shown) {
  const auto i = static_cast<std::size_t>(weapon_no);
  if (weapon_no < 0) return;
  // Each list is checked on its own, so a shorter marker list or an empty entry is simply passed
  // over.
  if (i < guns.size() && guns[i]) guns[i]->set_active(shown);
  if (i < guns_activated_blip.size() && guns_activated_blip[i]) guns_activated_blip[i]->set_active(shown);
}

void weapon_selection::hide_all_cards() {
  // Runs to the end of the longer list, so a marker without a card is hidden as well.
  for (int i = 0; i < static_cast<int>(std::max(guns.size(), guns_activated_blip.size())); ++i) show_card(i, false);
}

void weapon_selection::show_selected_weapon() {
  game_data* data = game_data::Instance(world());
  // Valid numbers run from 1 to total_weapons: with four entries in guns that is 1 to 3, so a
  // stored 0 or 4 becomes 1.
  int w = data->ist_weapon_no();
  // A stored number with no card would leave the screen without a card
  // (and without the arrows on it): the first weapon stands in.
  if (w < 1 || w > total_weapons) {
    log().warning("weapon_selection: stored weapon " + std::to_string(w) + " has no card; showing weapon 1");
    w = 1;
    data->ist_weapon_no(w);
  }
  for (int i = 0; i < static_cast<int>(std::max(guns.size(), guns_activated_blip.size())); ++i)
    if (i != w) show_card(i, false);
  show_card(w, true);
  current_weapon = w;
  world().prefs().set_int(keys::current_weapon, w);
}

// A stat never bought is at the first level, the one its upgrade bar
// starts from (the bar writes the key only once it has been shown). Read as
// 0 it would take a new player into the level with a clip of no bullets.
void weapon_selection::copy_stats_to_game_data() {
  game_data* data = game_data::Instance(world());
  const PrefStore& store = world().prefs();
  data->ist_weapon_no(current_weapon);
  data->ist_clip_size = store.get_int(keys::weapon_upgrade(current_weapon, keys::clipsize), kFirstUpgradeLevel);
  data->ist_damage = store.get_int(keys::weapon_upgrade(current_weapon, keys::damage), kFirstUpgradeLevel);
  data->zoom = store.get_int(keys::weapon_upgrade(current_weapon, keys::stability), kFirstUpgradeLevel);
}

// --- paging -----------------------------------------------------------------------

void weapon_selection::next_weapon_btn_click(int wep_no) {
  show_card(current_weapon, false);
  // The button passes the number to go to, not a step. With total_weapons at 3, a request for 4
  // wraps to 1.
  current_weapon = wep_no > total_weapons ? 1 : wep_no;
  show_card(current_weapon, true);
  shop_wallet::click(*this);
}

void weapon_selection::prev_weapon_btn_click() {
  show_card(current_weapon, false);
  const int old = current_weapon;
  current_weapon -= 1;
  // Position 0 is not a weapon, so stepping back from 1 goes to the last card: with total_weapons
  // at 3, 1 becomes 3 and not 0.
  if (old == 1 || current_weapon < 0) current_weapon = total_weapons;
  show_card(current_weapon, true);
  shop_wallet::click(*this);
}

// --- buying and playing -----------------------------------------------------------

void weapon_selection::buy_weapon(ObjectRef coins_req) {
  PrefStore& store = world().prefs();
  const Text* label = coins_req ? coins_req->get_component<Text>() : nullptr;
  const std::optional<int> price = label ? shop_wallet::price_in(label->text) : std::nullopt;
  // A missing label or an unreadable price ends the purchase before pay is tried, so no coins are
  // taken.
  if (!price) {
    log().warning("weapon_selection: weapon " + std::to_string(current_weapon) + " has no price on its card");
  } else if (shop_wallet::pay(store, *price)) {
    store.set_int(keys::weapons_unlocked(current_weapon), 1);
    store.set_int(keys::current_weapon, current_weapon);
    // show_selected_weapon takes its number from game_data. Without this line it would return to
    // the weapon selected before and store that over the key just written.
    game_data::Instance(world())->ist_weapon_no(current_weapon);
    hide_all_cards();
    show_selected_weapon();
    show_values::refresh_all(world());
  } else if (not_enough_coinobj) {
    not_enough_coinobj->set_active(true);
  }
  shop_wallet::click(*this);
}

void weapon_selection::set_game_data_values() {
  world().prefs().set_int(keys::current_weapon, current_weapon);
  copy_stats_to_game_data();
}

void weapon_selection::next_pressed() {
  // Copied again because paging since the screen opened has changed current_weapon but not
  // game_data.
  copy_stats_to_game_data();
  game_object().set_active(false);
  if (loading_obj) {
    // Time returns to normal speed before the load starts, whatever scale was in force.
    world().set_time_scale(1.0f);
    loading_obj->set_active(true);
    send(*loading_obj, "start_loading", std::string(kLevelScene));
  } else {
    log().warning("weapon_selection: no loading object, so the level cannot load");
  }
  shop_wallet::click(*this);
}

void weapon_selection::back_pressed() {
  game_object().set_active(false);
  if (level_selection_panel) level_selection_panel->set_active(true);
  shop_wallet::click(*this);
}

void weapon_selection::upgrade_weapon(int num) {
  // The upgrade screen picks its card by this number, so it has to be set before the panel shows.
  GameManager::weapon_upgrade_no = num;
  if (upgrade_panel) upgrade_panel->set_active(true);
  game_object().set_active(false);
}

void weapon_selection::rate_us_pressed() {
  // Recorded on the press itself, so the key is set even when there is no link to open.
  world().prefs().set_int(keys::rate_us_pressed, 1);
  if (!links::rate_us_link.empty()) world().platform().open_url(links::rate_us_link);
  shop_wallet::click(*this);
}

}  // namespace brack
