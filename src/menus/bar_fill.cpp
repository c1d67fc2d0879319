/*
 * Builds the store key of one weapon stat, makes sure it has a value, and reads the level under it
 * at each showing. awake() has to come before on_enable(), which reads with the key built there.
 */
#include "menus/bar_fill.h"

#include "core/game_data.h"
#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"

namespace brack {

void bar_fill::reflect(TypeBuilder<bar_fill>& t) {
  t.field("inventory_name", &bar_fill::inventory_name)
      .field("weapon_number", &bar_fill::weapon_number)
      .field("initial_value", &bar_fill::initial_value)
      .field("final_value", &bar_fill::final_value)
      .field("bar_image", &bar_fill::bar_image)
      .field("weapon_name", &bar_fill::weapon_name);
}
BRACK_REGISTER(bar_fill)

void bar_fill::awake() {
  weapon_name = keys::weapon_upgrade(weapon_number, inventory_name);
  create_if_missing(world().prefs(), weapon_name, initial_value);
}

void bar_fill::on_enable() {
  const int level = world().prefs().get_int(weapon_name);
  // Level 2 fills half the bar and level 4 all of it.
  if (bar_image) bar_image->fill_amount = static_cast<float>(level) * kFillPerLevel;
  game_data::Instance(world())->ist_clip_size = level;
}

}  // namespace brack
