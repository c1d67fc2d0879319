// The weapon record the menus hand to the level: the selected weapon (kept in
// the preference store) and its three upgrade levels, plus the flag that the
// level has ended, which enemies check before acting.
#pragma once

#include "core/singleton.h"

namespace brack {

class game_data : public Singleton<game_data> {
  BRACK_BEHAVIOUR(game_data)
 public:
  static void reflect(TypeBuilder<game_data>& t);

  int ist_clip_size = 1;     // clip-size upgrade level of the selected weapon
  int ist_damage = 1;        // damage upgrade level (shown by the menus only)
  int zoom = 1;              // stability/zoom upgrade level
  int current_clipszie = 0;  // clip size given to the gun at level start

  // From the end report reaching the interface until the player leaves the
  // end panel.
  static bool is_game_end;

  // How the upgrade levels are felt in the level: each damage level past the
  // first adds a quarter to a hit's damage, and the scope sway of stability
  // level L is 1/L of the first level's. A level below 1 (a stat never
  // shown in the shop) counts as 1.
  static float damage_factor(int damage_level);
  static float sway_factor(int stability_level);
  static constexpr float kDamagePerLevel = 0.25f;

  // The selected weapon number: read creates "weapon_sel_1" = 1 when missing.
  int ist_weapon_no() const;
  void ist_weapon_no(int weapon_no);
};

}  // namespace brack
