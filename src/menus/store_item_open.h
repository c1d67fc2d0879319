// The entries of the item store that belong to one weapon: on the first
// frame the selected weapon's entry shows, and item_clicked(no) shows
// another's.
//
// Scene fields: `items`, `items_upgrade` (entries may be empty),
// `items_button` (three parallel lists, by weapon number).
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class store_item_open : public Behaviour {
  BRACK_BEHAVIOUR(store_item_open)
 public:
  static void reflect(TypeBuilder<store_item_open>& t);

  std::vector<ObjectRef> items{3};
  std::vector<ObjectRef> items_upgrade{3};
  std::vector<ObjectRef> items_button{3};

  void start() override;
  void item_clicked(int no);

 private:
  void show_only(int no);
};

}  // namespace brack
