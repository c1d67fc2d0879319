/*
 * Steps stored options through their choices, opens and closes a panel, flags a replay to be kept
 * and shows a frame rate. The preference store holds the value in effect: a step writes it there,
 * the row redraws by reading it back, and then the layout and gun objects are told. The frame
 * counter reads its own option from the same store each frame.
 */
#include "menus/option_choice.h"

#include <algorithm>
#include <cstdio>

#include "core/player_options.h"
#include "core/replay_request.h"
#include "core/stored_keys.h"
#include "menus/language_changer.h"
#include "menus/shop_wallet.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "player/control_layout.h"
#include "player/gun_handdle.h"

namespace brack {

void option_choice::reflect(TypeBuilder<option_choice>& t) {
  t.field("key", &option_choice::key)
      .field("values", &option_choice::values)
      .field("names", &option_choice::names)
      .field("localized_names", &option_choice::localized_names)
      .field("value_text", &option_choice::value_text)
      .field("shown", &option_choice::shown)
      .message<&option_choice::next>("next");
}
BRACK_REGISTER(option_choice)

void option_choice::start() { show_stored(); }
void option_choice::on_enable() { show_stored(); }

void option_choice::show_stored() {
  shown = option_value(world().prefs(), key);
  if (!value_text) return;
  // With as many names as values, a value missing from the list gets i equal to values.size() and
  // is shown as its plain number.
  const auto at = std::find(values.begin(), values.end(), shown);
  const auto i = static_cast<std::size_t>(at - values.begin());
  value_text->text = i < names.size() ? names[i] : std::to_string(shown);
  // Undoes the right-to-left layout an earlier Arabic name may have left.
  value_text->direction = TextDirection::automatic;
  // The player's language when this scene names every value in it.
  const int language = world().prefs().get_int(keys::language_selected, language_changer::kDefaultLanguage);
  // The names lie in one block per language: with 3 values, language 2 and i = 1 this is 2 * 3 + 1
  // = 7. The clamp keeps a negative language from wrapping to a huge index; the check below still
  // rejects it.
  const std::size_t at_language = static_cast<std::size_t>(std::max(language, 0)) * values.size() + i;
  if (i < values.size() && language >= 0 && at_language < localized_names.size()) {
    value_text->text = localized_names[at_language];
    if (language == language_changer::kArabic) value_text->direction = TextDirection::right_to_left;
  }
}

void option_choice::next() {
  // An empty list must stop here, as values.front() below needs an entry.
  if (values.empty() || !option_range(key)) return;
  shop_wallet::click(*this);
  const int now = option_value(world().prefs(), key);
  auto at = std::find(values.begin(), values.end(), now);
  // A value that is no choice (one stored by an older build) steps to the first.
  const int chosen = at == values.end() || at + 1 == values.end() ? values.front() : *(at + 1);
  world().prefs().set_int(key, chosen);
  show_stored();
  notify_changed(world());
}

void option_choice::notify_changed(World& world) {
  for (control_layout* c : world.find_objects_of_type<control_layout>()) c->options_changed();
  for (GunHanddle* h : world.find_objects_of_type<GunHanddle>()) h->options_changed();
}

void options_panel::reflect(TypeBuilder<options_panel>& t) {
  t.field("panel", &options_panel::panel)
      .message<&options_panel::open>("open")
      .message<&options_panel::close>("close");
}
BRACK_REGISTER(options_panel)

void options_panel::open() {
  shop_wallet::click(*this);
  if (panel) panel->set_active(true);
}

void options_panel::close() {
  shop_wallet::click(*this);
  if (panel) panel->set_active(false);
}

void replay_keep::reflect(TypeBuilder<replay_keep>& t) {
  t.field("label", &replay_keep::label).field("presses", &replay_keep::presses).message<&replay_keep::keep>("keep");
}
BRACK_REGISTER(replay_keep)

void replay_keep::keep() {
  shop_wallet::click(*this);
  replay_request::keep = true;
  ++presses;
  if (label) label->text = "REPLAY SAVED";
}

void frame_counter::reflect(TypeBuilder<frame_counter>& t) {
  t.field("shown", &frame_counter::shown).field("fps", &frame_counter::fps);
}
BRACK_REGISTER(frame_counter)

void frame_counter::update() {
  shown = option_value(world().prefs(), keys::show_fps) != 0;
  // Unscaled time keeps the count running at time scale 0, and it runs while hidden too; 30 frames
  // over 0.5 s give 60.
  seconds_ += world().time().unscaled_delta_time;
  ++frames_;
  if (seconds_ >= 0.5f) {
    fps = static_cast<float>(frames_) / seconds_;
    seconds_ = 0.0f;
    frames_ = 0;
  }
  Text* t = game_object().get_component<Text>();
  if (!t) return;
  if (!shown) {
    t->text.clear();
    return;
  }
  char line[32];
  std::snprintf(line, sizeof line, "%.0f FPS", static_cast<double>(fps));
  t->text = line;
}

}  // namespace brack
