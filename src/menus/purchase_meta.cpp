/*
 * Exposes a pack's quantity and price to the scene and copies the price into the label once, in
 * start(), so a later change of `price` does not reach the label.
 */
#include "menus/purchase_meta.h"

#include <string>

#include "platform/ui/text.h"

namespace brack {

void purchase_meta::reflect(TypeBuilder<purchase_meta>& t) {
  t.field("number_of_items", &purchase_meta::number_of_items)
      .field("price", &purchase_meta::price)
      .field("text_label", &purchase_meta::text_label);
}
BRACK_REGISTER(purchase_meta)

void purchase_meta::start() {
  if (text_label) text_label->text = std::to_string(price);
}

}  // namespace brack
