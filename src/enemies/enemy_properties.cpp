/*
 * Makes the spawn id available as a field and settable through the my_spawn_id message.
 */
#include "enemies/enemy_properties.h"

namespace brack {

void enemy_properties::reflect(TypeBuilder<enemy_properties>& t) {
  t.field("my_id", &enemy_properties::my_id)
      .message<&enemy_properties::my_spawn_id>("my_spawn_id");
}
BRACK_REGISTER(enemy_properties)

}  // namespace brack
