/*
 * Turns the reported damage into a health between 0 and 100 plus a shield, then draws the health;
 * an image or text left unset is skipped.
 */
#include "level/health_display.h"

#include <algorithm>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack {

void health_display::reflect(TypeBuilder<health_display>& t) {
  t.field("health_img", &health_display::health_img)
      .field("health_value_count", &health_display::health_value_count)
      .field("player_health", &health_display::player_health)
      .field("shield_value", &health_display::shield_value)
      .message<&health_display::health_changes>("health_changes");
}
BRACK_REGISTER(health_display)

void health_display::awake() {
  player_health = 100;
  show();
}

// `damage` is the total so far and not the last hit, so each report replaces both values. A total
// of -30 gives 130, split into health 100 and shield 30; a total of 120 gives -20, kept as 0.
void health_display::health_changes(int damage) {
  player_health = 100 - damage;
  shield_value = 0;
  if (player_health > 100) {
    shield_value = player_health - 100;
    player_health = 100;
  }
  player_health = std::max(player_health, 0);
  show();
}

void health_display::show() {
  if (Image* bar = health_img.get()) bar->fill_amount = std::clamp(static_cast<float>(player_health) / 100.0f, 0.0f, 1.0f);
  if (Text* number = health_value_count.get()) number->text = std::to_string(player_health);
}

}  // namespace brack
