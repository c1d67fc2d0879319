// The upgrade screen: one upgrade card per weapon, the one of the weapon the
// weapon screen asked for (GameManager.weapon_upgrade_no). Back returns to
// the weapon screen or to the main screen.
//
// Scene fields: `guns` (upgrade cards by weapon number),
// `weapons_selection_panel`, `main_menu_panel`.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class weapons_upgrade : public Behaviour {
  BRACK_BEHAVIOUR(weapons_upgrade)
 public:
  static void reflect(TypeBuilder<weapons_upgrade>& t);

  int current_weapon = 0;
  std::vector<ObjectRef> guns;
  ObjectRef weapons_selection_panel;
  ObjectRef main_menu_panel;

  void on_enable() override;
  void back_pressed();
  void back_to_main_menu();

 private:
  void close_to(const ObjectRef& panel);
};

}  // namespace brack
