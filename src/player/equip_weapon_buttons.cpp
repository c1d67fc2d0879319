/*
 * Switches a weapon card between its equipped and equippable look by comparing its number with the
 * one game_data reports. The choice is not stored here: btn_equip asks weapon_selection_obj to
 * act, then reads game_data again.
 */
#include "player/equip_weapon_buttons.h"

#include "core/game_data.h"
#include "platform/core/world.h"

namespace brack {

void equip_weapon_buttons::reflect(TypeBuilder<equip_weapon_buttons>& t) {
  using E = equip_weapon_buttons;
  t.field("this_weapon_no", &E::this_weapon_no)
      .field("equipped_marker", &E::equipped_marker)
      .field("equip_btn", &E::equip_btn)
      .field("play_btn", &E::play_btn)
      .field("weapon_selection_obj", &E::weapon_selection_obj)
      .message<&E::btn_equip>("btn_equip");
}
BRACK_REGISTER(equip_weapon_buttons)

void equip_weapon_buttons::on_enable() { refresh(); }

void equip_weapon_buttons::start() { refresh(); }

void equip_weapon_buttons::refresh() {
  const bool equipped = this_weapon_no == game_data::Instance(world())->ist_weapon_no();
  if (equipped_marker) equipped_marker->set_active(equipped);
  if (equip_btn) equip_btn->set_active(!equipped);
  if (play_btn) play_btn->set_active(equipped);
}

void equip_weapon_buttons::btn_equip() {
  // The weapon screen lives with the menus, above the player's code.
  if (weapon_selection_obj) send(*weapon_selection_obj, "set_game_data_values");
  // Must follow the message, so that a choice its receiver writes during the send shows at once.
  // Only this card is redrawn; others wait for their own refresh.
  refresh();
  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "Click", None{}, true);
}

}  // namespace brack
