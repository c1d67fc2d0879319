/*
 * Keeps at most one tab of a card showing, with start choosing the first through active.
 */
#include "menus/weapon_upgrade.h"

namespace brack {

void weapon_upgrade::reflect(TypeBuilder<weapon_upgrade>& t) {
  t.field("items", &weapon_upgrade::items)
      .field("first_tab", &weapon_upgrade::first_tab)
      .message<&weapon_upgrade::active>("active");
}
BRACK_REGISTER(weapon_upgrade)

void weapon_upgrade::start() {
  for (const ObjectRef& tab : items)
    if (tab) tab->set_active(false);
  if (first_tab >= 0) active(first_tab);
}

// A number that matches no tab, such as 3 when there are three, hides them all.
void weapon_upgrade::active(int no) {
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (const ObjectRef& tab = items[static_cast<std::size_t>(i)]) tab->set_active(i == no);
}

}  // namespace brack
