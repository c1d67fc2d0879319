/*
 * Stores the player's chosen language and redraws the scene in it. The stored number is read at
 * start; a choice in range goes to the store, then to the class-wide number and last to the
 * objects on show.
 */
#include "menus/language_choice.h"

#include "core/stored_keys.h"
#include "menus/language_changer.h"
#include "menus/right_to_left_row.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

void language_choice::reflect(TypeBuilder<language_choice>& t) {
  t.field("selected", &language_choice::selected).message<&language_choice::choose>("choose");
}
BRACK_REGISTER(language_choice)

void language_choice::start() {
  language_changer::read_stored_language(world().prefs());
  selected = language_changer::language_number;
}

void language_choice::choose(int language) {
  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "Click");
  if (language < kFirstLanguage || language > kLastLanguage) {
    log().warning("language_choice: there is no language " + std::to_string(language));
    return;
  }
  selected = language;
  world().prefs().set_int(keys::language_selected, language);
  // Set before the calls below, because each language_changer reads this number when it redraws.
  language_changer::language_number = language;
  language_changer::apply_everywhere(world());
  right_to_left_row::apply_everywhere(world());
}

}  // namespace brack
