// What a pack button of the item store sells: how many items for how many
// coins. The optional label shows the price from the first frame.
//
// Scene fields: `number_of_items`, `price`, `text_label`.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Text;

class purchase_meta : public Behaviour {
  BRACK_BEHAVIOUR(purchase_meta)
 public:
  static void reflect(TypeBuilder<purchase_meta>& t);

  int number_of_items = 1;
  int price = 0;
  Ref<Text> text_label;

  void start() override;
};

}  // namespace brack
