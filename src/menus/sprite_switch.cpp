/*
 * Picks the picture of a toggle from the stored mute setting: awake finds the image, and start and
 * the two swap messages all go through follow, which reads the setting afresh.
 */
#include "menus/sprite_switch.h"

#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"

namespace brack {

void sprite_switch::reflect(TypeBuilder<sprite_switch>& t) {
  t.field("image_1", &sprite_switch::image_1)
      .field("image_2", &sprite_switch::image_2)
      .field("is_sound", &sprite_switch::is_sound)
      .field("image", &sprite_switch::image)
      .message<&sprite_switch::sprite_swap>("sprite_swap")
      .message<&sprite_switch::sprite_swap2>("sprite_swap2");
}
BRACK_REGISTER(sprite_switch)

void sprite_switch::awake() {
  // An Image on this object wins over the one set in the scene, which is kept only when there is
  // none here.
  if (auto* i = game_object().get_component<Image>()) image = Ref<Image>(i);
}

void sprite_switch::start() {
  if (is_sound) sprite_swap2();
  else sprite_swap();
}

void sprite_switch::sprite_swap() { follow(keys::Music); }
void sprite_switch::sprite_swap2() { follow(keys::Sound); }

void sprite_switch::follow(std::string_view key) {
  if (!image) return;
  image->picture = read_muted(world().prefs(), key) ? image_2 : image_1;
}

}  // namespace brack
