/*
 * Shows one weapon's entries and hides the others', with start and item_clicked both going through
 * show_only.
 */
#include "menus/store_item_open.h"

#include "core/game_data.h"
#include "platform/core/world.h"

namespace brack {

void store_item_open::reflect(TypeBuilder<store_item_open>& t) {
  t.field("items", &store_item_open::items)
      .field("items_upgrade", &store_item_open::items_upgrade)
      .field("items_button", &store_item_open::items_button)
      .message<&store_item_open::item_clicked>("item_clicked");
}
BRACK_REGISTER(store_item_open)

void store_item_open::show_only(int no) {
  // Each list is walked to its own length, so empty slots are skipped and lengths may differ; a
  // number outside a list hides all its entries.
  for (std::vector<ObjectRef>* list : {&items, &items_upgrade, &items_button})
    for (int i = 0; i < static_cast<int>(list->size()); ++i)
      if (const ObjectRef& entry = (*list)[static_cast<std::size_t>(i)]) entry->set_active(i == no);
}

void store_item_open::start() { show_only(game_data::Instance(world())->ist_weapon_no()); }

void store_item_open::item_clicked(int no) { show_only(no); }

}  // namespace brack
