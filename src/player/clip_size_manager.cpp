#include "player/clip_size_manager.h"

#include <cstdlib>
#include <string>

#include "core/game_data.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack {

void clip_size_manager::reflect(TypeBuilder<clip_size_manager>& t) {
  t.field("bullets", &clip_size_manager::bullets)
      .field("bar", &clip_size_manager::bar)
      .field("total_bullets", &clip_size_manager::total_bullets)
      .message<&clip_size_manager::set_bullet_active>("set_bullet_active");
}
BRACK_REGISTER(clip_size_manager)

void clip_size_manager::start() {
  total_bullets = game_data::Instance(world())->current_clipszie;
  set_bullet_active(total_bullets);
}

void clip_size_manager::set_bullet_active(int numbers) {
  if (bullets) bullets->text = std::to_string(numbers) + "/" + std::to_string(total_bullets);
  if (!bar) return;
  // Before any gun has set the level's clip there is nothing to measure
  // against: an empty bar rather than a division by zero.
  if (total_bullets == 0) {
    bar->fill_amount = 0.0f;
    return;
  }
  bar->fill_amount = 1.0f - static_cast<float>(std::abs(total_bullets - numbers)) /
                                static_cast<float>(total_bullets);
}

}  // namespace brack
