#include "core/array_start_pos.h"

#include "platform/core/world.h"

namespace brack {

void array_start_pos::reflect(TypeBuilder<array_start_pos>& t) {
  t.field("array_enemy_pos", &array_start_pos::array_enemy_pos)
      .field("level_elements", &array_start_pos::level_elements)
      .field("player_start_pos", &array_start_pos::player_start_pos)
      .field("should_not_fog", &array_start_pos::should_not_fog)
      .field("is_static", &array_start_pos::is_static);
}
BRACK_REGISTER(array_start_pos)

void array_start_pos::awake() {
  // The player is put in place as soon as its level's environment exists.
  if (!player_start_pos) return;
  if (GameObject* player = world().find_with_tag("Player"))
    player->transform().set_position(player_start_pos->transform().position());
}

}  // namespace brack
