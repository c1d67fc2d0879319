/*
 * Exposes the per-spawn-id route list to the type registry under its field name.
 */
#include "enemies/array_class_of_trans.h"

namespace brack {

void array_class_of_trans::reflect(TypeBuilder<array_class_of_trans>& t) {
  t.field("class_of_trans_array_", &array_class_of_trans::class_of_trans_array_);
}
BRACK_REGISTER(array_class_of_trans)

}  // namespace brack
