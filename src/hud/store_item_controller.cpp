/*
 * Keeps copies of the stored consumable counts and moves copy and store together. start() finds
 * the interface and the player and loads the counts; the message handlers then lower a count
 * through spend(), which writes it back, and push all five counts to the interface. A freeze
 * raises both can_use and the shared is_freez, but make_active() clears just can_use, so whoever
 * ends the freeze has to clear the other one too.
 */
#include "hud/store_item_controller.h"

#include "core/level_state.h"
#include "core/stored_keys.h"
#include "hud/InGameGUI.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_wide.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

// The freeze flag lives with the shared level state in core, so the zombies
// that obey it need not know this controller; it is the controller's field.
static detail::ClassWideRegistrar<bool> brack_class_wide_store_item_controller_is_freez(
    "store_item_controller.is_freez", &level_state::is_freez);

void store_item_controller::reflect(TypeBuilder<store_item_controller>& t) {
  using S = store_item_controller;
  t.field("air_strike_count", &S::air_strike_count)
      .field("medic_pack_count", &S::medic_pack_count)
      .field("shield_count", &S::shield_count)
      .field("rocket_count", &S::rocket_count)
      .field("freez_count", &S::freez_count)
      .field("can_use", &S::can_use)
      .field("player", &S::player)
      .field("gui_script", &S::gui_script)
      .field("timer_for_freez", &S::timer_for_freez)
      .field("can_bombar", &S::can_bombar)
      .field("jet", &S::jet)
      .field("medic_sound", &S::medic_sound)
      .field("freez_sound", &S::freez_sound)
      .message<&S::calculate_variable_values>("calculate_variable_values")
      .message<&S::bombard_enemies>("bombard_enemies")
      .message<&S::use_medic_kit>("use_medic_kit")
      .message<&S::use_freez_kit>("use_freez_kit")
      .message<&S::consume_rocket>("consume_rocket")
      .message<&S::make_active>("make_active");
}
BRACK_REGISTER(store_item_controller)

void store_item_controller::start() {
  // An interface set in the scene is kept, while a player set there is replaced as soon as a
  // tagged one is found.
  if (!gui_script)
    if (GameObject* gui = find_with_tag("ingamegui"))
      if (auto* g = gui->get_component<InGameGUI>()) gui_script = Ref<InGameGUI>(g);
  calculate_variable_values();
  can_bombar = true;
  if (GameObject* p = find_with_tag("Player")) player = p->ref();
}

// The defaults call comes first so that the reads see whatever it writes. As a message this can
// also be sent later, to replace the copies after the store has changed elsewhere.
void store_item_controller::calculate_variable_values() {
  PrefStore& store = world().prefs();
  create_in_game_consumable_defaults(store);
  air_strike_count = store.get_int(keys::air_strike_count);
  medic_pack_count = store.get_int(keys::medic_pack_count);
  shield_count = store.get_int(keys::shield_count);
  rocket_count = store.get_int(keys::rocket_count);
  freez_count = store.get_int(keys::freez_count);
  refresh_gui();
}

// Works from the copy in memory and not from a fresh read: a copy of 3 stores 2, whatever the
// store held by then. `count` and `key` must therefore belong to the same item.
bool store_item_controller::spend(int& count, std::string_view key) {
  if (count <= 0) return false;
  --count;
  world().prefs().set_int(key, count);
  return true;
}

void store_item_controller::refresh_gui() {
  if (gui_script)
    gui_script->set_items_gui_values(air_strike_count, medic_pack_count, shield_count, rocket_count, freez_count);
}

// A missing sound or AudioSource means silence; the item is used all the same.
void store_item_controller::play(const SoundRef& sound) {
  if (!sound) return;
  if (auto* source = game_object().get_component<AudioSource>()) source->play_one_shot(sound);
}

void store_item_controller::bombard_enemies() {
  // The strike itself comes with what the gun throws; the count goes now.
  if (spend(air_strike_count, keys::air_strike_count)) refresh_gui();
}

// The count is tested before the message goes out, so an empty stock sends the player nothing.
void store_item_controller::use_medic_kit() {
  if (!player) return;
  if (medic_pack_count <= 0) return;
  send(*player, "use_medic_kit");
  spend(medic_pack_count, keys::medic_pack_count);
  play(medic_sound);
  refresh_gui();
}

void store_item_controller::consume_rocket() {
  if (!player) return;
  if (spend(rocket_count, keys::rocket_count)) refresh_gui();
}

void store_item_controller::use_freez_kit() {
  if (can_use) return;  // one freeze at a time
  can_use = true;
  // The order of the two tests matters: spend() runs only once a soldier is found, so a press with
  // nobody to freeze costs nothing.
  if (world().find_with_tag("enemy_soldier") && spend(freez_count, keys::freez_count)) {
    if (timer_for_freez) timer_for_freez->set_active(true);
    level_state::is_freez = true;
    play(freez_sound);
  } else {
    // Nothing to freeze: the button stays free for the next press.
    can_use = false;
  }
  refresh_gui();
}

}  // namespace brack
