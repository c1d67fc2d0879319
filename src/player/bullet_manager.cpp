/*
 * Answers the last-enemy question by counting tagged objects in the world on each call, so a
 * changed tag takes effect at the next query.
 */
#include "player/bullet_manager.h"

namespace brack {

void bullet_manager::reflect(TypeBuilder<bullet_manager>& t) {
  t.field("is_sound_on", &bullet_manager::is_sound_on)
      .field("enemy_tag", &bullet_manager::enemy_tag)
      .message<&bullet_manager::set_enemy_tag>("set_enemy_tag");
}
BRACK_REGISTER(bullet_manager)

bool bullet_manager::should_golden_bullet() const {
  return world().count_with_tag(enemy_tag) == 1;
}

void bullet_manager::set_enemy_tag(const std::string& tag) {
  if (tag.empty()) return;
  enemy_tag = tag;
}

}  // namespace brack
