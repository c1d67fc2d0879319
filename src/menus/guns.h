// One weapon card of the weapon screen. Weapon 1 is owned on every install;
// every other weapon starts locked. The card shows its locked overlay (price
// and buy button) or its unlocked one (equip, upgrade and play) each time it
// is shown, so a weapon bought while the card is up switches the next time
// the screen shows it.
//
// Scene fields: `this_weapon_no`, `locked_obj`, `unlocked_obj`,
// `weapon_string` (the weapon number as text).
#pragma once

#include <string>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class guns : public Behaviour {
  BRACK_BEHAVIOUR(guns)
 public:
  static void reflect(TypeBuilder<guns>& t);

  int this_weapon_no = 1;
  ObjectRef locked_obj;
  ObjectRef unlocked_obj;
  std::string weapon_string;

  void awake() override;
  void on_enable() override;

  bool owned() const;
};

}  // namespace brack
