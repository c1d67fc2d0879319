/*
 * Switches a weapon card between its locked and unlocked looks from the stored ownership value.
 * awake prepares the stored key, and on_enable reads it afresh through owned() instead of keeping
 * a copy.
 */
#include "menus/guns.h"

#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

void guns::reflect(TypeBuilder<guns>& t) {
  t.field("this_weapon_no", &guns::this_weapon_no)
      .field("locked_obj", &guns::locked_obj)
      .field("unlocked_obj", &guns::unlocked_obj)
      .field("weapon_string", &guns::weapon_string);
}
BRACK_REGISTER(guns)

void guns::awake() {
  weapon_string = std::to_string(this_weapon_no);
  // Creates the key with 0 and forces weapon 1 to owned.
  read_weapons_unlocked(world().prefs(), this_weapon_no);
}

// Any nonzero value counts as owned.
bool guns::owned() const { return world().prefs().get_int(keys::weapons_unlocked(this_weapon_no)) != 0; }

void guns::on_enable() {
  const bool open = owned();
  // Either object may be unset; the other is still switched.
  if (locked_obj) locked_obj->set_active(!open);
  if (unlocked_obj) unlocked_obj->set_active(open);
}

}  // namespace brack
