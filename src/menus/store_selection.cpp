/*
 * Runs the shop panel: showing its tabs, selling packs and holding a level still while it is open.
 * The stored counts are the source; get_count_of_items copies them into the total_ fields,
 * refreshes the displays and, in a level, passes them on to the power-up controller or the HUD.
 * The four buy messages share buy_pack, which builds the new count from those copies and then
 * reads everything back. The closing messages end in close, which deactivates the panel, and
 * on_disable sets time running again.
 */
#include "menus/store_selection.h"

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "hud/InGameGUI.h"
#include "menus/purchase_meta.h"
#include "menus/shop_wallet.h"
#include "menus/show_values.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

void store_selection::reflect(TypeBuilder<store_selection>& t) {
  using S = store_selection;
  t.field("is_game_play", &S::is_game_play)
      .field("total_coins", &S::total_coins)
      .field("total_medi_pack", &S::total_medi_pack)
      .field("total_air_strike_pack", &S::total_air_strike_pack)
      .field("total_rocket_pack", &S::total_rocket_pack)
      .field("total_freez_pack", &S::total_freez_pack)
      .field("prev_panel", &S::prev_panel)
      .field("prev_panel_1", &S::prev_panel_1)
      .field("store_item_active", &S::store_item_active)
      .field("panel_to_activate", &S::panel_to_activate)
      .field("not_enough_coinobj", &S::not_enough_coinobj)
      .message<&S::buy_medic_pack>("buy_medic_pack")
      .message<&S::buy_air_strike_pack>("buy_air_strike_pack")
      .message<&S::buy_rocket_pack>("buy_rocket_pack")
      .message<&S::buy_freez_pack>("buy_freez_pack")
      .message<&S::play_btn_pressed>("play_btn_pressed")
      .message<&S::back_pressed>("back_pressed")
      .message<&S::back_simple>("back_simple")
      .message<&S::header_off>("header_off")
      .message<&S::set_prev_panel>("set_prev_panel")
      .message<&S::set_prev_1_panel>("set_prev_1_panel")
      .message<&S::prev_panel_store>("prev_panel_store")
      .message<&S::prev_panel_1_store>("prev_panel_1_store")
      .message<&S::button_item_clicked>("button_item_clicked")
      .message<&S::open_store_panel_no>("open_store_panel_no")
      .message<&S::get_count_of_items>("get_count_of_items");
}
BRACK_REGISTER(store_selection)

// --- opening and closing ----------------------------------------------------------

void store_selection::start() {
  show_tab(panel_to_activate);
  // A level is recognised by an object tagged Player. This code sets the flag only here, so start
  // stops time itself instead of counting on an earlier on_enable having seen the flag.
  is_game_play = find_with_tag("Player") != nullptr;
  get_count_of_items();
  if (is_game_play) world().set_time_scale(0.0f);
}

void store_selection::on_enable() {
  if (is_game_play) world().set_time_scale(0.0f);
  get_count_of_items();
}

// Every way of closing comes through here, in the menu and in a level.
void store_selection::on_disable() { world().set_time_scale(1.0f); }

// Inside a level the panels the store was opened from come back. Once the
// level has ended only the end panel that opened it returns (never the HUD),
// so the player is not left on an empty screen.
void store_selection::close() {
  // In the main menu prev_panel and prev_panel_1 are left alone. A level without a GameManager
  // counts as still running, so both panels return.
  if (is_game_play) {
    const GameManager* manager = world().find_object_of_type<GameManager>();
    const bool ended = manager && manager->is_game_ended();
    if (prev_panel) prev_panel->set_active(true);
    if (prev_panel_1 && !ended) prev_panel_1->set_active(true);
  }
  game_object().set_active(false);
}

void store_selection::play_btn_pressed() {
  shop_wallet::click(*this);
  close();
}

void store_selection::back_pressed() {
  shop_wallet::click(*this);
  close();
}

void store_selection::back_simple() {
  shop_wallet::click(*this);
  close();
}

void store_selection::header_off() { close(); }

void store_selection::set_prev_panel(ObjectRef panel) { prev_panel = panel; }

void store_selection::set_prev_1_panel(ObjectRef panel) { prev_panel_1 = panel; }

void store_selection::prev_panel_store(ObjectRef panel) {
  // The new panel must be in place before close, which shows it again when in a level.
  prev_panel = panel;
  close();
}

void store_selection::prev_panel_1_store(ObjectRef panel) {
  prev_panel_1 = panel;
  close();
}

// --- tabs -------------------------------------------------------------------------

void store_selection::show_tab(int no) {
  // A number outside the list, such as 4 with four tabs, hides every tab.
  for (int i = 0; i < static_cast<int>(store_item_active.size()); ++i)
    if (const ObjectRef& tab = store_item_active[static_cast<std::size_t>(i)]) tab->set_active(i == no);
}

void store_selection::button_item_clicked(int no) { show_tab(no); }

void store_selection::open_store_panel_no(int temp) {
  // Kept as well as shown, so that if start has yet to run it opens this same tab instead of the
  // earlier one.
  panel_to_activate = temp;
  show_tab(temp);
}

// --- counts and purchases ---------------------------------------------------------

void store_selection::get_count_of_items() {
  const PrefStore& store = world().prefs();
  total_coins = store.get_int(keys::total_coins);
  total_medi_pack = store.get_int(keys::medic_pack_count);
  total_air_strike_pack = store.get_int(keys::air_strike_count);
  total_rocket_pack = store.get_int(keys::rocket_count);
  total_freez_pack = store.get_int(keys::freez_count);
  show_values::refresh_all(world());
  if (is_game_play) push_counts_to_level();
}

// The level's power-up controller re-reads the counts and refreshes the HUD.
// A level without one still gets the new counts on its HUD.
void store_selection::push_counts_to_level() {
  // When the controller takes the message, the HUD is left to it; a missing controller or a false
  // from send falls through to the direct update below.
  if (GameObject* controller = find_with_tag("store_item_controller"))
    if (send(*controller, "calculate_variable_values", None{}, true)) return;
  if (auto* gui = world().find_object_of_type<InGameGUI>()) {
    const PrefStore& store = world().prefs();
    // Shields are not sold here and have no cached total, so their count comes straight from the
    // store.
    gui->set_items_gui_values(total_air_strike_pack, total_medi_pack, store.get_int(keys::shield_count),
                              total_rocket_pack, total_freez_pack);
  }
}

// Sells one pack. The price is paid first, and only then is count_key set to the cached count plus
// the pack's size, so 2 kits and a pack of 5 store 7. The cached count must match the stored one,
// because the write replaces it; get_count_of_items then renews the copies for the next purchase.
// A button without purchase_meta costs nothing.
void store_selection::buy_pack(const ObjectRef& obj_clicked, std::string_view count_key, int cached) {
  const purchase_meta* pack = obj_clicked ? obj_clicked->get_component<purchase_meta>() : nullptr;
  if (!pack) {
    log().warning("store_selection: the pack button carries no purchase_meta");
  } else if (shop_wallet::pay(world().prefs(), pack->price)) {
    world().prefs().set_int(count_key, cached + pack->number_of_items);
    get_count_of_items();
  } else if (not_enough_coinobj) {
    not_enough_coinobj->set_active(true);
  }
  shop_wallet::click(*this);
}

void store_selection::buy_medic_pack(ObjectRef obj_clicked) {
  buy_pack(obj_clicked, keys::medic_pack_count, total_medi_pack);
}

void store_selection::buy_air_strike_pack(ObjectRef obj_clicked) {
  buy_pack(obj_clicked, keys::air_strike_count, total_air_strike_pack);
}

void store_selection::buy_rocket_pack(ObjectRef obj_clicked) {
  buy_pack(obj_clicked, keys::rocket_count, total_rocket_pack);
}

void store_selection::buy_freez_pack(ObjectRef obj_clicked) {
  buy_pack(obj_clicked, keys::freez_count, total_freez_pack);
}

}  // namespace brack
