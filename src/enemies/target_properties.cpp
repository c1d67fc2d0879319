/*
 * Registers a cover marker's two flags and its pillar destination by name, so they can be reached
 * as fields.
 */
#include "enemies/target_properties.h"

namespace brack {

void target_properties::reflect(TypeBuilder<target_properties>& t) {
  t.field("is_blocker", &target_properties::is_blocker)
      .field("is_pillar", &target_properties::is_pillar)
      .field("pillar_new_destination", &target_properties::pillar_new_destination);
}
BRACK_REGISTER(target_properties)

}  // namespace brack
