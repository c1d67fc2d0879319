/*
 * Shows the upgrade card that GameManager::weapon_upgrade_no asks for whenever the screen is
 * enabled, and leaves through close_to, which both back messages share.
 */
#include "menus/weapons_upgrade.h"

#include "core/game_manager.h"
#include "menus/shop_wallet.h"
#include "platform/core/world.h"

namespace brack {

void weapons_upgrade::reflect(TypeBuilder<weapons_upgrade>& t) {
  using W = weapons_upgrade;
  t.field("current_weapon", &W::current_weapon)
      .field("guns", &W::guns)
      .field("weapons_selection_panel", &W::weapons_selection_panel)
      .field("main_menu_panel", &W::main_menu_panel)
      .message<&W::back_pressed>("back_pressed")
      .message<&W::back_to_main_menu>("back_to_main_menu");
}
BRACK_REGISTER(weapons_upgrade)

void weapons_upgrade::on_enable() {
  // weapon_selection::upgrade_weapon sets this number before it activates its upgrade panel; a
  // number with no card leaves every card hidden.
  const int shown = GameManager::weapon_upgrade_no;
  for (int i = 0; i < static_cast<int>(guns.size()); ++i)
    if (guns[static_cast<std::size_t>(i)]) guns[static_cast<std::size_t>(i)]->set_active(i == shown);
  current_weapon = shown;
}

void weapons_upgrade::close_to(const ObjectRef& panel) {
  for (const ObjectRef& card : guns)
    if (card) card->set_active(false);
  game_object().set_active(false);
  // The panel may be unset, in which case the screen only closes.
  if (panel) panel->set_active(true);
  shop_wallet::click(*this, "Click2");
}

void weapons_upgrade::back_pressed() { close_to(weapons_selection_panel); }

void weapons_upgrade::back_to_main_menu() { close_to(main_menu_panel); }

}  // namespace brack
