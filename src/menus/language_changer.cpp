#include "menus/language_changer.h"

#include "core/stored_keys.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack {

int language_changer::language_number = language_changer::kDefaultLanguage;
BRACK_CLASS_WIDE(language_changer, language_number);

void language_changer::reflect(TypeBuilder<language_changer>& t) {
  t.field("texts", &language_changer::texts)
      .field("textures", &language_changer::textures)
      .field("text", &language_changer::text)
      .field("image", &language_changer::image)
      .message<&language_changer::change_runtime>("change_runtime");
}
BRACK_REGISTER(language_changer)

void language_changer::read_stored_language(PrefStore& prefs) {
  create_if_missing(prefs, keys::language_selected, kDefaultLanguage);
  language_number = prefs.get_int(keys::language_selected, kDefaultLanguage);
}

void language_changer::apply_everywhere(World& world) {
  for (language_changer* c : world.find_objects_of_type<language_changer>()) c->change_runtime();
}

void language_changer::awake() {
  read_stored_language(world().prefs());
  if (auto* t = game_object().get_component<Text>()) text = Ref<Text>(t);
  if (auto* i = game_object().get_component<Image>()) image = Ref<Image>(i);
}

// Shown again (or for the first time, a screen that started hidden): in the
// language of now, before it is drawn.
void language_changer::on_enable() { change_runtime(); }

void language_changer::start() { change_runtime(); }

void language_changer::change_runtime() {
  const int n = language_number;
  // A stored number this scene has no entry for falls back to English, so a
  // label never goes blank.
  auto pick = [n](std::size_t count) -> int {
    if (n >= 0 && static_cast<std::size_t>(n) < count) return n;
    return static_cast<std::size_t>(kDefaultLanguage) < count ? kDefaultLanguage : -1;
  };
  if (text) {
    const int i = pick(texts.size());
    if (i >= 0) {
      text->text = texts[i];
      text->direction = i == kArabic ? TextDirection::right_to_left : TextDirection::automatic;
    }
  }
  if (image) {
    const int i = pick(textures.size());
    if (i >= 0 && !textures[i].empty()) image->picture = textures[i];
  }
}

}  // namespace brack
