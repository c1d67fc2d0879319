// Decides whether the player's next shot is the golden bullet: the shot that
// kills the last soldier of the scene gets the kill-cam. One shared instance
// (Instance finds the one a scene placed, or makes one).
//
// Scene fields (all optional): `is_sound_on` (the golden bullet's sounds may
// play), `enemy_tag` (the tag counted as "soldiers left").
#pragma once

#include <string>

#include "core/singleton.h"

namespace brack {

class bullet_manager : public Singleton<bullet_manager> {
  BRACK_BEHAVIOUR(bullet_manager)
 public:
  static void reflect(TypeBuilder<bullet_manager>& t);

  bool is_sound_on = true;
  std::string enemy_tag = "enemy_soldier";

  // True exactly when one live object carries `enemy_tag`.
  bool should_golden_bullet() const;
  // An empty tag keeps the current one.
  void set_enemy_tag(const std::string& tag);
};

}  // namespace brack
