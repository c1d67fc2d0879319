// The equip button of a weapon card: the card of the weapon the player takes
// into the level shows its equipped marker and the play button; any other
// owned weapon shows the equip button, which makes it the one taken along.
//
// Scene fields: `this_weapon_no` (the card's weapon number, the same as the
// card's own), `equipped_marker`, `equip_btn`, `play_btn`,
// `weapon_selection_obj` (the weapon screen, told "set_game_data_values").
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class equip_weapon_buttons : public Behaviour {
  BRACK_BEHAVIOUR(equip_weapon_buttons)
 public:
  static void reflect(TypeBuilder<equip_weapon_buttons>& t);

  int this_weapon_no = 1;
  ObjectRef equipped_marker;
  ObjectRef equip_btn;
  ObjectRef play_btn;
  ObjectRef weapon_selection_obj;

  void on_enable() override;
  void start() override;
  void btn_equip();

 private:
  void refresh();
};

}  // namespace brack
