/*
 * Turns upgrade levels into factors, and keeps the selected weapon number in the preference store,
 * not in a member, which is why reflect does not list it.
 */
#include "core/game_data.h"

#include <algorithm>

#include "core/stored_keys.h"
#include "platform/core/class_wide.h"

namespace brack {

bool game_data::is_game_end = false;
BRACK_CLASS_WIDE(game_data, is_game_end);

void game_data::reflect(TypeBuilder<game_data>& t) {
  t.field("ist_clip_size", &game_data::ist_clip_size)
      .field("ist_damage", &game_data::ist_damage)
      .field("zoom", &game_data::zoom)
      .field("current_clipszie", &game_data::current_clipszie);
}
BRACK_REGISTER(game_data)

float game_data::damage_factor(int damage_level) {
  // Level 3 gives 1 + 0.25 * 2 = 1.5; level 0 gives 1.
  return 1.0f + kDamagePerLevel * static_cast<float>(std::max(1, damage_level) - 1);
}

float game_data::sway_factor(int stability_level) {
  // Level 4 gives 0.25. The clamp also prevents a division by zero.
  return 1.0f / static_cast<float>(std::max(1, stability_level));
}

int game_data::ist_weapon_no() const {
  return read_weapon_sel_1(world().prefs());
}

void game_data::ist_weapon_no(int weapon_no) {
  world().prefs().set_int(keys::weapon_sel_1, weapon_no);
}

}  // namespace brack
